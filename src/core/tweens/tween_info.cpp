/*
 * Prepares a tween description for use: it settles which objects are tweened, records the values
 * they start from and derives the identifier that tweens are stopped by. Initialize leads,
 * branching on the tween's kind and handing transforms and renderers to helpers that write the
 * shared Initial fields. It can then refill the target lists from the owner's children, and it
 * marks the description ready last. The remaining methods read that state: the vector getters
 * choose between a stored vector and a live transform, and DeriveId hashes the first target or a
 * name.
 */
#include "core/tweens/tween_info.h"

#include "engine/base/hash.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tweening/tweens.h"

namespace core {

using engine::Color;
using engine::Tween;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

// The token is made on first use and its content is never read; only its lifetime counts. Copying
// a description gives the copy an empty link, so the copy makes its own token here.
const std::shared_ptr<char>& TweenInfo::Link() {
  if (!_self.token) _self.token = std::make_shared<char>();
  return _self.token;
}

// The transform is read at each call, so the result follows it as it moves. When it is missing the
// stored vector is used, whereas `TargetVector3` gives zero in that case.
Vector3 TweenInfo::FromVector3() const {
  if (_transformFromTarget == TransformTargets::Transform && _fromTransform)
    return _fromTransform->GetPosition();
  return _fromVector3;
}

// Position and rotation are read in world space and scale in local space. A Vector target is
// returned untouched whatever the kind.
Vector3 TweenInfo::TargetVector3() const {
  if (_transformTargetType != TransformTargets::Transform) return _targetVector;
  engine::Transform* source = _targetTransformVector.Get();
  if (!source) return Vector3(0);
  switch (_tweenType) {
    case TweenerTypes::Scale:
      return source->GetLocalScale();
    case TweenerTypes::Rotate:
      return source->GetEulerAngles();
    case TweenerTypes::Move:
      return source->GetPosition();
    default:
      return Vector3(0);
  }
}

// There is one set of Initial fields for the whole description, so with several targets the last
// existing one decides: groups with alphas 0.2 and 0.8 leave `InitialValue` at 0.8.
void TweenInfo::Initialize() {
  if (_useSelfTransform && _owner)
    _transformObjects = {engine::Ref<engine::Transform>(&_owner->GetTransform())};
  // Without capture the Initial fields keep what they held; the Property case below reads its
  // values regardless.
  bool capture = _tweenFromInitial && !_fromCustom;
  switch (_tweenType) {
    case TweenerTypes::Move:
    case TweenerTypes::Rotate:
      // A null entry ends the method here, leaving `_isInitialized` false and the child search
      // undone. The other kinds just skip null entries.
      if (!InitializeTransforms()) return;
      break;
    case TweenerTypes::Scale:
      for (const auto& entry : _transformObjects)
        if (entry && capture) InitialVector3 = entry->GetLocalScale();
      break;
    case TweenerTypes::Fade:
      if (_fadeObjectType == FadeObjects::Renderer) CaptureRenderers(_fadeRendererObjects);
      for (const auto& group : _fadeCanvasGroupObjects)
        if (group && capture && _fadeObjectType == FadeObjects::CanvasGroup) InitialValue = group->GetAlpha();
      break;
    case TweenerTypes::ColorChange:
      if (_colorChangeObjectType == ColorChangeObjects::Renderer)
        CaptureRenderers(_colorChangeRendererObjects);
      for (const auto& graphic : _colorChangeGraphicObjects)
        if (graphic && capture && _colorChangeObjectType == ColorChangeObjects::UIGraphic)
          InitialColor = graphic->GetColor();
      break;
    case TweenerTypes::MaterialOffset:
      if (_materialOffsetObjectType == MaterialOffsetObjects::Renderer)
        CaptureRenderers(_materialOffsetRendererObjects);
      // An image's offset is its own already, so there is no material to copy first.
      for (const auto& graphic : _materialOffsetGraphicObjects)
        if (auto* image = dynamic_cast<engine::Image*>(graphic.Get());
            image && capture && _materialOffsetObjectType == MaterialOffsetObjects::UIGraphic)
          InitialVector2 = image->GetTextureOffset();
      break;
    case TweenerTypes::FillAmount:
      for (const auto& image : _fillAmountImages)
        if (image && capture) InitialValue = image->GetFillAmount();
      break;
    case TweenerTypes::Property:
      for (engine::PropertyReceiver& receiver : _propertyReceivers) {
        // The receiver has to look up its property on the owner before `IsFound` is asked; one
        // that finds nothing leaves the Initial fields alone.
        receiver.Initialize(_owner.Get());
        if (!receiver.IsFound()) continue;
        InitialValue = receiver.GetFloatValue();
        InitialVector2 = receiver.GetVector2Value();
        InitialVector3 = receiver.GetVector3Value();
        InitialColor = receiver.GetColorValue();
      }
      break;
  }
  if (_findSelectedComponentsInChildren) GetSelectedComponentsInChildren();
  _isInitialized = true;
}

// Returns false at the first null entry, though entries before it may already have been captured.
// An empty list counts as success.
bool TweenInfo::InitializeTransforms() {
  bool capture = _tweenFromInitial && !_fromCustom;
  bool move = _tweenType == TweenerTypes::Move;
  for (const auto& entry : _transformObjects) {
    if (!entry) return false;
    // A rectangle wins over a rigidbody when both flags are set, but only for moves; a rotation
    // goes on to the body or the transform.
    if (move && _isRectTransform) {
      _rectTransform = entry->GetSceneObject().GetComponent<engine::RectTransform>();
      // The anchored position has two components, so z is filled with 0: (120, -40) is stored as
      // (120, -40, 0).
      if (capture && _rectTransform) InitialVector3 = Vector3(_rectTransform->GetAnchoredPosition(), 0);
    } else if (_isRigidbody) {
      // The body is looked up even when nothing is captured, since `GetRigidbody` and the debug
      // text use it. The member holds one body, that of the last entry.
      _rigidbody = entry->GetSceneObject().GetComponent<engine::Rigidbody>();
      if (capture && _rigidbody)
        InitialVector3 =
            move ? _rigidbody->GetPosition() : engine::math::EulerAngles(_rigidbody->GetRotation());
    } else if (capture) {
      if (move)
        InitialVector3 = _tweenInLocalSpace ? entry->GetLocalPosition() : entry->GetPosition();
      else
        InitialVector3 = _tweenInLocalSpace ? entry->GetLocalEulerAngles() : entry->GetEulerAngles();
    }
  }
  return true;
}

// One pass fills the alpha, colour and offset, so fades, colour changes and offset tweens can
// share it. It tests the capture flags itself because its callers do not.
void TweenInfo::CaptureRenderers(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers) {
  if (!_tweenFromInitial || _fromCustom) return;
  for (const auto& renderer : renderers) {
    engine::Material* material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material) continue;
    InitialValue = material->GetColor().a;
    InitialColor = material->GetColor();
    InitialVector2 = material->GetOffset();
  }
}

