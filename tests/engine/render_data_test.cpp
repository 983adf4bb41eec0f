/*
 * Feeds JSON text through the registered field readers of a material, a mesh renderer and a
 * camera, then reads the values back through their getters. ReadFields looks up each JSON member
 * in the type's field table, and OneMaterial answers the asset references met on the way. The
 * material is read first because the mesh renderer's asset field is then resolved to that same
 * object.
 */
#include <gtest/gtest.h>

#include "engine/base/data_node.h"
#include "engine/base/errors.h"
#include "engine/base/serde.h"
#include "engine/register.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Hands out one material for any asset path, as the asset store would.
struct OneMaterial : LoadContext {
  // Must be set before a field that names an asset is read; until then LoadAsset returns null.
  Material* material = nullptr;
  // The callback is dropped without being called, so a field that refers to a scene object could
  // not be tested with this context.
  void ResolveObject(const DataNode&, std::function<void(SceneObject*)>) override {}
  Object* LoadAsset(const DataNode&, const TypeInfo*) override { return material; }
  void WireEvent(const DataNode&, std::vector<const TypeInfo*>,
                 std::function<void(std::vector<WiredCall>)>) override {}
  Object* ResolveCopiedRef(const DataNode&) override { return nullptr; }
};

// Walks the members of the JSON, not the fields of the type, so a field the JSON leaves out keeps
// its value. An unknown name ends this helper only, as ASSERT_NE returns from the function it
// stands in; the calling test goes on.
void ReadFields(void* self, const TypeInfo& type, std::string_view json, LoadContext& context) {
  DataNode root = DataNode::Root(DataNode::Parse(json, "test.json"));
  for (const std::string& name : root.MemberNames()) {
    const FieldInfo* field = type.FindField(name);
    ASSERT_NE(field, nullptr) << name;
    field->read(self, root.Member(name), context);
  }
}

TEST(RenderDataTest, ShapesMaterialsAndCamerasAreSetUpFromData) {
  RegisterEngineTypes();
  World world;
  OneMaterial context;
  context.material = world.Adopt(std::make_unique<Material>(), &TypeOf<Material>());
  ReadFields(context.material, TypeOf<Material>(),
             R"({"_color": [0.9, 0.5, 0.4, 0.5], "_transparent": true, "_glow": 0.3, "_offset": [0.25, 0]})",
             context);
  EXPECT_EQ(context.material->GetColor(), (Color{0.9f, 0.5f, 0.4f, 0.5f}));
  EXPECT_TRUE(context.material->IsTransparent());
  EXPECT_FLOAT_EQ(context.material->GetGlow(), 0.3f);
  EXPECT_EQ(context.material->GetOffset(), Vector2(0.25f, 0));

  auto* mesh = world.CreateSceneObject("Block")->AddComponent<MeshRenderer>();
  ReadFields(
      mesh, TypeOf<MeshRenderer>(),
      R"({"_shape": "Capsule", "_size": [1, 2, 1], "_material": "materials/Clay", "_castShadows": false})",
      context);
  EXPECT_EQ(mesh->GetShape(), PrimitiveShape::Capsule);
  EXPECT_EQ(mesh->GetSize(), Vector3(1, 2, 1));
  // LoadAsset ignores the path, so this checks that the reader stores the very pointer it is
  // handed.
  EXPECT_EQ(mesh->GetMaterial(), context.material);
  EXPECT_FALSE(mesh->GetCastShadows());

  auto* camera = world.CreateSceneObject("Eye")->AddComponent<Camera>();
  ReadFields(camera, TypeOf<Camera>(),
             R"({"_orthographic": true, "_orthographicSize": 7, "_clear": "SolidColor"})", context);
  EXPECT_TRUE(camera->IsOrthographic());
  EXPECT_EQ(camera->GetClear(), CameraClear::SolidColor);
  // No tag was set on this object, yet its camera is the main one.
  EXPECT_EQ(Camera::GetMain(), camera);

  try {
    ReadFields(mesh, TypeOf<MeshRenderer>(), R"({"_shape": "Cube"})", context);
    // Reached only if nothing was thrown. The message must also carry the file name that
    // ReadFields passed to Parse.
    ADD_FAILURE() << "an unknown shape is refused";
  } catch (const DataError& error) {
    EXPECT_NE(std::string(error.what()).find("test.json"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace engine
