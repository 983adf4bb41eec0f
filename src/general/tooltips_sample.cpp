/*
 * Shows tooltips in three settings: a fixed set round sample elements, a tutorial stage that
 * points at a button, and a component that begins a tutorial. The stage finds its button by path,
 * listens for clicks and owns its tooltip until Deinitialize undoes both. The starter polls each
 * frame until its tutorial can be found, then decides once whether to begin it.
 */
#include "general/tooltips_sample.h"

#include "engine/base/log.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace general::tooltips {

// The pivot names the panel's side, not the target's, so the left edge (0, 0.5) puts the panel on
// the right. The service needs its parent container by now; without it each call logs and returns
// null.
void Example::OnStart() {
  engine::RectTransform* first = firstTarget.Get();
  Tooltips::ShowTooltip("This is a tooltip 1 R.", first, engine::Vector2{0.0f, 0.5f});
  Tooltips::ShowTooltip("This is a tooltip 2 A.", first, engine::Vector2{0.5f, 0.0f});
  Tooltips::ShowTooltip("This is a tooltip 3 L.", first, engine::Vector2{1.0f, 0.5f});
  Tooltips::ShowTooltip("This is a tooltip 4 B.", first, engine::Vector2{0.5f, 1.0f});
  // The point 85 percent along the panel's top edge goes under the target's centre: a panel 200
  // wide reaches 170 to the left and 30 to the right.
  Tooltips::ShowTooltip("This is a tooltip X.", secondTarget.Get(), engine::Vector2{0.85f, 1.0f});
}

void Example::Describe(engine::TypeBuilder<Example>& type) {
  type.Base<engine::Component>()
      .Field("firstTarget", &Example::firstTarget)
      .Note("The element the four tooltips are shown round.")
      .Field("secondTarget", &Example::secondTarget)
      .Note("The element a tooltip hangs below, at 85 percent of its width.");
}

namespace {
// "Interface/Board/Play" looks for "Board/Play" below a root named "Interface". When several roots
// share the name, the search moves on until one of them has the rest of the path.
engine::SceneObject* FindPath(std::string_view path) {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (engine::SceneObject* root : engine::World::Current().AllRoots()) {
    if (root->GetName() != rootName) continue;
    // Must come before the substr below: npos + 1 wraps to 0, which would search for the whole
    // path under the root.
    if (slash == std::string_view::npos) return root;
    if (engine::Transform* found = root->GetTransform().Find(std::string(path.substr(slash + 1))))
      return &found->GetSceneObject();
  }
  return nullptr;
}
}  // namespace

void TooltipStage::OnInitialized() {
  engine::SceneObject* object = FindPath(targetPath);
  engine::Button* pressable = object ? object->GetComponent<engine::Button>() : nullptr;
  if (!pressable) {
    engine::Log::Error("Tutorial stage {}: no button at \"{}\"", GetName(), targetPath);
    Result = StageState::Failure;
    return;
  }
  button = pressable;
  pressable->OnClick.AddListener(engine::Bind(this, &TooltipStage::Pressed));
  // This may return null; the stage then carries on with the click listener alone.
  shown = Tooltips::ShowTooltip(text, object->GetComponent<engine::RectTransform>(), orientation);
  if (Tooltip* tooltip = shown.Get()) tooltip->GetSceneObject().SetName("TutorialTooltip");
}

// The listener is removed with the same object and method it was added with. Either reference may
// already be null if its object is gone, and clearing both makes a second call do nothing.
void TooltipStage::Deinitialize() {
  if (engine::Button* pressable = button.Get())
    pressable->OnClick.RemoveListener(engine::Bind(this, &TooltipStage::Pressed));
  button = nullptr;
  if (Tooltip* tooltip = shown.Get()) engine::World::Current().Destroy(&tooltip->GetSceneObject());
  shown = nullptr;
}

void TooltipStage::Describe(engine::TypeBuilder<TooltipStage>& type) {
  type.Base<TutorialStage>()
      .Field("targetPath", &TooltipStage::targetPath)
      .Note(
          "The button's path from a root of the scene, such as Interface/Board/Play; a missing button fails "
          "the stage.")
      .Field("text", &TooltipStage::text)
      .Note("The tooltip's words.")
      .Field("orientation", &TooltipStage::orientation)
      .Note("The side of the button the tooltip is on.");
}

void TutorialStarter::OnUpdate() {
  TutorialSystemController* controller = TutorialSystemController::Instance();
  TutorialBehavior* tutorial = controller ? controller->FindTutorial(tutorialId) : nullptr;
  if (!tutorial) return;  // the system launches one frame after start-up
  // Refreshed every frame, also after the start, so it follows a completion that happens later.
  completed = tutorial->IsTutorialCompleted();
  if (started) return;
  // Set before the onlyOnce test, so a tutorial skipped as completed is not begun later even if
  // its completion flag is cleared.
  started = true;
  if (onlyOnce && tutorial->IsTutorialCompleted()) return;
  tutorial->Begin();
}

void TutorialStarter::Describe(engine::TypeBuilder<TutorialStarter>& type) {
  type.Base<engine::Component>()
      .Field("tutorialId", &TutorialStarter::tutorialId)
      .Note("The tutorial begun.")
      .Field("onlyOnce", &TutorialStarter::onlyOnce)
      .Note("Does not begin a tutorial already completed.")
      .Field("completed", &TutorialStarter::completed, engine::Runtime)
      .Note("Mirrors the tutorial's stored completion flag.");
}

}  // namespace general::tooltips
