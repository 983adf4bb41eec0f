// UINavigationController: keeps one current interface control, moves it to the best control in a
// direction and presses it on request, for gamepads and keys; it reads no input itself (designer
// wired input events call it). Every operation does nothing while the component is disabled.
//
// SetSelectableImageColor: colours the current control's target graphic and gives the previous
// one its colour back; wired to OnSelectableUpdate.
#pragma once

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/component.h"

namespace core {

class UINavigationController final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<UINavigationController>& type);

  engine::Selectable* GetCurrentSelectable() const { return _currentSelectable.Get(); }
  /// Makes `newSelectable` current, or with none the first candidate among all enabled controls;
  /// raises OnSelectableUpdate when a control became current.
  void UpdateSelectable(engine::Ref<engine::Selectable> newSelectable);
  void MoveSelection(engine::Vector2 dir) { MoveSelection(engine::Vector3(dir, 0)); }
  void MoveSelection(engine::Vector3 dir);
  /// Clicks the current control when it is a button, then raises OnSelect.
  void Select();

  bool _setSelectableOnStart = false;
  engine::Ref<engine::Button> _firstSelectedButton;
  bool IgnoreDisabledOrNotInteractable = false;
  bool SelectableNeedToBeChildOf = false;
  engine::Ref<engine::Transform> Parent;
  engine::Event<engine::Ref<engine::Selectable>> OnSelectableUpdate;
  engine::Event<engine::Ref<engine::Selectable>> OnSelect;

 private:
  void OnStart() override;
  bool IsCandidate(engine::Selectable& selectable) const;

  engine::Ref<engine::Selectable> _currentSelectable;
};

class SetSelectableImageColor final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SetSelectableImageColor>& type);

  void SetColor(engine::Ref<engine::Selectable> selectable);
  void UpdateColor();

  engine::Color SelectableColor{1, 1, 1, 1};

 private:
  engine::Ref<engine::Selectable> _cachedSelectable;
  engine::Color _cachedColor{1, 1, 1, 1};
};

}  // namespace core
