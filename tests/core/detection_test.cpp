/*
 * Checks collider filtering, raycasting, nearest-hit searches and the two object containers
 * against a real physics world. Settings are written as JSON and read through the engine's type
 * records, with object and tag names resolved by a small load context. Objects must therefore
 * exist before the JSON that names them is read. Most expectations are plain geometry: boxes are
 * given by centre and full size, and a layer mask has bit n set for layer n. Containers are
 * configured and watched while their owner is inactive, then activated, so that their first check
 * already has its settings and listeners.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/detection/collider_checker.h"
#include "core/detection/raycast_objects_container.h"
#include "core/detection/raycaster.h"
#include "core/detection/trigger_objects_container.h"
#include "core/tags/tags_component.h"
#include "core/values/helpers_and_extensions.h"
#include "core_fixture.h"
#include "engine/base/data_node.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/debug_shapes.h"
#include "engine/scene/transform.h"
#include "support/allocations.h"

namespace core {

// The containers also serve other component types: they must build for one.
template class RaycastObjectsContainer<TagsComponent>;
// Explicit instantiation compiles every member function of the template, called or not, so a
// member that works for colliders alone would break the build here. It has to stand in a namespace
// that encloses the template, hence outside the unnamed one below.
template class TriggerObjectsContainer<TagsComponent>;

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::RaycastHit;
using engine::SceneObject;
using engine::Vector3;
using ::testing::ElementsAre;

// Resolves objects by name and tags by "tags/NAME", as a scene file's references would.
struct Scene final : engine::LoadContext {
  // Filled by DetectionTest::Object. The pointers are not owned, and an entry stays after its
  // object is destroyed.
  std::map<std::string, SceneObject*> objects;
  std::map<std::string, Tag*> tags;
  // Calls `done` at once instead of queueing it, so a name must be registered before the JSON that
  // uses it is read. Fail must not return, because the next line dereferences `found`.
  void ResolveObject(const engine::DataNode& where, std::function<void(SceneObject*)> done) override {
    auto found = objects.find(where.AsString());
    if (found == objects.end()) where.Fail("no such object");
    done(found->second);
  }
  engine::Object* LoadAsset(const engine::DataNode& where, const engine::TypeInfo*) override {
    auto found = tags.find(where.AsString());
    if (found == tags.end()) where.Fail("no such tag");
    return found->second;
  }
  // Event wiring in JSON is refused: the tests attach their listeners in code.
  void WireEvent(const engine::DataNode& where, std::vector<const engine::TypeInfo*>,
                 std::function<void(std::vector<engine::WiredCall>)>) override {
    where.Fail("no events here");
  }
  // Has no return statement, so it relies on Fail not returning.
  engine::Object* ResolveCopiedRef(const engine::DataNode& where) override { where.Fail("no copies here"); }
};

struct DetectionTest : test::CoreTest {
  DetectionTest() {
    for (const char* name : {"A", "B", "C"}) {
      // The world takes ownership of the tag; the map keeps a plain pointer for lookups by JSON
      // references.
      Tag* tag = world.Adopt(std::make_unique<Tag>(), &engine::TypeOf<Tag>());
      tag->SetName(name);
      scene.tags[std::string("tags/") + name] = tag;
    }
  }
  // Fills an existing object, which is how components are configured: AddComponent creates them in
  // place, so they cannot come from Make.
  template <class T>
  void Read(T& target, const std::string& json) {
    auto document = engine::DataNode::Parse(json, "test.json");
    engine::detail::ReadRecord(engine::TypeOf<T>(), &target, engine::DataNode::Root(document), scene);
  }
  // For plain records such as ColliderChecker and Raycaster. With "{}" the result shows the type's
  // defaults.
  template <class T>
  T Make(const std::string& json) {
    T made;
    Read(made, json);
    return made;
  }
  // Registers the object under its name for later JSON references. A second object of the same
  // name would take over the entry.
  SceneObject* Object(const std::string& name, Vector3 position = Vector3(0),
                      engine::Transform* parent = nullptr) {
    SceneObject* object = world.CreateSceneObject(name, parent);
    object->GetTransform().SetPosition(position);
    scene.objects[name] = object;
    return object;
  }
  // `size` is the full edge length: a box of size 1 centred at z = 3 has its near face at 2.5.
  // Without a layer argument the box is on layer 0, which is bit 1 in a mask.
  BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size = Vector3(1), int layer = 0) {
    SceneObject* object = Object(name, position);
    object->SetLayer(layer);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  // The object is inactive while the component is added and read, so it becomes active with its
  // tags already in place. `tagsJson` is a JSON array such as ["tags/A"].
  void Tags(SceneObject* object, const std::string& tagsJson) {
    object->SetActive(false);
    Read(*object->AddComponent<TagsComponent>(), R"({"_tagsSets": [{"_tags": )" + tagsJson + "}]}");
    object->SetActive(true);
  }

  Scene scene;
};

// "Body" (a rigidbody on layer 31, engine tag "Enemy", tag A) holds the collider "Limb" (layer 5,
// no tags); "Plain" is a static collider on layer 0; "Zone" is a trigger tagged A and B.
struct CheckerTest : DetectionTest {
  CheckerTest() {
    SceneObject* body = Object("Body");
    body->SetLayer(31);
    body->SetTag("Enemy");
    // Kinematic, so that gravity does not move the body. Limb has no rigidbody of its own and as a
    // child belongs to this one, which the fallback cases rely on.
    body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Tags(body, R"(["tags/A"])");
    SceneObject* limb = Object("Limb", Vector3(0), &body->GetTransform());
    limb->SetLayer(5);
    Limb = limb->AddComponent<BoxCollider>();
    Plain = Box("Plain", {5, 0, 0});
    Zone = Box("Zone", {-5, 0, 0});
    Zone->SetIsTrigger(true);
    Tags(&Zone->GetSceneObject(), R"(["tags/A", "tags/B"])");
  }
  // Set once by the constructor; the world owns the colliders.
  Collider *Limb, *Plain, *Zone;
};

TEST_F(CheckerTest, PositiveTestsIgnoreRulesAndTheRigidbodyFallback) {
  // Each row builds a fresh checker and asks it about one named collider, so no row depends on
  // another.
  struct Case {
    const char* json;
    const char* collider;
    bool expected;
  };
  // With no test enabled, AND passes because nothing fails, and OR rejects because nothing passes;
  // the check type 7 is neither and rejects. Mask 2147483648 is bit 31, Body's layer: Limb on
  // layer 5 fails by itself and passes through its rigidbody, while Plain has no rigidbody to fall
  // back on. Mask 32 is bit 5, so Limb passes that layer test and fails AND on the tag.
  const Case cases[] = {
      {"{}", "Plain", true},
      {R"({"_checkType": "OR"})", "Plain", false},
      // OR: an object-test pass skips the ignore rules; a tag-asset pass is subject to them.
      {R"({"_checkType": "OR", "_checkSceneObjects": true, "_sceneObjectTargets": ["Zone"], "_ignoreTrigger": true})",
       "Zone", true},
      {R"({"_checkType": "OR", "_checkSOTags": true, "_soTagsTarget": ["tags/A"], "_ignoreTrigger": true})",
       "Zone", false},
      {R"({"_checkType": "OR", "_checkSOTags": true, "_soTagsTarget": ["tags/A"]})", "Zone", true},
      {R"({"_checkType": 7})", "Plain", false},
      // The layer test at both ends of the mask, and retried on the rigidbody's object.
      {R"({"_checkLayerMask": true, "_layerMaskTarget": 1})", "Plain", true},
      {R"({"_checkLayerMask": true, "_layerMaskTarget": 2})", "Plain", false},
      {R"({"_checkLayerMask": true, "_layerMaskTarget": 2147483648})", "Limb", false},
      {R"({"_checkLayerMask": true, "_layerMaskTarget": 2147483648, "_checkTargetColliderRigidbody": true})",
       "Limb", true},
      {R"({"_checkLayerMask": true, "_layerMaskTarget": 2147483648, "_checkTargetColliderRigidbody": true})",
       "Plain", false},
      {R"({"_checkTag": true, "_tagTarget": "Enemy"})", "Limb", false},
      {R"({"_checkTag": true, "_tagTarget": "Enemy", "_checkTargetColliderRigidbody": true})", "Limb", true},
      // AND needs every enabled test.
      {R"({"_checkLayerMask": true, "_layerMaskTarget": 32, "_checkTag": true, "_tagTarget": "Enemy"})",
       "Limb", false},
      // All of an empty list passes an object with a tags component; Any of it passes none.
      {R"({"_checkSOTags": true, "_soTagsCheckType": "All"})", "Zone", true},
      {R"({"_checkSOTags": true, "_soTagsCheckType": "All"})", "Limb", false},
      {R"({"_checkSOTags": true, "_soTagsCheckType": "All", "_checkTargetColliderRigidbody": true})", "Limb",
       true},
      {R"({"_checkSOTags": true})", "Zone", false},
      {R"({"_checkSOTags": true, "_soTagsCheckType": "All", "_soTagsTarget": ["tags/A", "tags/B"]})", "Zone",
       true},
      // Ignored objects and tags, with the rescue by the rigidbody's object.
      {R"({"_checkSceneObjectsToIgnore": true, "_sceneObjectsToIgnore": ["Limb", "Body"],
           "_checkIgnoreColliderRigidbody": true})",
       "Limb", false},
      {R"({"_checkSceneObjectsToIgnore": true, "_sceneObjectsToIgnore": ["Limb"],
           "_checkIgnoreColliderRigidbody": true})",
       "Limb", true},
      {R"({"_checkSceneObjectsToIgnore": true, "_sceneObjectsToIgnore": ["Limb"]})", "Limb", false},
      {R"({"_checkSOTagsToIgnore": true, "_soTagsToIgnore": ["tags/B"]})", "Zone", false},
      {R"({"_checkSOTagsToIgnore": true, "_soTagsToIgnore": ["tags/B"]})", "Plain", true},
      // Without a self transform the parent and child rules never exclude.
      {R"({"_checkParentsWithTagToIgnore": true, "_parentWithTagsToIgnore": ["tags/A"]})", "Zone", true},
      {R"({"_checkChildrenWithTagToIgnore": true, "_childrenWithTagToIgnore": ["tags/A"]})", "Zone", true},
  };
  for (const Case& c : cases) {
    ColliderChecker checker = Make<ColliderChecker>(c.json);
    // `at` throws on a misspelt name, where operator[] would add a null entry.
    Collider* collider = scene.objects.at(c.collider)->GetComponent<Collider>();
    EXPECT_EQ(checker.IsColliderPassed(*collider), c.expected) << c.json << " on " << c.collider;
  }
}

TEST_F(CheckerTest, ParentAndChildRulesLookAtTheAskersHierarchy) {
  // The asker hangs below Zone, so seen from it the tested collider is a parent and not a child.
  SceneObject* asker = Object("Asker", Vector3(0), &Zone->GetTransform());
  engine::Transform* zone = &Zone->GetTransform();
  struct Case {
    const char* json;
    engine::Transform* self;
    bool expected;
  };
  auto parent = R"({"_checkParentsWithTagToIgnore": true, "_parentWithTagsToIgnore": ["tags/B"]})";
  auto child = R"({"_checkChildrenWithTagToIgnore": true, "_childrenWithTagToIgnore": ["tags/B"]})";
  auto childOther = R"({"_checkChildrenWithTagToIgnore": true, "_childrenWithTagToIgnore": ["tags/C"]})";
  // Zone carries tags A and B and is the collider asked about in each row. The two rows with
  // `zone` as the asker show that an object counts as its own parent and as its own child. From
  // Plain, which is unrelated to Zone, the same tag excludes nothing, and tag C excludes nothing
  // because Zone does not carry it.
  for (const Case& c : {Case{parent, &asker->GetTransform(), false},  // the collider is the asker's parent
                        Case{parent, zone, false}, Case{child, zone, false},
                        Case{child, &asker->GetTransform(), true},  // the collider is above, not below
                        Case{childOther, zone, true}, Case{parent, &Plain->GetTransform(), true}}) {
    EXPECT_EQ(Make<ColliderChecker>(c.json).IsColliderPassed(*Zone, c.self), c.expected)
        << c.json << " asked by " << c.self->GetSceneObject().GetName();
  }
}

TEST_F(CheckerTest, TraceLinesAndClonesThatShareTheirArrays) {
  ColliderChecker checker = Make<ColliderChecker>(
      R"({"_checkSceneObjectsToIgnore": true, "_sceneObjectsToIgnore": ["Plain"], "_showColliderCheckInfo": true})");
  engine::LogCapture capture;
  EXPECT_FALSE(checker.IsColliderPassed(*Plain));
  EXPECT_TRUE(checker.IsColliderPassed(*Zone, &Limb->GetTransform()));
  // One line for each check. The number is tested here because the checks further down log as
  // well.
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(
      capture.Lines()[0].text,
      "[ColliderChecker]: Other name = Plain | Self transform name = No self transform | Is passed = False");
  EXPECT_EQ(capture.Lines()[1].text,
            "[ColliderChecker]: Other name = Zone | Self transform name = Limb | Is passed = True");

  // The setter gives the clone an array of its own: the clone now ignores Zone and passes Plain,
  // while the source goes on ignoring Plain.
  ColliderChecker clone = checker.Clone();
  clone.SetSceneObjectsToIgnore({engine::Ref<SceneObject>(&Zone->GetSceneObject())});
  EXPECT_FALSE(checker.IsColliderPassed(*Plain));
  EXPECT_TRUE(clone.IsColliderPassed(*Plain));
  // This clone keeps the shared array and overwrites its element 0 in place. The source sees the
  // change, so it now passes Plain and refuses Zone without having been touched itself.
  ColliderChecker shared = checker.Clone();
  (*shared.GetSceneObjectsToIgnore())[0] = engine::Ref<SceneObject>(&Zone->GetSceneObject());
  EXPECT_TRUE(checker.IsColliderPassed(*Plain));
  EXPECT_FALSE(checker.IsColliderPassed(*Zone));
}

TEST_F(DetectionTest, NearestHitSearchesTakeTheFirstOfEqualsAndMeasureHitsThatStartInside) {
  BoxCollider* a = Box("A", {0, 0, 2});
  BoxCollider* b = Box("B", {0, 0, 6}, Vector3(1), 3);
  // Mask 8 is bit 3, the layer of B, so this checker refuses the entries of A.
  ColliderChecker onlyLayer3 = Make<ColliderChecker>(R"({"_checkLayerMask": true, "_layerMaskTarget": 8})");
  // OR with no test enabled passes nothing, which makes a checker that refuses every hit.
  ColliderChecker none = Make<ColliderChecker>(R"({"_checkType": "OR"})");
  const Vector3 origin(0);
  // Distances 2, 1, 1, an empty slot, and a hit at 0 whose point is 0.5 away but whose
  // collider's closest point is 1.5 away.
  std::vector<RaycastHit> hits{{a, nullptr, {0, 0, 2}, {}, 2},
                               {a, nullptr, {0, 0, 1}, {}, 1},
                               {b, nullptr, {0, 0, 1}, {}, 1},
                               {},
                               {a, nullptr, {0, 0, 0.5f}, {}, 0}};
  struct Case {
    const char* name;
    bool closestPoint;
    const ColliderChecker* checker;
    // How many entries to search, with -1 for the whole span. 0 is a marker of this table: the
    // search then gets a span that starts at the empty slot, with a limit of 1.
    int upToIndex;
    bool found;
    // The index counts from the start of the span in use. It matters when `found` is false too:
    // the result is then a copy of entry 0, as the "none pass" row shows by expecting the first
    // hit.
    int expected;  // index of the entry the result copies
  };
  for (const Case& c :
       {Case{"plain", false, nullptr, -1, true, 4}, Case{"closest", true, nullptr, -1, true, 1},
        Case{"three", false, nullptr, 3, true, 1}, Case{"checker", true, &onlyLayer3, -1, true, 2},
        Case{"none pass", false, &none, -1, false, 0},
        Case{"empty slot only", false, nullptr, 0, false, 0}}) {
    RaycastHit result;
    std::span<const RaycastHit> span = c.upToIndex == 0 ? std::span<const RaycastHit>(hits).subspan(3) : hits;
    int upTo = c.upToIndex == 0 ? 1 : c.upToIndex;
    // Picks one of four overloads. By point, entry 4 wins at 0.5. By closest point it measures
    // 1.5, so the entries at distance 1 lead and the first of them, index 1, wins. With the layer
    // 3 checker just index 2 is left.
    bool found =
        c.checker
            ? (c.closestPoint
                   ? HelpersAndExtensions::GetNearestHitToClosestPoint(span, origin, result, *c.checker, upTo)
                   : HelpersAndExtensions::GetNearestHit(span, origin, result, *c.checker, upTo))
            : (c.closestPoint ? HelpersAndExtensions::GetNearestHitToClosestPoint(span, origin, result, upTo)
                              : HelpersAndExtensions::GetNearestHit(span, origin, result, upTo));
    EXPECT_EQ(found, c.found) << c.name;
    const RaycastHit& expected = span[static_cast<size_t>(c.expected)];
    EXPECT_EQ(result.collider, expected.collider) << c.name;
    EXPECT_EQ(result.point, expected.point) << c.name;
  }
}

TEST_F(DetectionTest, NearestCollidersSkipDestroyedOnesAndPointsInsideAreFound) {
  // The centre is 10 m away and the near face at 10 - 8 = 2. Near has its centre at 4 and its face
  // at 3.5, so the two ways of measuring disagree on which is nearer.
  BoxCollider* big = Box("Big", {10, 0, 0}, Vector3(16));  // its surface is 2 m from the origin
  BoxCollider* near = Box("Near", {4, 0, 0});
  BoxCollider* doomed = Box("Doomed", {1, 0, 0});
  std::vector<engine::Ref<Collider>> colliders{engine::Ref<Collider>(), engine::Ref<Collider>(doomed),
                                               engine::Ref<Collider>(big), engine::Ref<Collider>(near)};
  // At 1 m this box would win both searches if destroyed colliders were not skipped.
  world.Destroy(&doomed->GetSceneObject(), true);
  engine::Ref<Collider> result;
  HelpersAndExtensions::GetNearestCollider(colliders, Vector3(0), result);
  EXPECT_EQ(result.Get(), near);
  HelpersAndExtensions::GetColliderWithClosestPoint(colliders, Vector3(0), result);
  EXPECT_EQ(result.Get(), big);
  // With no live collider in the list the result is still written, and it becomes element 0.
  HelpersAndExtensions::GetNearestCollider({colliders[0], colliders[1]}, Vector3(0), result);
  EXPECT_EQ(result, colliders[0]);  // element 0, empty
  EXPECT_TRUE(HelpersAndExtensions::IsPointInsideCollider(*big, {5, 1, 1}));
  // Near spans 3.5 to 4.5 on x, so a point exactly on the face counts as inside.
  EXPECT_TRUE(HelpersAndExtensions::IsPointInsideCollider(*near, {4.5f, 0, 0}));
  EXPECT_FALSE(HelpersAndExtensions::IsPointInsideCollider(*near, {4.5001f, 0, 0}));
}

TEST_F(DetectionTest, RaycasterBuffersRaysAndShapesFromData) {
  // Twelve boxes at z = 2, 4 up to 24, two more than the ten hits the buffer holds.
  for (int i = 0; i < 12; ++i) Box("Row" + std::to_string(i), {0, 0, 2.0f + 2 * static_cast<float>(i)});
  Raycaster ray = Make<Raycaster>(
      R"({"_layerMask": 4294967295, "_directionVector": {"_normalValue": [0, 0, 3]}, "_maxDistance": {"_normalValue": 100}})");
  // The buffer has one slot until the first cast, which brings it to ten.
  EXPECT_EQ(ray.GetRaycastHits().size(), 1u);
  EXPECT_EQ(ray.Cast(), 10);
  EXPECT_EQ(ray.GetRaycastHits().size(), 10u);
  EXPECT_EQ(ray.GetRaycastHits()[0].collider->GetSceneObject().GetName(), "Row0");
  // A longer direction vector casts the same ray: 5 m reaches the first two boxes only.
  ray.GetMaxDistance() = FloatValue(5);
  // The near faces are at 1.5, 3.5 and 5.5, so 5 m reaches two. If the direction's length of 3
  // stretched the ray to 15 m, it would reach seven.
  EXPECT_EQ(ray.Cast(), 2);
  // The buffer keeps its size, so callers must go by the number that Cast returns, not by the size
  // of the span.
  EXPECT_EQ(ray.GetRaycastHits().size(), 10u);

  SceneObject* eye = Object("Eye", {0, 0, -4});
  // Turns the eye's forward axis from +Z to +X. Its right axis then points along -Z, which the
  // expected values below follow from.
  eye->GetTransform().SetRotation(engine::math::LookRotation({1, 0, 0}));
  Raycaster local =
      Make<Raycaster>(R"({"_originVector": {"_normalValue": [0, 0, 4]}, "_originInLocalSpace": true,
      "_originTransformLocalSpace": "Eye", "_directionVector": {"_normalValue": [-1, 0, 0]},
      "_directionInOriginTransformSpace": true, "_directionType": "Vector3"})");
  // Local (0, 0, 4) is four metres forward: from (0, 0, -4) along +X that gives (4, 0, -4).
  EXPECT_NEAR(glm::distance(local.GetOrigin(), Vector3(4, 0, -4)), 0, 1e-5f);
  // Local -X is the opposite of the right axis, and so +Z in the world.
  EXPECT_NEAR(glm::distance(local.GetDirection(), Vector3(0, 0, 1)), 0, 1e-5f);
  Raycaster byTransform = Make<Raycaster>(R"({"_originType": "Transform", "_originTransform": "Eye",
      "_directionType": "Transform", "_directionTransform": "Eye", "_capsuleCastPoint2Vector": {"_normalValue": [0, 1, 0]},
      "_capsuleCastPoint2RelativeToOrigin": true, "_boxCastHalfExtentsVector": {"_normalValue": [2, 4, 6]},
      "_boxCastOrientationTransform": "Eye"})");
  EXPECT_EQ(byTransform.GetOrigin(), Vector3(0, 0, -4));
  EXPECT_NEAR(glm::distance(byTransform.GetDirection(), Vector3(1, 0, 0)), 0, 1e-5f);
  // The second capsule point is an offset here: (0, 0, -4) + (0, 1, 0).
  EXPECT_EQ(byTransform.GetCapsuleCastPoint2(), Vector3(0, 1, -4));
  // The vector in the data is a full size and gets halved: (2, 4, 6) becomes (1, 2, 3).
  EXPECT_EQ(byTransform.GetBoxCastHalfExtents(), Vector3(1, 2, 3));
  BoxCollider* crate = Box("Crate", {0, 0, 0}, {2, 2, 2});
  crate->GetTransform().SetLocalScale({1, 2, 3});
  Raycaster boxed = Make<Raycaster>(
      R"({"_boxCastHalfExtentsType": "BoxCollider", "_boxCastHalfExtentsBoxCollider": "Crate"})");
  // The collider's size is multiplied by its scale and then halved: on z, 2 * 3 / 2 = 3.
  EXPECT_EQ(boxed.GetBoxCastHalfExtents(), Vector3(1, 2, 3));
}

TEST_F(DetectionTest, EveryCastTypeFindsItsTargetsAndTracesItsHits) {
  // Layer 2 is bit 4, the mask used below. Crate sits at the same place on layer 0, so the mask is
  // what keeps it out of the hits.
  Box("Target", {0, 0, 3}, Vector3(1), 2);
  Box("Elsewhere", {0, 0, -3}, Vector3(1), 4);
  Box("Crate", {0, 0, 3}, Vector3(0.5f));
  Object("Frame", {0, 0, 3});
  struct Case {
    const char* json;
    int count;
  };
  std::vector<Raycaster> casters;
  // Ends in a comma so that each row can append its own keys. A key may not be repeated in the
  // row.
  const std::string common =
      R"("_layerMask": 4, "_directionVector": {"_normalValue": [0, 0, 1]}, "_maxDistance": {"_normalValue": 10},
         "_radius": {"_normalValue": 0.3}, "_boxCastHalfExtentsVector": {"_normalValue": [0.2, 0.2, 0.2]},
         "_boxCastOrientationTransform": "Frame", "_capsuleCastPoint2Vector": {"_normalValue": [0, 0.5, 0]}, )";
  for (const Case& c : {Case{R"("_castType": "Raycast")", 1}, Case{R"("_castType": "SphereCast")", 1},
                        Case{R"("_castType": "CapsuleCast")", 1}, Case{R"("_castType": "BoxCast")", 1},
                        Case{R"("_castType": "BoxCast", "_boxCastHalfExtentsType": "BoxCollider",
                                "_boxCastHalfExtentsBoxCollider": "Crate", "_castInsideBoxColliderBounds": true)",
                             1},
                        Case{R"("_castType": 9)", 0}}) {
    // The cast type 9 matches no query, so Cast returns 0 instead of failing.
    Raycaster caster = Make<Raycaster>("{" + common + c.json + "}");
    ASSERT_EQ(caster.Cast(), c.count) << c.json;
    if (c.count)
      EXPECT_EQ(caster.GetRaycastHits()[0].collider->GetSceneObject().GetName(), "Target") << c.json;
    casters.push_back(std::move(caster));
  }
  // Kept out of the table because this cast type returns its number of rays and not its number of
  // hits.
  casters.push_back(Make<Raycaster>("{" + common + R"("_castType": "RaycastsOnSphere"})"));
  ColliderChecker any;
  for (Raycaster& caster : casters) caster.CastAndGetNearestHit(any);  // the buffers exist now
  int allocations = 0;
  {
    // The inner block limits what is counted to the casts. The assertion stands outside, since a
    // test macro may allocate by itself.
    test_support::CountAllocations counter;
    for (Raycaster& caster : casters) {
      caster.Cast();
      caster.CastAndGetNearestHit(any);
    }
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  Raycaster traced = Make<Raycaster>("{" + common + R"("_showRaycastInfo": true})");
  engine::LogCapture capture;
  traced.Cast();
  // One summary line and one line for each hit. The hit is at 3 - 0.5 = 2.5.
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(
      capture.Lines()[0].text,
      "[Raycaster]: Hits count = 1 | Hits cache = 10| Cast type = Raycast | Origin = (0.00, 0.00, 0.00) "
      "| Radius = 0.3 | Direction = (0.00, 0.00, 1.00) | Max distance = 10");
  EXPECT_EQ(capture.Lines()[1].text,
            "[Raycaster]: Hit[0] collider name = Target | Distance = 2.5 | Point = (0.00, 0.00, 2.50) "
            "| Normal = (0.00, 0.00, -1.00)");
}

TEST_F(DetectionTest, RaysOnASphereFillEverySlotAndTheNearestSkipsTheEmptyOnes) {
  Raycaster sphere = Make<Raycaster>(
      R"({"_castType": "RaycastsOnSphere", "_layerMask": 4294967295, "_radius": {"_normalValue": 2}})");
  // The count is the number of rays, even when none of them hits, so the colliders must be tested
  // for null.
  EXPECT_EQ(sphere.Cast(), 10);
  for (const RaycastHit& hit : sphere.GetRaycastHits()) EXPECT_EQ(hit.collider, nullptr);
  ColliderChecker any;
  EXPECT_FALSE(sphere.CastAndGetNearestHit(any));
  // A floor 0.5 m below: the lower rays (length 1) reach it, the upper ones hit nothing.
  BoxCollider* floor = Box("Floor", {0, -1, 0}, {10, 1, 10});
  EXPECT_EQ(sphere.Cast(), 10);
  // Slot 0 holds the lowest ray and slot 9 the highest, which points away from the floor.
  EXPECT_EQ(sphere.GetRaycastHits()[0].collider, floor);
  EXPECT_EQ(sphere.GetRaycastHits()[9].collider, nullptr);
  RaycastHit nearest;
  ASSERT_TRUE(sphere.CastAndGetNearestHit(nearest, any));
  EXPECT_EQ(nearest.collider, floor);
  // The floor's top is 0.5 m below the origin and the lowest direction has a y of about -0.9, so
  // the slanting ray travels 0.5 / 0.9, about 0.56 m.
  EXPECT_NEAR(nearest.distance, 0.5f / 0.9f, 0.01f);  // the lowest ray is the steepest
}

TEST_F(DetectionTest, TheNearestPassingHitComesFirstAndSweepsFromInsideRankByClosestPoint) {
  // A sphere of 1 m at the origin starts inside "Beside" (its face 0.5 m away) and reaches
  // "Ahead" after 0.3 m; "Skipped" is nearer still but fails the checker.
  Box("Beside", {1, 0, 0}, Vector3(1), 1);
  Box("Ahead", {0, 0, 1.8f}, Vector3(1), 1);
  Box("Skipped", {0, 0, -1.3f}, Vector3(1), 2);
  Raycaster sweep = Make<Raycaster>(R"({"_castType": "SphereCast", "_layerMask": 4294967295,
      "_radius": {"_normalValue": 1}, "_directionVector": {"_normalValue": [0, 0, 1]}, "_maxDistance": {"_normalValue": 5}})");
  // Mask 2 is bit 1, the layer of Beside and Ahead; Skipped is on layer 2.
  ColliderChecker layer1 = Make<ColliderChecker>(R"({"_checkLayerMask": true, "_layerMaskTarget": 2})");
  ASSERT_EQ(sweep.Cast(), 3);
  // A sweep that starts in overlap reports distance 0. Ranking by that number would put Beside
  // first; ranked by its face, at 0.5, it loses to Ahead at 0.3.
  EXPECT_EQ(sweep.GetRaycastHits()[0].distance, 0.0f);
  RaycastHit nearest;
  ASSERT_TRUE(sweep.CastAndGetNearestHit(nearest, layer1));
  EXPECT_EQ(nearest.collider->GetSceneObject().GetName(), "Ahead");
  // The winner is also moved to the front of the buffer, so the order left by the cast no longer
  // holds after this call.
  EXPECT_EQ(sweep.GetRaycastHits()[0].collider, nearest.collider);
  // Nothing passes: false, and the buffer stays as cast.
  ColliderChecker nothing = Make<ColliderChecker>(R"({"_checkType": "OR"})");
  EXPECT_FALSE(sweep.CastAndGetNearestHit(nothing));
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i)
    names.push_back(sweep.GetRaycastHits()[static_cast<size_t>(i)].collider->GetSceneObject().GetName());
  // With no winner nothing is moved: the two overlapping boxes come first, then Ahead.
  EXPECT_THAT(names, ElementsAre("Beside", "Skipped", "Ahead"));
}

// A clone shares its source's hit buffer and value records: a value changed through either
// changes both, while a setter gives one side a record of its own.
TEST_F(DetectionTest, AClonesValuesAndBufferAreItsSources) {
  Raycaster source = Make<Raycaster>(R"({"_castType": "SphereCast", "_radius": {"_normalValue": 1},
      "_originVector": {"_normalValue": [0, 1, 0]}, "_directionVector": {"_normalValue": [0, 0, 1]},
      "_maxDistance": {"_normalValue": 5}})");
  Raycaster clone = source.Clone();
  // Both point at the same block of hits, so a cast through one can overwrite what was read from
  // the other.
  EXPECT_EQ(clone.GetRaycastHits().data(), source.GetRaycastHits().data());
  clone.GetOriginVector().SetValue(Vector3(2, 0, 0));
  clone.GetDirectionVector().SetValue(Vector3(1, 0, 0));
  clone.GetMaxDistance().SetValue(7);
  clone.GetRadius().SetValue(0.5f);
  EXPECT_EQ(source.GetOrigin(), Vector3(2, 0, 0));
  EXPECT_EQ(source.GetDirection(), Vector3(1, 0, 0));
  EXPECT_EQ(source.GetMaxDistance().GetValue(), 7);
  EXPECT_EQ(source.GetRadius().GetValue(), 0.5f);
  // Replaces the clone's record instead of writing into the shared one, so the source stays at
  // 0.5.
  clone.SetRadius(FloatValue(3));
  EXPECT_EQ(source.GetRadius().GetValue(), 0.5f);
  EXPECT_EQ(clone.GetRadius().GetValue(), 3);
}

TEST_F(DetectionTest, DrawCastShowsEachQuerysShape) {
  Object("Frame");
  auto& shapes = world.Get<engine::DebugShapes>();
  struct Case {
    const char* json;
    size_t segments;
  };
  const std::string common =
      R"("_directionVector": {"_normalValue": [0, 0, 3]}, "_maxDistance": {"_normalValue": 2},
      "_radius": {"_normalValue": 0.5}, "_boxCastOrientationTransform": "Frame", "_raycastHitsCache": 4,
      "_boxCastHalfExtentsVector": {"_normalValue": [1, 1, 1]}, )";
  // A sphere takes (148 - 4) / 2 = 72 segments. The last row has four rays, from the hit cache of
  // 4, drawn as arrows of three segments each: 12.
  for (const Case& c : {Case{R"("_castType": "Raycast")", 3},       // a shaft and two barbs
                        Case{R"("_castType": "SphereCast")", 148},  // two spheres and four lines
                        Case{R"("_castType": "CapsuleCast")", 148}, Case{R"("_castType": "BoxCast")", 25},
                        Case{R"("_castType": "RaycastsOnSphere")", 12}}) {
    // Segments pile up in the world's list, so each row has to start from an empty one.
    shapes.segments.clear();
    Make<Raycaster>("{" + common + c.json + "}").DrawCast({1, 0, 0, 1}, 1);
    EXPECT_EQ(shapes.segments.size(), c.segments) << c.json;
  }
  // The ray's arrow is as long as the direction vector times the distance.
  shapes.segments.clear();
  Make<Raycaster>("{" + common + R"("_castType": "Raycast"})").DrawCast({1, 0, 0, 1});
  ASSERT_FALSE(shapes.segments.empty());
  // The direction is 3 long and the distance 2, so the shaft ends at z = 6. Drawing takes the
  // direction's length into account, while Cast does not.
  EXPECT_EQ(shapes.segments[0].to, Vector3(0, 0, 6));
}

// Names of the objects an event announced, as "+Name" and "-Name"; "-(listed)Name" when the
// object was still listed as its removal was announced (raycast containers announce first).
struct Announcements {
  std::vector<std::string> log;
  // Attach this before the container becomes active, or its first announcements are missed. The
  // listeners keep references to this object and to the container, so both must outlive the
  // events.
  template <class Container>
  void Watch(Container& container) {
    container.OnObjectAdded.AddListener(engine::Unowned(
        [this](engine::Ref<Collider> c) { log.push_back("+" + c->GetSceneObject().GetName()); }));
    container.OnObjectRemoved.AddListener(engine::Unowned([this, &container](engine::Ref<Collider> c) {
      // Looks the collider up in the container while the event is running, which reveals whether
      // the list was changed before or after the announcement.
      bool stillListed = false;
      for (const auto& listed : container.GetObjects()) stillListed |= listed == c;
      // A removed collider may already be destroyed; its reference is then empty and logged as
      // "?".
      log.push_back((stillListed ? "-(listed)" : "-") +
                    (c ? c->GetSceneObject().GetName() : std::string("?")));
    }));
  }
};

TEST_F(DetectionTest, RaycastContainerAddsWhatItHitsAndRemovesWhatItNoLongerHits) {
  BoxCollider* a = Box("A", {0, 0, 2}, Vector3(1), 1);
  BoxCollider* b = Box("B", {0, 0, 4}, Vector3(1), 1);
  SceneObject* owner = Object("Owner");
  // Held inactive until the settings are read and the listeners attached, so the first cast uses
  // both.
  owner->SetActive(false);
  auto* container = owner->AddComponent<ColliderRaycastObjectsContainer>();
  Read(*container,
       R"({"_raycaster": {"_layerMask": 4294967295, "_directionVector": {"_normalValue": [0, 0, 1]},
                       "_maxDistance": {"_normalValue": 10}},
                       "_checkCollider": true, "_colliderChecker": {"_checkLayerMask": true, "_layerMaskTarget": 2}})");
  Announcements seen;
  seen.Watch(*container);
  owner->SetActive(true);
  Frames(1);
  EXPECT_THAT(seen.log, ElementsAre("+A", "+B"));
  // Failing the checker while still hit keeps an object listed.
  a->GetSceneObject().SetLayer(3);
  Frames(2);
  EXPECT_EQ(container->GetRaycastObjectsCount(), 2);
  a->GetTransform().SetPosition({5, 0, 2});
  Frames(1);
  EXPECT_THAT(seen.log, ElementsAre("+A", "+B", "-(listed)A"));
  EXPECT_EQ(container->GetRaycastObject(0), b);
  // One object is left, so index 1 is just past the end.
  EXPECT_THROW(container->GetRaycastObject(1), engine::ArgumentError);
  b->GetTransform().SetPosition({5, 0, 4});
  Box("C", {0, 0, 3}, Vector3(1), 1);
  Box("D", {0, 0, 5}, Vector3(1), 1);
  Frames(1);
  // All three changes come from one cast: additions are announced first, in the order of the ray,
  // and removals after them.
  EXPECT_THAT(seen.log, ElementsAre("+A", "+B", "-(listed)A", "+C", "+D", "-(listed)B"));
  Collider* nearest = nullptr;
  EXPECT_TRUE(container->GetNearestRaycastObject({0, 0, 6}, nearest));
  // D at z = 5 is closer to (0, 0, 6) than C at z = 3, although the ray meets C first.
  EXPECT_EQ(nearest->GetSceneObject().GetName(), "D");
  // Stopped, it keeps its list; started again, it casts at once.
  container->StopChecking();
  scene.objects["C"]->SetActive(false);
  scene.objects["D"]->SetActive(false);
  Frames(3);
  EXPECT_EQ(container->GetRaycastObjectsCount(), 2);
  EXPECT_FALSE(container->GetIsChecking());
  container->StartChecking();
  // No frame has run since StartChecking, so the cast and both removals happened inside that call.
  EXPECT_THAT(seen.log,
              ElementsAre("+A", "+B", "-(listed)A", "+C", "+D", "-(listed)B", "-(listed)C", "-(listed)D"));
  EXPECT_EQ(container->GetRaycastObjectsCount(), 0);
  EXPECT_FALSE(container->GetNearestRaycastObject({0, 0, 0}, nearest));
  // The output held D from the earlier search; a failed search resets it to null.
  EXPECT_EQ(nearest, nullptr);
}

TEST_F(DetectionTest, RaycastContainerWithOnlyTheNearestAndADelayBetweenCasts) {
  Box("Near", {0, 0, 2});
  Box("Far", {0, 0, 4});
  SceneObject* owner = Object("Owner");
  owner->SetActive(false);
  auto* container = owner->AddComponent<ColliderRaycastObjectsContainer>();
  Read(*container,
       R"({"_raycaster": {"_layerMask": 4294967295, "_directionVector": {"_normalValue": [0, 0, 1]},
                       "_maxDistance": {"_normalValue": 10}}, "_takeOnlyNearest": true,
                       "_checkDelay": {"Time": {"_normalValue": 0.1}, "Scheduler": "TimeScale"}})");
  Announcements seen;
  seen.Watch(*container);
  owner->SetActive(true);
  Frames(1);
  EXPECT_THAT(seen.log, ElementsAre("+Near"));
  scene.objects["Near"]->GetTransform().SetPosition({0, 0, 6});  // Far is the nearest now
  Frames(3);                                                     // 0.06 s: still waiting
  EXPECT_THAT(seen.log, ElementsAre("+Near"));
  // Six frames of 0.02 s make 0.12 s, past the delay of 0.1 s, so the second cast has run.
  Frames(3);
  // The ray still crosses Near at z = 6. It is dropped because just the nearest hit may be listed,
  // and the new object is announced before the old one goes.
  EXPECT_THAT(seen.log, ElementsAre("+Near", "+Far", "-(listed)Near"));
}

// A kinematic body at the origin with a trigger child 1.5 m ahead (1 m wide); line of sight is
// cast from the body. Targets are on layer 3; the checker passes layer 3.
struct TriggerTest : DetectionTest {
  TriggerTest() {
    owner = Object("Owner");
    owner->SetActive(false);
    // The trigger sits on a child, and its events reach the container on the owner through this
    // rigidbody.
    owner->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    // The zone reaches from 1 to 2 on z and 0.5 to each side on x and y. The positions in the
    // tests below are chosen against these limits.
    SceneObject* zone = Object("Zone", {0, 0, 1.5f}, &owner->GetTransform());
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    container = owner->AddComponent<ColliderTriggerObjectsContainer>();
    seen.Watch(*container);
  }
  // Call it once the scene around the owner is ready: it reads the settings first and then
  // activates the owner, which starts the checking.
  void Start(const std::string& json) {
    Read(*container, json);
    owner->SetActive(true);
  }
  SceneObject* owner;
  ColliderTriggerObjectsContainer* container;
  Announcements seen;
};

TEST_F(TriggerTest, ListsWhatEntersUntilItLeavesOrCheckingStops) {
  Start(R"({"_colliderChecker": {"_checkLayerMask": true, "_layerMaskTarget": 8}, "_showDebugInfo": true})");
  std::vector<BoxCollider*> inside;
  // The boxes stand at x = -0.3, -0.1, 0.1 and 0.3, all within the zone and apart from each other.
  for (int i = 0; i < 4; ++i)
    inside.push_back(
        Box("In" + std::to_string(i), {-0.3f + 0.2f * static_cast<float>(i), 0, 1.5f}, Vector3(0.1f), 3));
  Box("Rejected", {0, 0.3f, 1.5f}, Vector3(0.1f), 4);
  // Created before the frames run, so that it catches the lines logged on entry.
  engine::LogCapture capture;
  Frames(2);
  EXPECT_THAT(seen.log, ElementsAre("+In0", "+In1", "+In2", "+In3"));
  EXPECT_TRUE(capture.Contains(
      "[TriggerObjectsContainer]: OnOnTriggerEnter | Owner name = Owner | Collider name = In0",
      engine::LogLevel::Info));
  inside[0]->GetTransform().SetPosition({0, 0, 5});
  Frames(2);
  EXPECT_THAT(seen.log, ElementsAre("+In0", "+In1", "+In2", "+In3", "-In0"));
  // Destroyed inside: no exit comes, the purge drops them. A collider only disabled inside
  // sends no exit either, and the purge keeps it.
  world.Destroy(&inside[1]->GetSceneObject(), true);
  world.Destroy(&inside[2]->GetSceneObject(), true);
  inside[3]->SetEnabled(false);
  Frames(1);
  // In1 and In2 are destroyed but still listed, together with the disabled In3. A plain count does
  // not purge.
  EXPECT_EQ(container->GetTriggerObjectsCount(), 3);
  // The argument asks for the purge first, which drops the two empty entries and moves In3 to
  // index 0.
  EXPECT_EQ(container->GetTriggerObjectsCount(true), 1);
  EXPECT_EQ(container->GetTriggerObject(0), inside[3]);
  Box("Late", {0, -0.3f, 1.5f}, Vector3(0.1f), 3);
  Frames(2);
  seen.log.clear();
  container->StopChecking();
  // Stopping empties the list within the call and announces each object, the disabled one
  // included.
  EXPECT_THAT(seen.log, ElementsAre("-In3", "-Late"));
  EXPECT_TRUE(capture.Contains(
      "[TriggerObjectsContainer]: OnOnTriggerExit | Owner name = Owner | Collider name = Late",
      engine::LogLevel::Info));
  EXPECT_EQ(container->GetTriggerObjectsCount(), 0);
  Box("WhileStopped", {0.3f, 0.3f, 1.5f}, Vector3(0.1f), 3);
  Frames(2);
  // A collider that enters while checking is stopped is not listed.
  EXPECT_EQ(container->GetTriggerObjectsCount(), 0);
  container->StartChecking();
  EXPECT_TRUE(container->GetIsChecking());
}

TEST_F(TriggerTest, LineOfSightIsBlockedOnlyByWallsThatTheCheckerAccepts) {
  // Triggers are ignored by the sight ray, since it would otherwise run into the zone itself
  // before it reaches a target.
  Start(
      R"({"_colliderChecker": {"_checkLayerMask": true, "_layerMaskTarget": 8}, "_checkIfCanCastToCollider": true,
            "_raycaster": {"_originType": "Transform", "_originTransform": "Owner", "_layerMask": 4294967295,
                           "_queryTriggerInteraction": "Ignore"}})");
  // The walls are at z = 0.8, in front of the zone, which starts at 1, so neither can be listed as
  // an object.
  Box("AcceptedWall", {-0.2f, 0, 0.8f}, {0.3f, 1, 0.05f}, 3);
  Box("RejectedWall", {0.2f, 0, 0.8f}, {0.3f, 1, 0.05f}, 4);
  Frames(1);
  // Behind each wall, seen from the origin along a line that crosses it.
  Box("Hidden", {-0.35f, 0, 1.4f}, Vector3(0.1f), 3);
  // The mirrored line passes through the middle of the other wall at x = 0.2. That wall is on
  // layer 4, fails the checker's mask 8 and so does not block.
  Box("Seen", {0.35f, 0, 1.4f}, Vector3(0.1f), 3);
  Frames(2);
  EXPECT_THAT(seen.log, ElementsAre("+Seen"));
}

TEST_F(TriggerTest, AColliderInTwoTriggersIsListedOnceAndLeavesAtItsFirstExit) {
  // This zone reaches from 1.7 to 2.7 and overlaps the first between 1.7 and 2, where the target
  // starts at 1.85.
  SceneObject* second = Object("Second", {0, 0, 2.2f}, &owner->GetTransform());
  second->AddComponent<BoxCollider>()->SetIsTrigger(true);
  Start("{}");
  BoxCollider* target = Box("Target", {0, 0, 1.85f}, Vector3(0.1f));
  Frames(2);
  EXPECT_THAT(seen.log, ElementsAre("+Target"));
  target->GetTransform().SetPosition({0, 0, 2.5f});  // still inside the second
  Frames(2);
  // At 2.5 the target has left the first zone and not the second. No entries are counted per
  // trigger, so one exit removes it, and staying in the other does not bring it back.
  EXPECT_THAT(seen.log, ElementsAre("+Target", "-Target"));
  EXPECT_EQ(container->GetTriggerObjectsCount(), 0);
}

TEST_F(DetectionTest, ATriggerContainerWithoutARigidbodyNeverChecks) {
  SceneObject* owner = Object("Owner");
  // The trigger is on the owner itself and a box stands right inside it, so the missing rigidbody
  // is what keeps the list empty.
  owner->AddComponent<BoxCollider>()->SetIsTrigger(true);
  auto* container = owner->AddComponent<ColliderTriggerObjectsContainer>();
  Box("Inside", {0, 0, 0}, Vector3(0.1f));
  Frames(2);
  EXPECT_FALSE(container->GetIsChecking());
  EXPECT_EQ(container->GetTriggerObjectsCount(), 0);
}

}  // namespace
}  // namespace core
