// The pointer's presses, drags and releases, handed to the controls under it.
#include <glm/geometric.hpp>

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

// A press becomes a scroll once the finger has moved this far (pixels).
constexpr float kDragThreshold = 10;

// The cast goes sideways from Component to the handler interface, so it gives null for a component
// that takes no pointer input.
IPointerHandler* HandlerOf(Component* component) {
  return component ? dynamic_cast<IPointerHandler*>(component) : nullptr;
}

// The nearest handler that follows drags, from `from` upward.
Component* DragTargetFrom(Transform* from) {
  for (Transform* t = from; t; t = t->GetParent()) {
    std::vector<Component*> components;
    t->GetSceneObject().GetComponents<Component>(components);
    // A handler that refuses the pointer or ignores drags is passed over and the climb goes on, so
    // a drag begun on a button can reach a scrolling parent.
    for (Component* c : components)
      if (IPointerHandler* h = HandlerOf(c);
          h && c->IsActiveAndEnabled() && h->FollowsDrags() && h->AcceptsPointer())
        return c;
  }
  return nullptr;
}

}  // namespace

// Only the topmost hit counts: if neither it nor a parent has a handler, the result is null even
// when a control lies beneath. `owner` is set only along with a non-null result.
IPointerHandler* CanvasSystem::HandlerAt(const std::vector<RaycastResult>& hits, Component** owner) {
  *owner = nullptr;
  if (hits.empty() || !hits.front().object) return nullptr;
  for (Transform* t = &hits.front().object->GetTransform(); t; t = t->GetParent()) {
    std::vector<Component*> components;
    t->GetSceneObject().GetComponents<Component>(components);
    for (Component* c : components) {
      IPointerHandler* handler = HandlerOf(c);
      if (!handler || !c->IsActiveAndEnabled()) continue;
      if (!handler->AcceptsPointer()) return nullptr;  // a disabled control swallows the press
      *owner = c;
      return handler;
    }
  }
  return nullptr;
}

void CanvasSystem::HandlePointer(Vector2 position, bool down, bool held, bool up) {
  Component* owner = nullptr;
  std::vector<RaycastResult> hits = RaycastAll(position);
  IPointerHandler* under = HandlerAt(hits, &owner);
  Component* underOwner = owner;

  if (down) {
    _pressed = Ref<Component>(underOwner);
    _dragTarget =
        Ref<Component>(hits.empty() ? nullptr : DragTargetFrom(&hits.front().object->GetTransform()));
    // Resetting both points keeps the first held frame's delta from including movement made before
    // the press.
    _pressPosition = _lastPosition = position;
    _dragging = false;
    if (under) under->OnPointerDown(position);
  } else if (held) {
    Vector2 delta = position - _lastPosition;
    IPointerHandler* pressed = HandlerOf(_pressed.Get());
    IPointerHandler* drag = HandlerOf(_dragTarget.Get());
    // A pressed control that follows drags itself gets them from the first movement, without the
    // threshold, and keeps `_dragging` false, so no parent can take over.
    if (pressed && pressed->FollowsDrags()) {
      if (delta != Vector2(0, 0)) pressed->OnPointerDrag(position, delta);
    } else if (drag && !_dragging && glm::length(position - _pressPosition) > kDragThreshold) {
      // Cancelling and forgetting the pressed control keeps the later release from reaching it.
      if (pressed) pressed->OnPointerCancel();
      _pressed = {};
      _dragging = true;
      // The new target has not seen the press, so it is given the starting point and then the
      // whole distance: pressed at (100, 100) and now at (100, 112), 12 exceeds 10 and the first
      // delta is (0, 12).
      drag->OnPointerDown(_pressPosition);
      drag->OnPointerDrag(position, position - _pressPosition);
    } else if (drag && _dragging && delta != Vector2(0, 0)) {
      drag->OnPointerDrag(position, delta);
    }
  }
  if (up) {
    // At most one of the two gets the release, since starting a drag empties `_pressed`. A press
    // and release in the same call also work, as this follows the press branch.
    if (IPointerHandler* drag = HandlerOf(_dragTarget.Get()); drag && _dragging)
      drag->OnPointerUp(position, true);
    if (IPointerHandler* pressed = HandlerOf(_pressed.Get()))
      pressed->OnPointerUp(position, underOwner && underOwner == _pressed.Get());
    _pressed = {};
    _dragTarget = {};
    _dragging = false;
  }

  // Hover: what is under a free pointer looks highlighted.
  Component* hovered = held && !down ? nullptr : underOwner;
  // While held after the press frame `hovered` is null, so the highlight goes out until the
  // pointer is free.
  if (hovered != _hovered.Get()) {
    if (auto* old = dynamic_cast<Selectable*>(_hovered.Get())) old->SetHighlighted(false);
    if (auto* now = dynamic_cast<Selectable*>(hovered)) now->SetHighlighted(true);
    _hovered = Ref<Component>(hovered);
  }
  _lastPosition = position;
}

}  // namespace engine
