// The description's fields, and its debug lines.
#include "core/tweens/tween_info.h"
#include "engine/base/log.h"
#include "engine/base/serde.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace core {

void TweenInfo::Describe(engine::TypeBuilder<TweenInfo>& type) {
  using T = TweenInfo;
  type.Field("_tweenName", &T::_tweenName)
      .Field("_owner", &T::_owner)
      .Field("_tweenType", &T::_tweenType)
      .Field("_updateType", &T::_updateType)
      .Field("_easeType", &T::_easeType)
      .Field("_tweenInLocalSpace", &T::_tweenInLocalSpace)
      .Field("_isRelative", &T::_isRelative)
      .Field("_isSpeedBased", &T::_isSpeedBased)
      .Field("_transformObjects", &T::_transformObjects)
      .Field("_useSelfTransform", &T::_useSelfTransform)
      .Field("_isRectTransform", &T::_isRectTransform)
      .Field("_isRigidbody", &T::_isRigidbody)
      .Field("_fadeObjectType", &T::_fadeObjectType)
      .Field("_fadeCanvasGroupObjects", &T::_fadeCanvasGroupObjects)
      .Field("_fadeRendererObjects", &T::_fadeRendererObjects)
      .Field("_colorChangeObjectType", &T::_colorChangeObjectType)
      .Field("_colorChangeRendererObjects", &T::_colorChangeRendererObjects)
      .Field("_colorChangeGraphicObjects", &T::_colorChangeGraphicObjects)
      .Field("_fillAmountImages", &T::_fillAmountImages)
      .Field("_materialOffsetObjectType", &T::_materialOffsetObjectType)
      .Field("_materialOffsetRendererObjects", &T::_materialOffsetRendererObjects)
      .Field("_materialOffsetGraphicObjects", &T::_materialOffsetGraphicObjects)
      .Field("_propertyReceivers", &T::_propertyReceivers)
      .Field("_findSelectedComponentsInChildren", &T::_findSelectedComponentsInChildren)
      .Field("_tweenFromInitial", &T::_tweenFromInitial)
      .Field("_fromCustom", &T::_fromCustom)
      .Field("_transformFromTarget", &T::_transformFromTarget)
      .Field("_fromValue", &T::_fromValue)
      .Field("_fromVector2", &T::_fromVector2)
      .Field("_fromVector3", &T::_fromVector3)
      .Field("_fromTransform", &T::_fromTransform)
      .Field("_fromColor", &T::_fromColor)
      .Field("_targetValue", &T::_targetValue)
      .Field("_targetVector2", &T::_targetVector2)
      .Field("_transformTargetType", &T::_transformTargetType)
      .Field("_targetVector", &T::_targetVector)
      .Field("_targetTransformVector", &T::_targetTransformVector)
      .Field("_targetColor", &T::_targetColor)
      .Field("_time", &T::_time)
      .Field("_ignoreTimescale", &T::_ignoreTimescale)
      .Field("_startDelay", &T::_startDelay)
      .Field("_loops", &T::_loops)
      .Field("_loopType", &T::_loopType)
      .Field("_objectAndTweenTypeBasedId", &T::_objectAndTweenTypeBasedId)
      .Field("_tweenId", &T::_tweenId)
      .Field("_killWithSameId", &T::_killWithSameId)
      .Field("_killWithComplete", &T::_killWithComplete)
      .Field("_onStart", &T::_onStart)
      .Field("_onUpdate", &T::_onUpdate)
      .Field("_onComplete", &T::_onComplete)
      .Field("_onCertainPercent", &T::_onCertainPercent)
      .Field("_showOnStartDebugInfo", &T::_showOnStartDebugInfo)
      .Field("_showOnUpdateDebugInfo", &T::_showOnUpdateDebugInfo)
      .Field("_showOnCompleteDebugInfo", &T::_showOnCompleteDebugInfo)
      .Field("_showOnCertainPercentDebugInfo", &T::_showOnCertainPercentDebugInfo);
}

namespace {
std::string Text(float v) {
  return fmt::format("{}", v);
}
std::string Text(engine::Vector2 v) {
  return fmt::format("({}, {})", v.x, v.y);
}
std::string Text(engine::Vector3 v) {
  return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}
std::string Text(engine::Color c) {
  return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a);
}
}  // namespace

