#include "engine/render/overlay_pipeline.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/gl_program_private.h"

namespace engine {

struct OverlayPipeline::Objects {
  struct Program {
    std::string defines;
    GLuint program = 0;
    GLint screen = -1, texture = -1;
    bool failed = false;
  };
  std::vector<Program> programs;  // one a variant
  size_t used = 0;
  float width = 0, height = 0;
  GLuint vao = 0, vertices = 0, indices = 0, white = 0;
};

OverlayPipeline::OverlayPipeline(const char* vertexShader, const char* fragmentShader,
                                 std::span<const OverlayAttribute> layout, size_t vertexSize,
                                 std::span<const char* const> variants)
    : _objects(std::make_unique<Objects>()), _vertexShader(vertexShader), _fragmentShader(fragmentShader) {
  Objects& gl = *_objects;
  gl.programs.resize(std::max<size_t>(variants.size(), 1));
  for (size_t i = 0; i < variants.size(); ++i) gl.programs[i].defines = variants[i];
  if (!Compile(0)) {
    gl.programs.clear();
    return;
  }
  glGenVertexArrays(1, &gl.vao);
  glGenBuffers(1, &gl.vertices);
  glGenBuffers(1, &gl.indices);
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vertices);
  for (GLuint i = 0; i < layout.size(); ++i) {
    const OverlayAttribute& attribute = layout[i];
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attribute.size, attribute.normalisedBytes ? GL_UNSIGNED_BYTE : GL_FLOAT,
                          attribute.normalisedBytes ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(vertexSize),
                          reinterpret_cast<const void*>(attribute.offset));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indices);
  glBindVertexArray(0);
  gl.white = gl::MakeWhiteTexture();
}

OverlayPipeline::~OverlayPipeline() {
  Objects& gl = *_objects;
  if (gl.programs.empty()) return;
  for (const Objects::Program& program : gl.programs)
    if (program.program) glDeleteProgram(program.program);
  glDeleteVertexArrays(1, &gl.vao);
  const GLuint buffers[] = {gl.vertices, gl.indices};
  glDeleteBuffers(2, buffers);
  glDeleteTextures(1, &gl.white);
}

bool OverlayPipeline::IsReady() const {
  return !_objects->programs.empty();
}

void OverlayPipeline::Begin(float width, float height) {
  Objects& gl = *_objects;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.width = width;
  gl.height = height;
  gl.used = gl.programs.size();  // none yet: Use binds one
  Use(0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vertices);
}

bool OverlayPipeline::Use(size_t variant) {
  Objects& gl = *_objects;
  if (variant == gl.used) return true;
  Objects::Program& program = gl.programs.at(variant);
  if (!program.program) {
    if (program.failed) return false;
    if (!Compile(variant)) {
      program.failed = true;
      Log::Error("overlay program, variant {}: {}", variant, _error);
      return false;
    }
  }
  gl.used = variant;
  glUseProgram(program.program);
  glUniform2f(program.screen, gl.width, gl.height);
  glUniform1i(program.texture, 0);
  return true;
}

bool OverlayPipeline::Compile(size_t variant) {
  Objects::Program& program = _objects->programs[variant];
  program.program = gl::MakeProgram(_vertexShader.c_str(), _fragmentShader.c_str(), &_error, program.defines);
  if (!program.program) return false;
  program.screen = glGetUniformLocation(program.program, "uScreen");
  program.texture = glGetUniformLocation(program.program, "uTexture");
  return true;
}

void OverlayPipeline::FillVertices(const void* data, size_t bytes) {
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

void OverlayPipeline::FillIndices(const void* data, size_t bytes) {
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

namespace {

void Clip(const OverlayClip* clip) {
  if (!clip) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(clip->x, clip->y, clip->width, clip->height);
}

}  // namespace

void OverlayPipeline::Draw(uint32_t texture, const OverlayClip* clip, uint32_t first, uint32_t count) {
  Clip(clip);
  glBindTexture(GL_TEXTURE_2D, texture ? texture : _objects->white);
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

void OverlayPipeline::DrawIndexed(uint32_t texture, const OverlayClip* clip, size_t indexOffset,
                                  uint32_t count, bool shortIndices) {
  Clip(clip);
  glBindTexture(GL_TEXTURE_2D, texture ? texture : _objects->white);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count),
                 shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(indexOffset));
}

void OverlayPipeline::End() {
  glBindVertexArray(0);
  // The renderer's blits after this honour the scissor: it must be off again.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

uint32_t OverlayPipeline::MakeTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  return texture;
}

void OverlayPipeline::FillTexture(uint32_t texture, int width, int height, int channels,
                                  const uint8_t* pixels) {
  const bool single = channels == 1;
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, single ? 1 : 4);
  glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, width, height, 0, single ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void OverlayPipeline::FillTextureRows(uint32_t texture, int width, int from, int to, int channels,
                                      const uint8_t* pixels) {
  const bool single = channels == 1;
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, single ? 1 : 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, width, to - from, single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                  pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void OverlayPipeline::DeleteTextures(std::span<const uint32_t> textures) {
  if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
}

}  // namespace engine
