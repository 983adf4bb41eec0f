/*
 * Makes the OpenGL ES objects that drawing needs: linked programs, a white texture and meshes with
 * their vertex layout. Every call here needs a current GL context, and the caller owns what it
 * gets back. A program comes back whole or as 0 with its pieces deleted. A mesh has its vertices
 * and indices filled at once, while its instance buffer is only named and described, and needs
 * storage before an instanced draw.
 */
#include <cstddef>

#include "engine/render/gl_backend_private.h"

namespace engine::gl {

namespace {

GLuint Compile(GLenum kind, const char* source, const std::string& defines, std::string* error) {
  GLuint shader = glCreateShader(kind);
  std::string text(source);
  // GLSL wants #version before anything else, so the defines go in behind the first line break.
  // The source must therefore begin with its #version line.
  if (!defines.empty()) text.insert(text.find('\n') + 1, defines);
  const char* sources[] = {text.c_str()};
  glShaderSource(shader, 1, sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint MakeProgram(const char* vertex, const char* fragment, std::string* error, const std::string& defines) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines, error);
  // The vertex shader has already been made by now and would leak if only 0 were returned.
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it together with the program, so from here
  // on the program is the one thing to clean up.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Multiplying by white leaves a colour unchanged. The texture is still bound to GL_TEXTURE_2D on
// return.
GLuint MakeWhiteTexture() {
  const uint8_t pixel[4] = {255, 255, 255, 255};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return texture;
}

Mesh UploadMesh(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
  Mesh mesh;
  mesh.indexCount = static_cast<GLsizei>(indices.size());
  glGenVertexArrays(1, &mesh.vao);
  glBindVertexArray(mesh.vao);
  glGenBuffers(1, &mesh.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at that moment, so the
  // vertex buffer must be bound for attributes 0 to 3 and the instance buffer for 4 to 11.
  auto attribute = [](GLuint index, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, sizeof(Vertex), offsetof(Vertex, corner));
  attribute(1, 3, sizeof(Vertex), offsetof(Vertex, offset));
  attribute(2, 3, sizeof(Vertex), offsetof(Vertex, normal));
  attribute(3, 2, sizeof(Vertex), offsetof(Vertex, uv));
  glGenBuffers(1, &mesh.instances);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  // A mat4 attribute fills four locations, one a column: 4 to 7, each one Vector4 further on. The
  // divisor of 1 moves them on once an instance, not once a vertex.
  for (GLuint i = 0; i < 4; ++i) {
    attribute(4 + i, 4, sizeof(Instance), offsetof(Instance, model) + i * sizeof(Vector4));
    glVertexAttribDivisor(4 + i, 1);
  }
  attribute(8, 4, sizeof(Instance), offsetof(Instance, half));
  attribute(9, 4, sizeof(Instance), offsetof(Instance, radius));
  attribute(10, 4, sizeof(Instance), offsetof(Instance, color));
  attribute(11, 4, sizeof(Instance), offsetof(Instance, params));
  for (GLuint i = 8; i < 12; ++i) glVertexAttribDivisor(i, 1);
  glGenBuffers(1, &mesh.indices);
  // The index buffer's binding belongs to the vertex array, so it is made while that is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  // Unbound so that a later index buffer binding cannot change this mesh.
  glBindVertexArray(0);
  return mesh;
}

void DeleteMesh(Mesh& mesh) {
  glDeleteBuffers(1, &mesh.vertices);
  glDeleteBuffers(1, &mesh.instances);
  glDeleteBuffers(1, &mesh.indices);
  glDeleteVertexArrays(1, &mesh.vao);
  // With the names back at 0, which GL ignores when deleting, a second call does nothing.
  mesh = {};
}

}  // namespace engine::gl