std::string TweenInfo::CurrentText() const {
  auto firstMaterial = [](const std::vector<engine::Ref<engine::MeshRenderer>>& list) -> engine::Material* {
    return !list.empty() && list.front() ? list.front()->GetMaterial() : nullptr;
  };
  engine::Transform* first = _transformObjects.empty() ? nullptr : _transformObjects.front().Get();
  engine::Rigidbody* body = _isRigidbody ? _rigidbody.Get() : nullptr;
  switch (_tweenType) {
    case TweenerTypes::Move:
      if (_isRectTransform) return _rectTransform ? Text(_rectTransform->GetAnchoredPosition()) : "";
      if (body) return Text(body->GetPosition());
      return first ? Text(_tweenInLocalSpace ? first->GetLocalPosition() : first->GetPosition()) : "";
    case TweenerTypes::Rotate:
      if (body) return Text(engine::math::EulerAngles(body->GetRotation()));
      return first ? Text(_tweenInLocalSpace ? first->GetLocalEulerAngles() : first->GetEulerAngles()) : "";
    case TweenerTypes::Scale:
      return first ? Text(first->GetLocalScale()) : "";
    case TweenerTypes::Fade:
      if (_fadeObjectType == FadeObjects::CanvasGroup)
        return !_fadeCanvasGroupObjects.empty() && _fadeCanvasGroupObjects.front()
                   ? Text(_fadeCanvasGroupObjects.front()->GetAlpha())
                   : "";
      if (auto* m = firstMaterial(_fadeRendererObjects)) return Text(m->GetColor().a);
      return "";
    case TweenerTypes::ColorChange:
      if (_colorChangeObjectType == ColorChangeObjects::UIGraphic)
        return !_colorChangeGraphicObjects.empty() && _colorChangeGraphicObjects.front()
                   ? Text(_colorChangeGraphicObjects.front()->GetColor())
                   : "";
      if (auto* m = firstMaterial(_colorChangeRendererObjects)) return Text(m->GetColor());
      return "";
    case TweenerTypes::FillAmount:
      return !_fillAmountImages.empty() && _fillAmountImages.front()
                 ? Text(_fillAmountImages.front()->GetFillAmount())
                 : "";
    case TweenerTypes::MaterialOffset:
      if (_materialOffsetObjectType == MaterialOffsetObjects::UIGraphic) {
        auto* image = _materialOffsetGraphicObjects.empty()
                          ? nullptr
                          : dynamic_cast<engine::Image*>(_materialOffsetGraphicObjects.front().Get());
        return image ? Text(image->GetTextureOffset()) : "";
      }
      if (auto* m = firstMaterial(_materialOffsetRendererObjects)) return Text(m->GetOffset());
      return "";
    case TweenerTypes::Property:
      return _propertyReceivers.empty() ? "" : Text(_propertyReceivers.front().GetLevel());
    default:
      return "";
  }
}

std::string TweenInfo::TargetText() const {
  switch (_tweenType) {
    case TweenerTypes::Move:
    case TweenerTypes::Rotate:
    case TweenerTypes::Scale:
      return Text(TargetVector3());
    case TweenerTypes::ColorChange:
      return Text(_targetColor);
    case TweenerTypes::MaterialOffset:
      return Text(_targetVector2);
    default:
      return Text(_targetValue);
  }
}

void TweenInfo::DebugLine(const std::string& prefix) const {
  if (!_tween.IsPlaying()) return;
  std::optional<int32_t> id = _tween.GetId();
  engine::Log::Info(
      "[Tweener]: {} Owner = {} | Tween name = {} | Tween ID = {} | Tween current target = {} | Tween "
      "current value = "
      "{} | Tween time position = {} | Tween duration = {} | Tween elapsed = {} | Tween elapsed directional "
      "percentage = {}",
      prefix, _owner ? _owner->GetName() : std::string("no owner"), _tweenName,
      id ? fmt::format("{}", *id) : "", TargetText(), CurrentText(), _tween.GetPosition(),
      _tween.GetDuration(true), _tween.GetElapsed(true), _tween.ElapsedDirectionalPercentage());
}

}  // namespace core
