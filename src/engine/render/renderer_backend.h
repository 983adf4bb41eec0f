// Private: the GL state a Renderer owns. Made on Attach, freed with the renderer while the
// window's context is still current.
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/render/drawing_path.h"
#include "engine/render/gl_backend_private.h"
#include "engine/render/renderer.h"
#include "engine/render/text_atlas_private.h"

namespace engine {

class Mesh;

struct Renderer::Backend {
  ~Backend();

  /// Chooses the drawing path for the context's renderer (ChooseDrawingPath, with the
  /// TUMBLESHOT_DRAWING override), then makes programs, meshes and the shadow map for it; false
  /// with `error` set on failure.
  bool Create(std::string* error);
  /// (Re)makes the multisampled and resolved targets for a size and sample count. On the light
  /// path the view is drawn into the resolved target, a texture that gets the depth buffer, and
  /// the multisampled one is left empty.
  void EnsureTargets(int width, int height, int samples);
  /// Where the view is drawn: the multisampled target, or on the light path the resolved one.
  GLuint ViewTarget() const { return path == DrawingPath::Light ? resolveFbo : msFbo; }
  /// Where the interface is drawn over the view: the multisampled target, or on the light path
  /// the window itself, which the filtered view is drawn into.
  GLuint PictureTarget() const { return path == DrawingPath::Light ? 0 : msFbo; }
  /// The texture for a PNG path, loaded once; the white texture when it cannot be read.
  GLuint Texture(const std::string& path);
  /// The uploaded shape of a built mesh, uploaded again when it changed; null when it has no
  /// whole triangle. Shapes not drawn in a frame are freed by ForgetUnusedMeshes.
  const gl::Mesh* BuiltMesh(const Mesh& mesh);
  void ForgetUnusedMeshes();
  /// Draws quads in one call, in the mode's look, with `texture` (0: white).
  void DrawQuads(const std::vector<gl::QuadInstance>& quads, gl::QuadMode mode, GLuint texture);

  /// The lit program for a shape with this picture: on the light path shapes without one get
  /// `litPlain`, which reads no texture, and shapes that no shadow reaches (`shadowed` false)
  /// the variants that leave out the shadow map.
  GLuint LitFor(const std::string& texture, bool shadowed = true) const {
    bool plain = texture.empty() && litPlain;
    if (!shadowed && litUnshadowed) return plain ? litPlainUnshadowed : litUnshadowed;
    return plain ? litPlain : lit;
  }
  /// Every lit program made, for setting their common uniforms (0 where a variant is not made).
  std::array<GLuint, 4> LitPrograms() const { return {lit, litPlain, litUnshadowed, litPlainUnshadowed}; }
  /// True when the shadow map was last drawn from `shadowInputs` (this frame's, see ShadowInputs
  /// in render_frame.cpp); otherwise the map is to be drawn from them, and they are kept.
  bool ShadowMapHolds();

  DrawingPath path = DrawingPath::Full;
  GLuint lit = 0, litPlain = 0, litUnshadowed = 0, litPlainUnshadowed = 0, shadow = 0, sky = 0, line = 0,
         quad = 0, edge = 0, present = 0;
  GLuint quadVao = 0, quadCorners = 0, quadInstances = 0;
  struct Built {
    gl::Mesh mesh;
    uint64_t version = 0;
    bool used = false;
  };
  std::map<int32_t, Built> built;  // by the mesh's instance number
  render::GlyphAtlas glyphs;
  /// A primitive's mesh; the light path casts shadows from coarser ones, which the filter blurs
  /// (the same for both rounded meshes).
  const gl::Mesh& ShapeMesh(int kind, bool shadowPass) const {
    if (shadowPass && kind == gl::kRoundedCoarseMesh) kind = gl::kRoundedMesh;
    return shadowPass && shadowMeshes[kind].vao ? shadowMeshes[kind] : meshes[kind];
  }
  gl::Mesh meshes[gl::kMeshCount];
  gl::Mesh shadowMeshes[gl::kMeshCount];  // the light path's; empty on the full path
  GLuint skyVao = 0, lineVao = 0, lineBuffer = 0;
  GLuint skyGridVao = 0, skyGridCorners = 0, skyGridOrder = 0;  // the light path's sky
  GLsizei skyGridCount = 0;
  GLuint edgeVao = 0, edgeBuffer = 0;  // the light path's: the pieces of the screen it filters
  std::vector<uint8_t> edgeCells;      // one a 16-pixel square, set where a shape may have an edge
  std::vector<float> edgePieces;       // triangles over the set cells
  GLuint white = 0;
  GLuint shadowMap = 0, shadowFbo = 0;
  std::vector<uint32_t> shadowInputs, shadowDrawn;  // this frame's; the map's (empty: not drawn)
  int shadowSize = 1024;                            // texels on a side; the light path's map is half as fine
  int shadowReach = 2;                              // filter taps on each side of the middle one
  GLuint msFbo = 0, msColor = 0, msDepth = 0;
  // The resolved colour: a renderbuffer, or on the light path a texture, drawn into the window.
  GLuint resolveFbo = 0, resolveColor = 0, resolveTexture = 0;
  int width = 0, height = 0, samples = 0, maxSamples = 1;
  std::map<std::string, GLuint> textures;
  int64_t drawCalls = 0;           // in the frame being drawn, for RenderCounters
  int64_t unflushedTriangles = 0;  // of the view's solid shapes, since the light path last handed them over
};

}  // namespace engine
