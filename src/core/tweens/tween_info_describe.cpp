// The description's fields, and its debug lines.
#include "core/tweens/tween_info.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace core {

// Covers the settings that data can supply. The Initial values, the ready flag, the made tweens,
// the found body and rectangle and the callback link are left out because they are run-time state,
// filled while the description is used. The strings repeat the member names, so renaming a member
// means changing its string as well, and with it the name under which the field is known.
void TweenInfo::Describe(engine::TypeBuilder<TweenInfo>& type) {
  using T = TweenInfo;
  // Several fields change meaning with others. With `_isSpeedBased`, a `_time` of 90 turns an
  // object through 180 degrees in 2 seconds; without it the same turn takes 90 seconds. The object
  // type fields matter only for their own kind, so a filled renderer list has no effect on a fade
  // set to interface groups.
  type.Field("_tweenName", &T::_tweenName)
      .Note("A label for the tween, shown in its log lines.")
      .Field("_owner", &T::_owner)
      .Note(
          "The object the tween belongs to: its transform with `_useSelfTransform`, the root searched with "
          "`_findSelectedComponentsInChildren`, and where property receivers look.")
      .Field("_tweenType", &T::_tweenType)
      .Note(
          "What the tween changes: position, rotation, scale, opacity, colour, an image's fill, a material's "
          "or image's texture offset, or properties.")
      .Field("_updateType", &T::_updateType)
      .Note(
          "When the tween moves: each frame, after the frame's late updates, in each physics step, or only "
          "when stepped by hand.")
      .Field("_easeType", &T::_easeType)
      .Note("The curve the tween follows from start to end.")
      .Field("_tweenInLocalSpace", &T::_tweenInLocalSpace)
      .Note(
          "Moves and rotates in the parent's space; a rectangle's or a body's end point is then given in its "
          "own space.")
      .Field("_isRelative", &T::_isRelative)
      .Note("The target is an offset from the start value rather than a value of its own.")
      .Field("_isSpeedBased", &T::_isSpeedBased)
      .Note("Reads `_time` as a speed, in units (degrees for rotations) a second, rather than a duration.")
      .Field("_transformObjects", &T::_transformObjects)
      .Note("The transforms moved, rotated or scaled, one tween each.")
      .Field("_useSelfTransform", &T::_useSelfTransform)
      .Note("Tweens the owner's transform in place of `_transformObjects`.")
      .Field("_isRectTransform", &T::_isRectTransform)
      .Note("Moves the interface rectangles of the transforms by their anchored position.")
      .Field("_isRigidbody", &T::_isRigidbody)
      .Note("Moves or rotates the rigidbodies on the transforms' objects through the physics.")
      .Field("_fadeObjectType", &T::_fadeObjectType)
      .Note("What a fade changes: interface groups' opacity or the renderers' material alpha.")
      .Field("_fadeCanvasGroupObjects", &T::_fadeCanvasGroupObjects)
      .Note("The interface groups faded, from 0 (clear) to 1 (opaque).")
      .Field("_fadeRendererObjects", &T::_fadeRendererObjects)
      .Note("The mesh renderers whose own material's alpha is faded.")
      .Field("_colorChangeObjectType", &T::_colorChangeObjectType)
      .Note("What a colour change changes: the renderers' material colour or interface graphics' colour.")
      .Field("_colorChangeRendererObjects", &T::_colorChangeRendererObjects)
      .Note("The mesh renderers whose own material's colour changes.")
      .Field("_colorChangeGraphicObjects", &T::_colorChangeGraphicObjects)
      .Note("The interface graphics whose colour changes.")
      .Field("_fillAmountImages", &T::_fillAmountImages)
      .Note("The images whose fill changes, from 0 (empty) to 1 (full).")
      .Field("_materialOffsetObjectType", &T::_materialOffsetObjectType)
      .Note(
          "What an offset tween changes: the renderers' material texture offset or interface images' texture "
          "offset.")
      .Field("_materialOffsetRendererObjects", &T::_materialOffsetRendererObjects)
      .Note("The mesh renderers whose own material's texture offset changes.")
      .Field("_materialOffsetGraphicObjects", &T::_materialOffsetGraphicObjects)
      .Note("The interface images whose texture offset changes; other graphics get no tween.")
      .Field("_propertyReceivers", &T::_propertyReceivers)
      .Note("The properties tweened, each from its start value (level 0) to its target (level 1).")
      .Field("_findSelectedComponentsInChildren", &T::_findSelectedComponentsInChildren)
      .Note(
          "Fills the list of the tween's kind with every matching component under the owner, hidden ones "
          "too, replacing what data listed.")
      .Field("_tweenFromInitial", &T::_tweenFromInitial)
      .Note(
          "Starts every tween from the value the target had when the description was first used, rather than "
          "from where it is now.")
      .Field("_fromCustom", &T::_fromCustom)
      .Note(
          "Starts from the `_from…` value of the kind, rather than from where the target is; ignored with "
          "`_tweenFromInitial`.")
      .Field("_transformFromTarget", &T::_transformFromTarget)
      .Note("Whether a custom start position is `_fromVector3` or `_fromTransform`'s position.")
      .Field("_fromValue", &T::_fromValue)
      .Note("The custom start opacity, fill or property number.")
      .Field("_fromVector2", &T::_fromVector2)
      .Note("The custom start texture offset or property pair.")
      .Field("_fromVector3", &T::_fromVector3)
      .Note("The custom start position (metres), rotation (degrees) or scale.")
      .Field("_fromTransform", &T::_fromTransform)
      .Note("The transform whose position is the custom start, for the Transform kind.")
      .Field("_fromColor", &T::_fromColor)
      .Note("The custom start colour.")
      .Field("_targetValue", &T::_targetValue)
      .Note("The end opacity, fill or property number.")
      .Field("_targetVector2", &T::_targetVector2)
      .Note("The end texture offset or property pair.")
      .Field("_transformTargetType", &T::_transformTargetType)
      .Note(
          "Whether the end is `_targetVector` or taken from `_targetTransformVector` (its position, rotation "
          "or scale, by kind).")
      .Field("_targetVector", &T::_targetVector)
      .Note("The end position (metres), rotation (degrees) or scale.")
      .Field("_targetTransformVector", &T::_targetTransformVector)
      .Note(
          "The transform whose position, rotation or scale is the end, for the Transform kind; none: the "
          "origin.")
      .Field("_targetColor", &T::_targetColor)
      .Note("The end colour.")
      .Field("_time", &T::_time)
      .Note(
          "How long the tween takes, in seconds (a speed with `_isSpeedBased`); the tween's events carry it.")
      .Field("_ignoreTimescale", &T::_ignoreTimescale)
      .Note("Runs on real time, unaffected by slow motion or pause.")
      .Field("_startDelay", &T::_startDelay)
      .Note("The wait before the tween moves, in seconds.")
      .Field("_loops", &T::_loops)
      .Note("How many times the tween plays; 0 or 1 plays once, -1 plays for ever (and never completes).")
      .Field("_loopType", &T::_loopType)
      .Note(
          "How a new loop starts: again from the start, back the other way, or on from where the last one "
          "ended.")
      .Field("_objectAndTweenTypeBasedId", &T::_objectAndTweenTypeBasedId)
      .Note(
          "Gives the tween an identifier made of its first target and its kind, so that tweens of one kind "
          "on one target replace each other.")
      .Field("_tweenId", &T::_tweenId)
      .Note(
          "A name that gives the tween its identifier, when it is not made from the target; empty: no "
          "identifier.")
      .Field("_killWithSameId", &T::_killWithSameId)
      .Note("Stops a running tween with the same identifier before this one starts.")
      .Field("_killWithComplete", &T::_killWithComplete)
      .Note("A tween stopped for having the same identifier first jumps to its end and completes.")
      .Field("_onStart", &T::_onStart)
      .Note("Raised with `_time` when the tween is made.")
      .Field("_onUpdate", &T::_onUpdate)
      .Note("Raised with `_time` each time the tween moves.")
      .Field("_onComplete", &T::_onComplete)
      .Note("Raised with `_time` when the tween completes; stops the other targets' tweens.")
      .Field("_onCertainPercent", &T::_onCertainPercent)
      .Note(
          "Threshold events checked against the share of the way the tween has gone (from 0 to 1) each time "
          "it moves.")
      .Field("_showOnStartDebugInfo", &T::_showOnStartDebugInfo)
      .Note("Logs the tween's state when it starts.")
      .Field("_showOnUpdateDebugInfo", &T::_showOnUpdateDebugInfo)
      .Note("Logs the tween's state each time it moves.")
      .Field("_showOnCompleteDebugInfo", &T::_showOnCompleteDebugInfo)
      .Note("Logs the tween's state when it completes.")
      .Field("_showOnCertainPercentDebugInfo", &T::_showOnCertainPercentDebugInfo)
      .Note("Logs the tween's state each time a threshold event is raised.");
}

