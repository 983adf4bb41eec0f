// Making the tween of a description: start values, one tween per entry, identifier, actions.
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
#include "engine/tweening/tweens.h"

namespace core {

using engine::Color;
using engine::Tween;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

// Builds the tweens first and sets their options last; the steps between rely on that order.
// _onStart fires even when no entry gave a tween, in which case the handle returned is empty.
// Earlier handles are dropped here, not killed: a previous start is stopped only through the
// identifier check.
Tween TweenInfo::CreateTween() {
  if (!_isInitialized) Initialize();
  _tween = {};
  _tweens.clear();
  MakeTweens();
  std::optional<int32_t> id = DeriveId();
  // The new tweens get their identifier only in ApplyOptions below, so this kill reaches earlier
  // holders of the same identifier and not the tweens just made. Setting the options before this
  // line would make a start kill itself.
  if (id && _killWithSameId && Tweens::IsTweening(*id)) Tweens::KillById(*id, _killWithComplete);
  _onStart.Invoke(_time);
  if (_showOnStartDebugInfo) DebugLine("[OnStart]");
  // _tween is the last tween made, and it alone carries the callbacks. With three entries the
  // update listeners therefore run once per update, not three times.
  if (_tween) {
    // A copy of the handle, because a later CreateTween puts another tween in _tween while this
    // one may still be running.
    Tween own = _tween;
    _tween.OnUpdate(engine::Bind(Link(), [this, own] { OnTweenUpdate(own); }));
    // A loop count of -1 runs without end, so there is no completion to listen for. The group is
    // captured by value since the next start clears _tweens.
    if (_loops != -1)
      _tween.OnComplete(engine::Bind(Link(), [this, group = _tweens] { OnTweenComplete(group); }));
  }
  for (Tween& tween : _tweens) ApplyOptions(tween, id);
  return _tween;
}

// Makes one tween per usable entry of the list that fits _tweenType. Empty entries are passed
// over, and so are entries whose maker returns an empty tween. A type with nothing usable leaves
// _tweens empty and _tween unset.
void TweenInfo::MakeTweens() {
  auto add = [this](Tween tween) {
    if (!tween) return;
    _tweens.push_back(tween);
    // Overwritten on each call, so the last tween made ends up as the one CreateTween returns and
    // hangs its callbacks on.
    _tween = tween;
  };
  switch (_tweenType) {
    case TweenerTypes::Move:
    case TweenerTypes::Rotate:
    case TweenerTypes::Scale:
      for (const auto& entry : _transformObjects)
        if (entry) add(MakeTransformTween(*entry));
      break;
    case TweenerTypes::Fade:
      // Only the list for the chosen kind of object is read; entries left in the other list have
      // no effect. The colour and offset cases work the same way.
      if (_fadeObjectType == FadeObjects::Renderer)
        for (const auto& entry : _fadeRendererObjects)
          if (entry) add(MakeRendererTween(*entry));
      if (_fadeObjectType == FadeObjects::CanvasGroup)
        for (const auto& entry : _fadeCanvasGroupObjects)
          if (entry) add(MakeCanvasTween(*entry));
      break;
    case TweenerTypes::ColorChange:
      if (_colorChangeObjectType == ColorChangeObjects::Renderer)
        for (const auto& entry : _colorChangeRendererObjects)
          if (entry) add(MakeRendererTween(*entry));
      if (_colorChangeObjectType == ColorChangeObjects::UIGraphic)
        for (const auto& entry : _colorChangeGraphicObjects)
          if (entry) add(MakeCanvasTween(*entry));
      break;
    case TweenerTypes::MaterialOffset:
      if (_materialOffsetObjectType == MaterialOffsetObjects::Renderer)
        for (const auto& entry : _materialOffsetRendererObjects)
          if (entry) add(MakeRendererTween(*entry));
      if (_materialOffsetObjectType == MaterialOffsetObjects::UIGraphic)
        for (const auto& entry : _materialOffsetGraphicObjects)
          if (entry) add(MakeCanvasTween(*entry));
      break;
    case TweenerTypes::FillAmount:
      for (const auto& entry : _fillAmountImages)
        if (entry) add(MakeCanvasTween(*entry));
      break;
    case TweenerTypes::Property:
      // Passes the position rather than the receiver, because the tween looks the receiver up
      // again on each access.
      for (size_t i = 0; i < _propertyReceivers.size(); ++i)
        if (_propertyReceivers[i].IsFound()) add(MakePropertyTween(i));
      break;
  }
}

// Writes the start value, if there is one, before making the tween. The initial value wins over
// the custom one when both flags are set; with neither, nothing is written and the object sets out
// from where it is.
Tween TweenInfo::MakeTransformTween(engine::Transform& entry) {
  bool setStart = _tweenFromInitial || _fromCustom;
  Vector3 start = _tweenFromInitial ? InitialVector3 : FromVector3();
  Vector3 end = TargetVector3();
  // Stays null unless the description is flagged as a body, and a null body falls through to the
  // plain transform branches.
  engine::Rigidbody* body = _isRigidbody ? _rigidbody.Get() : nullptr;
  switch (_tweenType) {
    case TweenerTypes::Move:
      // In local space the end point of a rectangle or a body is given in its own frame.
      if (_isRectTransform) {
        engine::RectTransform* rect = _rectTransform.Get();
        if (!rect) return {};
        if (setStart) rect->SetAnchoredPosition(Vector2(start));
        Vector3 to = _tweenInLocalSpace ? rect->GetTransform().TransformPoint(end) : end;
        return Tweens::To(
            rect, [rect] { return rect->GetAnchoredPosition(); },
            [rect](Vector2 p) { rect->SetAnchoredPosition(p); }, Vector2(to), _time);
      }
      if (body) {
        if (setStart) body->MovePosition(start);
        // For an unrotated, unscaled body standing at (5, 0, 0), a local end of (1, 0, 0) becomes
        // (6, 0, 0). The point is converted once, here, so the body turning later does not shift
        // the end.
        Vector3 to = _tweenInLocalSpace ? body->GetTransform().TransformPoint(end) : end;
        return Tweens::To(
            body, [body] { return body->GetPosition(); }, [body](Vector3 p) { body->MovePosition(p); }, to,
            _time);
      }
      // Start and end must be in the same space, so the local branch writes the local position and
      // the branch below the world position.
      if (_tweenInLocalSpace) {
        if (setStart) entry.SetLocalPosition(start);
        return Tweens::MoveLocal(entry, end, _time).SetEase(_easeType);
      }
      if (setStart) entry.SetPosition(start);
      return Tweens::Move(entry, end, _time);
    case TweenerTypes::Rotate:
      // A body is turned through quaternions made from the Euler angles, and _tweenInLocalSpace is
      // not consulted on this branch.
      if (body) {
        if (setStart) body->MoveRotation(engine::math::Euler(start));
        return Tweens::To(
            body, [body] { return body->GetRotation(); },
            [body](engine::Quaternion q) { body->MoveRotation(q); }, engine::math::Euler(end), _time);
      }
      if (_tweenInLocalSpace) {
        if (setStart) entry.SetLocalEulerAngles(start);
        return Tweens::RotateLocal(entry, end, _time).SetEase(_easeType);
      }
      if (setStart) entry.SetEulerAngles(start);
      return Tweens::Rotate(entry, end, _time);
    // MakeTweens calls this for Move, Rotate and Scale only, so what remains is Scale. It works on
    // the local scale, whatever the body and space settings are.
    default:
      if (setStart) entry.SetLocalScale(start);
      return Tweens::Scale(entry, end, _time);
  }
}

Tween TweenInfo::MakeRendererTween(engine::MeshRenderer& entry) {
  if (!entry.GetMaterial()) return {};
  // The renderer's own material: other renderers of the shared one keep their look.
  engine::Material* material = entry.GetOwnMaterial();
  bool setStart = _tweenFromInitial || _fromCustom;
  // The lambdas below each copy this reference, which keeps the material alive for as long as the
  // tween holds them.
  engine::Ref<engine::Material> held(material);
  if (_tweenType == TweenerTypes::Fade) {
    if (setStart) {
      // Only the alpha is replaced; red, green and blue stay as the material has them.
      Color c = material->GetColor();
      c.a = _tweenFromInitial ? InitialValue : _fromValue;
      material->SetColor(c);
    }
    return Tweens::To(
        &entry, [held] { return held->GetColor().a; },
        [held](float a) {
          // The colour is read afresh at each step, so a change made to red, green or blue during
          // the fade survives. With (0.2, 0.4, 0.6, 1) and a = 0.25 the material gets (0.2, 0.4,
          // 0.6, 0.25).
          Color c = held->GetColor();
          c.a = a;
          held->SetColor(c);
        },
        _targetValue, _time);
  }
  if (_tweenType == TweenerTypes::ColorChange) {
    if (setStart) material->SetColor(_tweenFromInitial ? InitialColor : _fromColor);
    return Tweens::To(
        &entry, [held] { return held->GetColor(); }, [held](Color c) { held->SetColor(c); }, _targetColor,
        _time);
  }
  // Fade and ColorChange have returned by now, which leaves MaterialOffset as the last type
  // MakeTweens sends here.
  if (setStart) material->SetOffset(_tweenFromInitial ? InitialVector2 : _fromVector2);
  return Tweens::To(
      &entry, [held] { return held->GetOffset(); }, [held](Vector2 v) { held->SetOffset(v); }, _targetVector2,
      _time);
}

// A UI group's opacity, a UI graphic's colour, or a UI image's fill amount or texture offset, by kind.
Tween TweenInfo::MakeCanvasTween(engine::Component& entry) {
  bool setStart = _tweenFromInitial || _fromCustom;
  if (_tweenType == TweenerTypes::MaterialOffset) {
    auto* image = dynamic_cast<engine::Image*>(&entry);
    // Only an image has a texture offset here; any other component yields an empty tween, which
    // MakeTweens leaves out.
    if (!image) return {};
    if (setStart) image->SetTextureOffset(_tweenFromInitial ? InitialVector2 : _fromVector2);
    return Tweens::To(
        image, [image] { return image->GetTextureOffset(); },
        [image](Vector2 v) { image->SetTextureOffset(v); }, _targetVector2, _time);
  }
  float startValue = _tweenFromInitial ? InitialValue : _fromValue;
  if (auto* group = dynamic_cast<engine::CanvasGroup*>(&entry)) {
    if (setStart) group->SetAlpha(startValue);
    return Tweens::To(
        group, [group] { return group->GetAlpha(); }, [group](float a) { group->SetAlpha(a); }, _targetValue,
        _time);
  }
  // The type is tested as well as the class: an image listed for a colour change has to pass this
  // branch by and reach the graphic one below, or its fill would be tweened instead of its colour.
  if (auto* image = dynamic_cast<engine::Image*>(&entry); image && _tweenType == TweenerTypes::FillAmount) {
    if (setStart) image->SetFillAmount(startValue);
    return Tweens::To(
        image, [image] { return image->GetFillAmount(); }, [image](float f) { image->SetFillAmount(f); },
        _targetValue, _time);
  }
  auto* graphic = dynamic_cast<engine::Graphic*>(&entry);
  if (!graphic) return {};
  if (setStart) graphic->SetColor(_tweenFromInitial ? InitialColor : _fromColor);
  return Tweens::To(
      graphic, [graphic] { return graphic->GetColor(); }, [graphic](Color c) { graphic->SetColor(c); },
      _targetColor, _time);
}

// Tweens a level from 0 to 1 instead of the value itself. The two ends are stored in the receiver
// for all four value kinds, so nothing here depends on which kind it uses; OnTweenUpdate then
// calls ApplyLevel. _fromCustom is not consulted: without the initial flag, the custom start
// values are used.
Tween TweenInfo::MakePropertyTween(size_t index) {
  engine::PropertyReceiver& receiver = _propertyReceivers[index];
  // The getter reports this level as the current value. Left at 1 by an earlier run, the tween
  // would go from 1 to 1 and nothing would move.
  receiver.SetLevel(0);
  bool initial = _tweenFromInitial;
  receiver._levelZeroFloat = initial ? InitialValue : _fromValue;
  receiver._levelZeroVector2 = initial ? InitialVector2 : _fromVector2;
  receiver._levelZeroVector3 = initial ? InitialVector3 : FromVector3();
  receiver._levelZeroColor = initial ? InitialColor : _fromColor;
  receiver._levelOneFloat = _targetValue;
  receiver._levelOneVector2 = _targetVector2;
  receiver._levelOneVector3 = TargetVector3();
  receiver._levelOneColor = _targetColor;
  // Read and written through the list position, and owned by the link: a reallocated list
  // drops the tween's access rather than leaving it a stale receiver.
  std::weak_ptr<char> alive = Link();
  auto get = [this, index, alive] {
    return !alive.expired() && index < _propertyReceivers.size() ? _propertyReceivers[index].GetLevel()
                                                                 : 0.0f;
  };
  auto set = [this, index, alive](float level) {
    if (!alive.expired() && index < _propertyReceivers.size()) _propertyReceivers[index].SetLevel(level);
  };
  return Tweens::To(receiver.GetTarget(), get, set, 1.0f, _time);
}

// Applies the same settings to each tween of a start, so all share one ease, delay and loop count.
// Being speed based changes how _time is read: as units a second instead of seconds.
void TweenInfo::ApplyOptions(Tween& tween, std::optional<int32_t> id) const {
  tween.SetSpeedBased(_isSpeedBased)
      .SetEase(_easeType)
      .SetUpdate(_updateType, _ignoreTimescale)
      .SetRelative(_isRelative)
      .SetLoops(_loops, _loopType)
      .SetDelay(_startDelay);
  if (id) tween.SetId(*id);
}

// Runs on updates of the last tween made but serves the whole description: it applies the levels
// of all receivers found, not just its own. Levels go first so that _onUpdate listeners see the
// new values.
void TweenInfo::OnTweenUpdate(Tween own) {
  if (_tweenType == TweenerTypes::Property)
    for (engine::PropertyReceiver& receiver : _propertyReceivers)
      if (receiver.IsFound()) receiver.ApplyLevel();
  _onUpdate.Invoke(_time);
  if (_showOnUpdateDebugInfo) DebugLine("[OnUpdate]");
  // Taken from the tween that called, not from _tween, which may already belong to a newer start.
  float percent = own.ElapsedDirectionalPercentage();
  // CheckAndInvoke has to stay on the left of the &&: it fires the event, and placed after the
  // debug flag it would run only with debug output on.
  for (MathHelpers::CertainPercentEvent& entry : _onCertainPercent)
    if (entry.CheckAndInvoke(percent) && _showOnCertainPercentDebugInfo)
      DebugLine(fmt::format("[OnPercent:{}]", entry.PercentToInvoke()));
}

// Completion of the last tween made ends the start as a whole: the rest of its group is killed
// where it stands, and only then do the listeners run. The group comes by value, so a listener
// that starts the description again cannot alter it.
void TweenInfo::OnTweenComplete(std::vector<Tween> group) {
  for (Tween& tween : group) tween.Kill(false);
  _onComplete.Invoke(_time);
  if (_showOnCompleteDebugInfo) DebugLine("[OnComplete]");
}

}  // namespace core
