// Private: the GL state a Renderer owns. Made on Attach, freed with the renderer while the
// window's context is still current.
#pragma once

#include <map>
#include <string>

#include "engine/render/gl_backend_private.h"
#include "engine/render/renderer.h"
#include "engine/render/text_atlas_private.h"

namespace engine {

class Mesh;

struct Renderer::Backend {
  ~Backend();

  /// Makes programs, meshes and the shadow map; false with `error` set on failure.
  bool Create(std::string* error);
  /// (Re)makes the multisampled and resolved targets for a size and sample count.
  void EnsureTargets(int width, int height, int samples);
  /// The texture for a PNG path, loaded once; the white texture when it cannot be read.
  GLuint Texture(const std::string& path);
  /// The uploaded shape of a built mesh, uploaded again when it changed; null when it has no
  /// whole triangle. Shapes not drawn in a frame are freed by ForgetUnusedMeshes.
  const gl::Mesh* BuiltMesh(const Mesh& mesh);
  void ForgetUnusedMeshes();
  /// Draws quads in one call, in the mode's look, with `texture` (0: white).
  void DrawQuads(const std::vector<gl::QuadInstance>& quads, gl::QuadMode mode, GLuint texture);

  GLuint lit = 0, shadow = 0, sky = 0, line = 0, quad = 0;
  GLuint quadVao = 0, quadCorners = 0, quadInstances = 0;
  struct Built {
    gl::Mesh mesh;
    uint64_t version = 0;
    bool used = false;
  };
  std::map<int32_t, Built> built;  // by the mesh's instance number
  render::GlyphAtlas glyphs;
  gl::Mesh meshes[gl::kMeshCount];
  GLuint skyVao = 0, lineVao = 0, lineBuffer = 0;
  GLuint white = 0;
  GLuint shadowMap = 0, shadowFbo = 0;
  static constexpr int kShadowSize = 1024;
  GLuint msFbo = 0, msColor = 0, msDepth = 0;
  GLuint resolveFbo = 0, resolveColor = 0;
  int width = 0, height = 0, samples = 0, maxSamples = 1;
  std::map<std::string, GLuint> textures;
  int64_t drawCalls = 0;  // in the frame being drawn, for RenderCounters
};

}  // namespace engine