namespace {
// The overloads let the two text methods below pass whatever type a kind works with. The plain {}
// format writes the shortest digits that give the same float back, so 0.1f appears as 0.1 and
// nothing is rounded to a fixed number of places.
std::string Text(float v) {
  return fmt::format("{}", v);
}
// Used for anchored positions and texture offsets; (120.5, -40.25) is written with both parts in
// full.
std::string Text(engine::Vector2 v) {
  return fmt::format("({}, {})", v.x, v.y);
}
// Serves positions, Euler angles and scales alike, so the line's reader has to know the tween's
// kind to tell units apart.
std::string Text(engine::Vector3 v) {
  return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}
// Channels are written as the stored floats, not scaled to 255: a half-transparent colour ends in
// 0.5.
std::string Text(engine::Color c) {
  return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a);
}
}  // namespace

// Describes one target only, even when the description has many: the front entry of the list that
// belongs to the kind, except for rectangles and bodies, which come from the members found during
// initialisation. Anything missing on the way gives an empty string, so a log line is still
// written with a blank value.
std::string TweenInfo::CurrentText() const {
  // The checks must stay in this order: front() on an empty vector is undefined, and a null entry
  // must not be followed. The material itself can also be null, which is why each caller tests the
  // result.
  auto firstMaterial = [](const std::vector<engine::Ref<engine::MeshRenderer>>& list) -> engine::Material* {
    return !list.empty() && list.front() ? list.front()->GetMaterial() : nullptr;
  };
  engine::Transform* first = _transformObjects.empty() ? nullptr : _transformObjects.front().Get();
  // The body is considered only while `_isRigidbody` is set. If none was found, the pointer is
  // null and the cases below fall back to the first transform.
  engine::Rigidbody* body = _isRigidbody ? _rigidbody.Get() : nullptr;
  switch (_tweenType) {
    case TweenerTypes::Move:
      // Rectangles are tested before bodies, in the same order as `InitializeTransforms`. There is
      // no fallback here: without a rectangle the text is empty, even if the transform exists. The
      // result has two components, whereas the target text of the same move has three.
      if (_isRectTransform) return _rectTransform ? Text(_rectTransform->GetAnchoredPosition()) : "";
      if (body) return Text(body->GetPosition());
      // Follows the space the tween works in, so the number can be compared with a target given in
      // that space.
      return first ? Text(_tweenInLocalSpace ? first->GetLocalPosition() : first->GetPosition()) : "";
    case TweenerTypes::Rotate:
      // The body's rotation is converted to Euler angles so that it reads in the same form as the
      // target and the transform branch below.
      if (body) return Text(engine::math::EulerAngles(body->GetRotation()));
      return first ? Text(_tweenInLocalSpace ? first->GetLocalEulerAngles() : first->GetEulerAngles()) : "";
    case TweenerTypes::Scale:
      return first ? Text(first->GetLocalScale()) : "";
    case TweenerTypes::Fade:
      if (_fadeObjectType == FadeObjects::CanvasGroup)
        return !_fadeCanvasGroupObjects.empty() && _fadeCanvasGroupObjects.front()
                   ? Text(_fadeCanvasGroupObjects.front()->GetAlpha())
                   : "";
      // Only the alpha is written, since a fade leaves the other channels out; the whole colour is
      // written for a colour change.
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
        // A graphic that is not an image has no texture offset, so the cast gives null and the
        // text is empty. The same happens for an empty list or a null first entry.
        auto* image = _materialOffsetGraphicObjects.empty()
                          ? nullptr
                          : dynamic_cast<engine::Image*>(_materialOffsetGraphicObjects.front().Get());
        return image ? Text(image->GetTextureOffset()) : "";
      }
      if (auto* m = firstMaterial(_materialOffsetRendererObjects)) return Text(m->GetOffset());
      return "";
    case TweenerTypes::Property:
      // Writes the receiver's level, which runs from 0 at the start value to 1 at the target, and
      // not the property's own value. Halfway through a tween from 10 to 30 the level is 0.5,
      // where the property would be at 20 on a linear path.
      return _propertyReceivers.empty() ? "" : Text(_propertyReceivers.front().GetLevel());
    // Reached only by a number outside the enumerators, which data could hold since the kind is
    // stored as an integer.
    default:
      return "";
  }
}

