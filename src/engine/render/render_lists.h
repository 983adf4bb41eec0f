// Private: what one frame draws, gathered from the components, and the ribbons of lines and
// trails built facing the eye.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/gl_backend_private.h"

namespace engine {
class LineRenderer;
class Mesh;
class MeshRenderer;
class TrailRenderer;
}  // namespace engine

namespace engine::render {

/// Pixels of the picture, from its bottom left corner: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

/// Instances of one mesh with one texture, drawn in one call.
struct Batch {
  int mesh = 0;  // gl::kMeshCount: the built mesh `custom`
  Ref<Mesh> custom;
  std::string texture;
  bool castsShadows = true;
  std::vector<gl::Instance> instances;
  /// False where no shadow can fall on the instances (see SplitShadowReceivers): they are lit
  /// without looking at the shadow map.
  bool shadowed = true;
  /// When not empty, the one instance looks at the shadow map only within these pixels.
  PixelBox shadowArea;
};

struct FrameLists {
  std::vector<Batch> opaque;       // grouped by mesh and texture, in the order first met
  std::vector<Batch> transparent;  // far to near
  Vector3 casterMin{0}, casterMax{0};
  bool anyCaster = false;
};

/// The meshes of the world, or with `interfacePass` those that interface models draw.
FrameLists Gather(const std::vector<Ref<MeshRenderer>>& meshes, Vector3 eye, bool interfacePass = false);

/// On the light path, instances of rounded shapes whose rounding spans fewer than 6 pixels on
/// the screen (`pixelsPerUnit` at a distance of 1) move to batches of the coarse rounded mesh,
/// which a software rasteriser sets up and fills for a third of the triangles.
void UseCoarseMeshes(std::vector<Batch>& batches, const Matrix4& viewProjection, float pixelsPerUnit);

/// On the light path, where the sun's shadow can fall. A software rasteriser takes every shadow
/// tap of every pixel it shades, even where all of them find light, so receivers that no other
/// caster's shadow reaches draw without them (a primitive shape is convex: it shades its own far
/// side, but casts no shadow on itself). Each receiving instance of a primitive shape in
/// `batches` that covers at least 64 × 64 pixels of a `width` × `height` picture seen through
/// `viewProjection` moves, when the shadows of the other casters reach
///  - none of it: to a batch that is not `shadowed`;
///  - at most three quarters of its picture: to a batch of its own, whose `shadowArea` bounds
///    that part.
/// The casters are bounded by their boxes in the sun's clip space (`lightViewProjection`, a
/// parallel projection), widened by `reach`, how far from a point the shadow filter reads there.
void SplitShadowReceivers(std::vector<Batch>& batches, const Matrix4& lightViewProjection, float reach,
                          const Matrix4& viewProjection, int width, int height);

/// The sun's view and projection covering the shadow casters that the camera can see (up to 35
/// metres away), or identity when nothing casts.
Matrix4 FitShadow(const FrameLists& lists, Vector3 toSun, const Matrix4& inverseViewProjection, float far);

/// Triangles for every line and trail; records each trail's point for this frame first.
std::vector<gl::LineVertex> BuildRibbons(const std::vector<Ref<LineRenderer>>& lines,
                                         const std::vector<Ref<TrailRenderer>>& trails, Vector3 eye,
                                         double now);

/// The light path's edge filter works on cells of this many pixels a side: those where a shape,
/// a line, a trail, a sprite, a particle or a floating text may show an edge are filtered; the
/// rest (the sky's smooth gradient, the smooth faces of large shapes, which the filter would
/// leave as they are) are left as drawn.
constexpr int kEdgeCell = 16;

/// The cells of a `width` × `height` picture (rows from the bottom) that things seen through
/// `viewProjection` cover, widened by the pixels the filter reads around an edge.
struct EdgeCells {
  EdgeCells(std::vector<uint8_t>& cells, const Matrix4& viewProjection, int width, int height);

  /// Sets the cells under what up to eight points enclose. Points behind the eye count where the
  /// lines to those in front of it leave the view; nothing is set when all are behind.
  void Mark(const Vector3* points, size_t count);
  /// A box of half size `half`, placed by `model`.
  void Box(const Matrix4& model, Vector3 half);
  /// A box rounded by `radius` (the lit shapes' model; a plane has no radius): a small one whole,
  /// a larger one only near the edges that may show: its outline, and its creases where the
  /// rounding is narrow on the screen.
  void RoundedBox(const Matrix4& model, Vector3 half, Vector3 radius);
  /// Every instance of the batches (built meshes by their radius).
  void Batches(const std::vector<Batch>& batches);
  /// Each `group` vertices (2: segments, 3: triangles).
  void Lines(const std::vector<gl::LineVertex>& vertices, size_t group);
  bool At(int column, int row) const {
    return cells[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)] != 0;
  }

  struct Rect {
    int x0, y0, x1, y1;  // cells, inclusive; empty when x1 < x0
  };
  std::vector<uint8_t>& cells;
  const Matrix4& viewProjection;
  int width, height, columns, rows;
  /// The cells that anything marked may reach at all, the insides of large shapes too.
  Rect reached{0, 0, -1, -1};

 private:
  /// The cells under what the points enclose, widened; false when none shows.
  bool Span(const Vector3* points, size_t count, Rect& span) const;
  void Fill(const Rect& span);
  void Reach(const Rect& span);
  /// Where a point shows on the screen; false when it is behind the eye.
  bool Pixel(Vector3 point, Vector2& pixel) const;
  /// Whether the rounded band along an edge of a rounded box's core (from `ends[0]` to
  /// `ends[1]`, between the faces of outward normals `normalU` and `normalV`, rounded by
  /// `radiusU` and `radiusV`) may show an edge: its outline, or a crease where it is narrow.
  bool ShowsEdge(const Vector3 (&ends)[2], Vector3 normalU, Vector3 normalV, float radiusU,
                 float radiusV) const;

  Vector4 _eye;
};

/// The file of a texture's data path; empty, reported once a path, when it leaves the data folder.
std::string TextureFile(const std::string& path);
/// A material's texture: an absolute file as it stands (made by code), else a data path.
std::string MaterialTextureFile(const std::string& path);

}  // namespace engine::render
