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

/// Instances of one mesh with one texture, drawn in one call.
struct Batch {
  int mesh = 0;  // gl::kMeshCount: the built mesh `custom`
  Ref<Mesh> custom;
  std::string texture;
  bool castsShadows = true;
  std::vector<gl::Instance> instances;
};

struct FrameLists {
  std::vector<Batch> opaque;       // grouped by mesh and texture, in the order first met
  std::vector<Batch> transparent;  // far to near
  Vector3 casterMin{0}, casterMax{0};
  bool anyCaster = false;
};

/// The meshes of the world, or with `interfacePass` those that interface models draw.
FrameLists Gather(const std::vector<Ref<MeshRenderer>>& meshes, Vector3 eye, bool interfacePass = false);

/// The sun's view and projection covering the shadow casters that the camera can see (up to 35
/// metres away), or identity when nothing casts.
Matrix4 FitShadow(const FrameLists& lists, Vector3 toSun, const Matrix4& inverseViewProjection, float far);

/// Triangles for every line and trail; records each trail's point for this frame first.
std::vector<gl::LineVertex> BuildRibbons(const std::vector<Ref<LineRenderer>>& lines,
                                         const std::vector<Ref<TrailRenderer>>& trails, Vector3 eye,
                                         double now);

/// The file of a texture's data path; empty, reported once a path, when it leaves the data folder.
std::string TextureFile(const std::string& path);
/// A material's texture: an absolute file as it stands (made by code), else a data path.
std::string MaterialTextureFile(const std::string& path);

}  // namespace engine::render
