#include "core/input/ui_navigation_controller.h"

#include "core/values/helpers_and_extensions.h"
#include "engine/base/serde.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/scene_object.h"

namespace core {

void UINavigationController::Describe(engine::TypeBuilder<UINavigationController>& type) {
  using T = UINavigationController;
  type.Base<engine::Component>()
      .Field("_setSelectableOnStart", &T::_setSelectableOnStart)
      .Field("_firstSelectedButton", &T::_firstSelectedButton)
      .Field("IgnoreDisabledOrNotInteractable", &T::IgnoreDisabledOrNotInteractable)
      .Field("SelectableNeedToBeChildOf", &T::SelectableNeedToBeChildOf)
      .Field("Parent", &T::Parent)
      .Field("OnSelectableUpdate", &T::OnSelectableUpdate)
      .Field("OnSelect", &T::OnSelect)
      .Operation("UpdateSelectable", &T::UpdateSelectable)
      .Operation("MoveSelection", static_cast<void (T::*)(engine::Vector2)>(&T::MoveSelection))
      .Operation("Select", &T::Select);
}

void UINavigationController::OnStart() {
  if (_setSelectableOnStart) UpdateSelectable(engine::Ref<engine::Selectable>(_firstSelectedButton.Get()));
}

bool UINavigationController::IsCandidate(engine::Selectable& selectable) const {
  if (IgnoreDisabledOrNotInteractable &&
      !(selectable.GetSceneObject().IsActiveInHierarchy() && selectable.IsInteractable()))
    return false;
  if (SelectableNeedToBeChildOf) {
    engine::Transform* parent = Parent.Get();
    if (!parent || !selectable.GetTransform().IsChildOf(*parent)) return false;
  }
  return true;
}

void UINavigationController::UpdateSelectable(engine::Ref<engine::Selectable> newSelectable) {
  if (!IsActiveAndEnabled()) return;
  _currentSelectable = nullptr;
  if (newSelectable) {
    _currentSelectable = newSelectable;
  } else {
    for (engine::Selectable* candidate : engine::Selectable::AllSelectables())
      if (candidate && IsCandidate(*candidate)) {
        _currentSelectable = candidate;
        break;
      }
  }
  if (_currentSelectable) OnSelectableUpdate.Invoke(_currentSelectable);
}

void UINavigationController::MoveSelection(engine::Vector3 dir) {
  if (!IsActiveAndEnabled() || glm::dot(dir, dir) < 1e-10f) return;
  engine::Selectable* current = _currentSelectable.Get();
  if (!current) return;
  engine::Transform* childOf = SelectableNeedToBeChildOf ? Parent.Get() : nullptr;
  if (engine::Selectable* next =
          HelpersAndExtensions::CustomFindSelectable(current, dir, IgnoreDisabledOrNotInteractable, childOf))
    UpdateSelectable(engine::Ref<engine::Selectable>(next));
}

void UINavigationController::Select() {
  if (!IsActiveAndEnabled()) return;
  engine::Selectable* current = _currentSelectable.Get();
  if (!current) return;
  if (auto* button = dynamic_cast<engine::Button*>(current)) button->OnClick.Invoke();
  OnSelect.Invoke(_currentSelectable);
}

void SetSelectableImageColor::Describe(engine::TypeBuilder<SetSelectableImageColor>& type) {
  using T = SetSelectableImageColor;
  type.Base<engine::Component>()
      .Field("SelectableColor", &T::SelectableColor)
      .Operation("SetColor", &T::SetColor)
      .Operation("UpdateColor", &T::UpdateColor);
}

void SetSelectableImageColor::SetColor(engine::Ref<engine::Selectable> selectable) {
  if (engine::Selectable* previous = _cachedSelectable.Get())
    if (engine::Graphic* graphic = previous->GetTargetGraphic()) graphic->SetColor(_cachedColor);
  _cachedSelectable = selectable;
  engine::Selectable* current = selectable.Get();
  engine::Graphic* graphic = current ? current->GetTargetGraphic() : nullptr;
  if (!graphic) return;
  _cachedColor = graphic->GetColor();
  graphic->SetColor(SelectableColor);
}

void SetSelectableImageColor::UpdateColor() {
  if (engine::Selectable* current = _cachedSelectable.Get())
    if (engine::Graphic* graphic = current->GetTargetGraphic()) graphic->SetColor(SelectableColor);
}

}  // namespace core