// Replaces the one list that matches the kind and object type, so a search that finds nothing
// leaves that list empty. Transform and property tweens have no list here and keep theirs.
void TweenInfo::GetSelectedComponentsInChildren() {
  engine::SceneObject* owner = _owner.Get();
  if (!owner) return;
  auto renderers = [&] {
    std::vector<engine::Ref<engine::MeshRenderer>> found;
    std::vector<engine::MeshRenderer*> all;
    owner->GetComponentsInChildren<engine::MeshRenderer>(all, true);
    for (engine::MeshRenderer* renderer : all) found.emplace_back(renderer);
    return found;
  };
  // The component type is deduced from the list passed in, so the search always matches what the
  // list holds.
  auto all = [owner]<class C>(std::vector<engine::Ref<C>>& list) {
    std::vector<C*> found;
    owner->GetComponentsInChildren<C>(found, true);
    list.assign(found.begin(), found.end());
  };
  if (_tweenType == TweenerTypes::Fade && _fadeObjectType == FadeObjects::CanvasGroup)
    all(_fadeCanvasGroupObjects);
  if (_tweenType == TweenerTypes::ColorChange && _colorChangeObjectType == ColorChangeObjects::UIGraphic)
    all(_colorChangeGraphicObjects);
  if (_tweenType == TweenerTypes::FillAmount) all(_fillAmountImages);
  if (_tweenType == TweenerTypes::Fade && _fadeObjectType == FadeObjects::Renderer)
    _fadeRendererObjects = renderers();
  if (_tweenType == TweenerTypes::ColorChange && _colorChangeObjectType == ColorChangeObjects::Renderer)
    _colorChangeRendererObjects = renderers();
  if (_tweenType == TweenerTypes::MaterialOffset &&
      _materialOffsetObjectType == MaterialOffsetObjects::Renderer)
    _materialOffsetRendererObjects = renderers();
  if (_tweenType == TweenerTypes::MaterialOffset &&
      _materialOffsetObjectType == MaterialOffsetObjects::UIGraphic)
    all(_materialOffsetGraphicObjects);
}

