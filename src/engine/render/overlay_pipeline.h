// OverlayPipeline: two-dimensional triangles drawn over the frame, for the interface and the
// debug console. The caller gives the shaders and the vertex layout, fills the vertices (and
// indices) once a frame and draws ranges of them, each with a texture and a clip. The renderer is
// the only part of the engine that speaks OpenGL; the canvas and the console draw through this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

/// One vertex attribute, at the location of its place in the list: `size` floats at `offset`
/// bytes into a vertex, or `size` bytes read as 0 to 1 when `normalisedBytes` is set.
struct OverlayAttribute {
  int size = 0;
  size_t offset = 0;
  bool normalisedBytes = false;
};

/// A clip rectangle in window pixels from the lower left.
struct OverlayClip {
  int x = 0, y = 0, width = 0, height = 0;
};

class OverlayPipeline {
 public:
  /// Compiles the program (its uniforms: `uScreen`, the window's size in pixels, and `uTexture`,
  /// the texture of each draw) and makes the vertex layout; `Error()` says what went wrong. With
  /// `variants`, the program is compiled once for each, its lines ("#define NAME") put after the
  /// shaders' #version line: the first now, each other one when first used (from copies of the
  /// sources and variants).
  OverlayPipeline(const char* vertexShader, const char* fragmentShader,
                  std::span<const OverlayAttribute> layout, size_t vertexSize,
                  std::span<const char* const> variants = {});
  ~OverlayPipeline();
  OverlayPipeline(const OverlayPipeline&) = delete;
  OverlayPipeline& operator=(const OverlayPipeline&) = delete;

  bool IsReady() const;
  const std::string& Error() const { return _error; }

  /// Draws over what is there: blending on; depth, culling and depth writes off; the program
  /// bound with `uScreen` set. Call again after drawing anything else in between.
  void Begin(float width, float height);
  /// The draws from here to the next `Begin` use the program of this variant (`Begin` takes the
  /// first). False when it does not compile: the error is logged once and kept in `Error()`, and
  /// the caller draws nothing with it.
  bool Use(size_t variant);
  /// The vertices (and 16- or 32-bit indices) that the draws until the next fill read.
  void FillVertices(const void* data, size_t bytes);
  void FillIndices(const void* data, size_t bytes);
  /// `count` vertices from `first` (or `count` indices from byte `indexOffset`), with `texture`
  /// (0: white), clipped to `clip` when one is given.
  void Draw(uint32_t texture, const OverlayClip* clip, uint32_t first, uint32_t count);
  void DrawIndexed(uint32_t texture, const OverlayClip* clip, size_t indexOffset, uint32_t count,
                   bool shortIndices);
  /// Puts back the state the world is drawn with: no clip, no blending, depth on.
  void End();

  /// Textures for the overlay, owned by the caller: made empty, filled whole (`channels`: 4 for
  /// RGBA, 1 for one value a pixel; rows from the top; smooth sampling, clamped at the edges),
  /// rows [from, to) filled again at the size it has, and deleted.
  static uint32_t MakeTexture();
  static void FillTexture(uint32_t texture, int width, int height, int channels, const uint8_t* pixels);
  static void FillTextureRows(uint32_t texture, int width, int from, int to, int channels,
                              const uint8_t* pixels);
  static void DeleteTextures(std::span<const uint32_t> textures);

 private:
  struct Objects;
  bool Compile(size_t variant);

  std::unique_ptr<Objects> _objects;
  std::string _vertexShader, _fragmentShader;  // kept for the variants compiled later
  std::string _error;
};

}  // namespace engine
