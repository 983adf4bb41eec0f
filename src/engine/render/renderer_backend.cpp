#include "engine/render/renderer_backend.h"

#include <algorithm>

#include "engine/base/log.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma clang diagnostic pop

namespace engine {

Renderer::Backend::~Backend() {
  for (auto& mesh : meshes) gl::DeleteMesh(mesh);
  for (GLuint program : {lit, shadow, sky, line}) glDeleteProgram(program);
  glDeleteVertexArrays(1, &skyVao);
  glDeleteVertexArrays(1, &lineVao);
  glDeleteBuffers(1, &lineBuffer);
  for (auto& [path, texture] : textures)
    if (texture != white) glDeleteTextures(1, &texture);
  glDeleteTextures(1, &white);
  glDeleteTextures(1, &shadowMap);
  glDeleteFramebuffers(1, &shadowFbo);
  glDeleteFramebuffers(1, &msFbo);
  glDeleteFramebuffers(1, &resolveFbo);
  GLuint buffers[] = {msColor, msDepth, resolveColor};
  glDeleteRenderbuffers(3, buffers);
}

bool Renderer::Backend::Create(std::string* error) {
  lit = gl::MakeProgram(gl::kLitVertex, gl::kLitFragment, error);
  shadow = lit ? gl::MakeProgram(gl::kLitVertex, gl::kShadowFragment, error) : 0;
  sky = shadow ? gl::MakeProgram(gl::kSkyVertex, gl::kSkyFragment, error) : 0;
  line = sky ? gl::MakeProgram(gl::kLineVertex, gl::kLineFragment, error) : 0;
  if (!line) return false;
  std::vector<uint32_t> indices;
  meshes[gl::kRoundedMesh] = gl::UploadMesh(gl::BuildRounded(indices, 8), indices);
  indices.clear();
  meshes[gl::kCylinderMesh] = gl::UploadMesh(gl::BuildCylinder(indices, 48, 4), indices);
  indices.clear();
  meshes[gl::kPlaneMesh] = gl::UploadMesh(gl::BuildPlane(indices), indices);

  glGenVertexArrays(1, &skyVao);
  glGenVertexArrays(1, &lineVao);
  glBindVertexArray(lineVao);
  glGenBuffers(1, &lineBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(gl::LineVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(gl::LineVertex),
                        reinterpret_cast<const void*>(offsetof(gl::LineVertex, color)));
  glBindVertexArray(0);

  uint8_t pixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenTextures(1, &shadowMap);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    if (error) *error = "the shadow map cannot be drawn into";
    return false;
  }
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void Renderer::Backend::EnsureTargets(int w, int h, int wantedSamples) {
  int s = std::clamp(wantedSamples, 1, std::max(1, maxSamples));
  if (w == width && h == height && s == samples && msFbo) return;
  width = w;
  height = h;
  samples = s;
  if (!msFbo) {
    glGenFramebuffers(1, &msFbo);
    glGenFramebuffers(1, &resolveFbo);
    glGenRenderbuffers(1, &msColor);
    glGenRenderbuffers(1, &msDepth);
    glGenRenderbuffers(1, &resolveColor);
  }
  GLsizei drawnSamples = s > 1 ? s : 0;
  glBindRenderbuffer(GL_RENDERBUFFER, msColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, drawnSamples, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, drawnSamples, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GLuint Renderer::Backend::Texture(const std::string& path) {
  if (path.empty()) return white;
  auto found = textures.find(path);
  if (found != textures.end()) return found->second;
  int w = 0, h = 0, channels = 0;
  // Files run from the top row, textures from the bottom: v = 0 is the picture's foot.
  stbi_set_flip_vertically_on_load_thread(1);
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  GLuint texture = white;
  if (!pixels) {
    Log::Warning("Material texture \"{}\" cannot be read: {}", path, stbi_failure_reason());
  } else {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    stbi_image_free(pixels);
  }
  textures[path] = texture;
  return texture;
}

}  // namespace engine