// The test keeps interface lists from being refilled, which the call would otherwise do for their
// kinds.
void TweenInfo::GetMeshRenderersInChildren() {
  bool fade = _tweenType == TweenerTypes::Fade && _fadeObjectType == FadeObjects::Renderer;
  bool color =
      _tweenType == TweenerTypes::ColorChange && _colorChangeObjectType == ColorChangeObjects::Renderer;
  if (fade || color) GetSelectedComponentsInChildren();
}

// Reads the lists as they stand, so Initialize should come first: `_useSelfTransform` and the
// child search can change which target is in front.
std::optional<int32_t> TweenInfo::DeriveId() const {
  // This flag takes precedence: while it is set, `_tweenId` is not consulted, even when no target
  // is found.
  if (_objectAndTweenTypeBasedId) {
    const engine::Object* first = nullptr;
    switch (_tweenType) {
      case TweenerTypes::Move:
      case TweenerTypes::Rotate:
      case TweenerTypes::Scale:
        if (!_transformObjects.empty()) first = _transformObjects.front().Get();
        break;
      case TweenerTypes::Fade:
        if (_fadeObjectType == FadeObjects::CanvasGroup && !_fadeCanvasGroupObjects.empty())
          first = _fadeCanvasGroupObjects.front().Get();
        if (_fadeObjectType == FadeObjects::Renderer && !_fadeRendererObjects.empty())
          first = _fadeRendererObjects.front().Get();
        break;
      case TweenerTypes::ColorChange:
        if (_colorChangeObjectType == ColorChangeObjects::Renderer && !_colorChangeRendererObjects.empty())
          first = _colorChangeRendererObjects.front().Get();
        if (_colorChangeObjectType == ColorChangeObjects::UIGraphic && !_colorChangeGraphicObjects.empty())
          first = _colorChangeGraphicObjects.front().Get();
        break;
      case TweenerTypes::MaterialOffset:
        if (_materialOffsetObjectType == MaterialOffsetObjects::Renderer &&
            !_materialOffsetRendererObjects.empty())
          first = _materialOffsetRendererObjects.front().Get();
        if (_materialOffsetObjectType == MaterialOffsetObjects::UIGraphic &&
            !_materialOffsetGraphicObjects.empty())
          first = _materialOffsetGraphicObjects.front().Get();
        break;
      case TweenerTypes::FillAmount:
        if (!_fillAmountImages.empty()) first = _fillAmountImages.front().Get();
        break;
      case TweenerTypes::Property:
        if (!_propertyReceivers.empty() && _propertyReceivers.front().IsFound())
          first = _propertyReceivers.front().GetTarget();
        break;
    }
    // Zero is still an identifier, unlike the nullopt below, which means the tween has none.
    if (!first) return 0;
    // The number and the kind are joined before hashing, so instance 42 gives different text for a
    // fade and a move, while two descriptions of one kind on one first target get equal
    // identifiers.
    return engine::StableHash(fmt::format("{}{}", first->GetInstanceID(), engine::EnumToString(_tweenType)));
  }
  if (!_tweenId.empty()) return engine::StableHash(_tweenId);
  return std::nullopt;
}

}  // namespace core
