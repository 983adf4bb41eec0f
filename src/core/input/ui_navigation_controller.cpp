/*
 * Moves a single "current" mark among selectable controls and recolours whichever control is
 * marked. Start-up, directional moves and outside calls end in UpdateSelectable, which replaces
 * the current control and announces the new one; Select acts on whatever is current at that
 * moment. The colour component keeps its own reference to the marked control together with the
 * colour that control had before, so that each SetColor can undo the previous one.
 */
#include "core/input/ui_navigation_controller.h"

#include "core/values/helpers_and_extensions.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/scene_object.h"

namespace core {

// MoveSelection has a Vector2 and a Vector3 form, so the cast is needed to say which one is
// offered as an operation.
void UINavigationController::Describe(engine::TypeBuilder<UINavigationController>& type) {
  using T = UINavigationController;
  type.Base<engine::Component>()
      .Field("_setSelectableOnStart", &T::_setSelectableOnStart)
      .Note(
          "Makes `_firstSelectedButton` (or the first candidate) the current control when the object starts.")
      .Field("_firstSelectedButton", &T::_firstSelectedButton)
      .Note("The control current at start; none: the first candidate control.")
      .Field("IgnoreDisabledOrNotInteractable", &T::IgnoreDisabledOrNotInteractable)
      .Note("Passes over controls that are hidden or not interactable.")
      .Field("SelectableNeedToBeChildOf", &T::SelectableNeedToBeChildOf)
      .Note("Passes over controls that are not under `Parent`.")
      .Field("Parent", &T::Parent)
      .Note(
          "The transform whose controls navigation keeps to, with `SelectableNeedToBeChildOf`; none passes "
          "no control.")
      .Field("OnSelectableUpdate", &T::OnSelectableUpdate)
      .Note("Raised with the control that becomes current.")
      .Field("OnSelect", &T::OnSelect)
      .Note("Raised with the current control when it is chosen (after a button's click).")
      .Operation("UpdateSelectable", &T::UpdateSelectable)
      .Note(
          "Makes the control given current, or the first candidate when none is given; nothing while "
          "disabled.")
      .Operation("MoveSelection", static_cast<void (T::*)(engine::Vector2)>(&T::MoveSelection))
      .Note(
          "Moves to the nearest candidate control in the screen direction given; a zero direction does "
          "nothing.")
      .Operation("Select", &T::Select)
      .Note("Clicks the current control, when it is a button, and raises `OnSelect`.");
}

void UINavigationController::OnStart() {
  // An empty button turns into an empty reference, which sends UpdateSelectable into its search
  // for the first candidate.
  if (_setSelectableOnStart) UpdateSelectable(engine::Ref<engine::Selectable>(_firstSelectedButton.Get()));
}

// The two filters are independent; with both flags off every control passes.
bool UINavigationController::IsCandidate(engine::Selectable& selectable) const {
  if (IgnoreDisabledOrNotInteractable &&
      !(selectable.GetSceneObject().IsActiveInHierarchy() && selectable.IsInteractable()))
    return false;
  if (SelectableNeedToBeChildOf) {
    engine::Transform* parent = Parent.Get();
    // With the filter on and no Parent set, no control passes, so a search leaves nothing current.
    if (!parent || !selectable.GetTransform().IsChildOf(*parent)) return false;
  }
  return true;
}

void UINavigationController::UpdateSelectable(engine::Ref<engine::Selectable> newSelectable) {
  if (!IsActiveAndEnabled()) return;
  // Cleared before the search: when no candidate passes, the old control does not stay current and
  // no event is raised.
  _currentSelectable = nullptr;
  if (newSelectable) {
    // A control passed in is taken as it is; the IsCandidate filters apply only to the search
    // below.
    _currentSelectable = newSelectable;
  } else {
    for (engine::Selectable* candidate : engine::Selectable::AllSelectables())
      if (candidate && IsCandidate(*candidate)) {
        _currentSelectable = candidate;
        break;
      }
  }
  // There is no comparison with the former control, so making the same one current again raises
  // the event again.
  if (_currentSelectable) OnSelectableUpdate.Invoke(_currentSelectable);
}

void UINavigationController::MoveSelection(engine::Vector3 dir) {
  // The dot product is the squared length, so the limit of 1e-10 means a length of 0.00001. A
  // direction of (0.001, 0, 0) gives 1e-6 and still moves.
  if (!IsActiveAndEnabled() || glm::dot(dir, dir) < 1e-10f) return;
  engine::Selectable* current = _currentSelectable.Get();
  if (!current) return;
  engine::Transform* childOf = SelectableNeedToBeChildOf ? Parent.Get() : nullptr;
  // When no neighbour is found the current control stays and no event is raised.
  if (engine::Selectable* next =
          HelpersAndExtensions::CustomFindSelectable(current, dir, IgnoreDisabledOrNotInteractable, childOf))
    UpdateSelectable(engine::Ref<engine::Selectable>(next));
}

void UINavigationController::Select() {
  if (!IsActiveAndEnabled()) return;
  engine::Selectable* current = _currentSelectable.Get();
  if (!current) return;
  if (auto* button = dynamic_cast<engine::Button*>(current)) button->OnClick.Invoke();
  // Read again after the click: if a click listener has changed the current control, OnSelect
  // carries the new one. Controls that are not buttons get here too, without a click.
  OnSelect.Invoke(_currentSelectable);
}

void SetSelectableImageColor::Describe(engine::TypeBuilder<SetSelectableImageColor>& type) {
  using T = SetSelectableImageColor;
  type.Base<engine::Component>()
      .Field("SelectableColor", &T::SelectableColor)
      .Note("The colour the marked control's target graphic takes.")
      .Operation("SetColor", &T::SetColor)
      .Note("Gives the previous control its colour back and the control given `SelectableColor`.")
      .Operation("UpdateColor", &T::UpdateColor)
      .Note("Gives the marked control `SelectableColor` again.");
}

// The old colour is put back before the new one is read, which matters when the same control is
// passed twice. With a white graphic and a red SelectableColor, the second call restores white,
// caches white and paints red; in the other order red would be cached and white lost. An empty
// argument just removes the mark.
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

// Leaves _cachedColor alone, so the next SetColor still restores the colour from before the
// marking. Call it after changing SelectableColor while a control is marked.
void SetSelectableImageColor::UpdateColor() {
  if (engine::Selectable* current = _cachedSelectable.Get())
    if (engine::Graphic* graphic = current->GetTargetGraphic()) graphic->SetColor(SelectableColor);
}

}  // namespace core
