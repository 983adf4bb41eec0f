// The tooltips sample (data/samples/tooltips): Example shows five tooltips at its first frame;
// TooltipStage is a tutorial stage that points a tooltip at a button and succeeds when the
// button is pressed; TutorialStarter begins a tutorial once the tutorial system has launched.
#pragma once

#include <string>

#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/component.h"
#include "general/tooltips.h"
#include "general/tutorial.h"

namespace general::tooltips {

/// At its first frame: four tooltips around `firstTarget` (right, above, left, below) and one
/// hanging below `secondTarget` at 85 % of its width, all with the "default" template.
class Example : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Example>& type);

 protected:
  void OnStart() override;

 private:
  engine::Ref<engine::RectTransform> firstTarget;
  engine::Ref<engine::RectTransform> secondTarget;
};

/// Shows `text` on the `orientation` side of the button at `targetPath` (a path from a root of
/// the scene, "Interface/Board/Play") and succeeds when that button is pressed. A missing target
/// or button fails the stage (logged). The tooltip, named "TutorialTooltip", is destroyed when
/// the stage ends.
class TooltipStage : public TutorialStage {
 public:
  void OnInitialized() override;
  void Deinitialize() override;
  static void Describe(engine::TypeBuilder<TooltipStage>& type);

  std::string targetPath;
  std::string text;
  Orientation orientation = Orientation::Above;

 private:
  void Pressed() { Result = StageState::Success; }
  engine::Ref<Tooltip> shown;
  engine::Ref<engine::Button> button;
};

/// Begins the tutorial `tutorialId` once the tutorial system has loaded it; with `onlyOnce` a
/// completed tutorial is not begun again. `completed` mirrors the tutorial's stored flag.
class TutorialStarter : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TutorialStarter>& type);

 protected:
  void OnUpdate() override;

 private:
  std::string tutorialId;
  bool onlyOnce = true;
  bool started = false;
  bool completed = false;
};

}  // namespace general::tooltips