// Writes the target as configured. For a relative tween that is the offset itself and not the
// place where the tween ends.
std::string TweenInfo::TargetText() const {
  switch (_tweenType) {
    case TweenerTypes::Move:
    case TweenerTypes::Rotate:
    case TweenerTypes::Scale:
      // Goes through `TargetVector3`, so a target taken from a transform is read when the line is
      // logged and may differ from the value the tween was made with.
      return Text(TargetVector3());
    case TweenerTypes::ColorChange:
      return Text(_targetColor);
    case TweenerTypes::MaterialOffset:
      return Text(_targetVector2);
    // Fades, fills and properties end here, all writing the single number in `_targetValue`.
    default:
      return Text(_targetValue);
  }
}

// Mixes two sources: position, duration, elapsed time and percentage come from `_tween`, which
// belongs to the last target entry, while the current value is mostly read from the first. With a
// single target they describe the same object.
void TweenInfo::DebugLine(const std::string& prefix) const {
  // Nothing is logged unless that tween is playing, so the debug flags have no visible effect on a
  // description whose tween is paused or was never made.
  if (!_tween.IsPlaying()) return;
  // A tween without an identifier leaves the field blank, which keeps it distinct from identifier
  // 0, written as 0.
  std::optional<int32_t> id = _tween.GetId();
  // The arguments fill the placeholders strictly by position. Target and current text are both
  // strings, so swapping them would still compile and would silently put each value under the
  // other's label.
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
