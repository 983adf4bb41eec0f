// TweenInfo: a tween described in data, held in a component's settings, made on demand through
// the world's tweening library. Kinds: Move, Rotate and Scale of transforms (rigid bodies and UI
// rectangles for Move), Fade, ColorChange and MaterialOffset of mesh renderers' materials (shared
// with every renderer of that material), Fade of UI groups, ColorChange of UI graphics,
// FillAmount of UI images, MaterialOffset of UI images (their own texture offset; other UI
// graphics have none and get no tween), and Property through property receivers.
//
// CreateTween captures the targets' starting values once (Initialize), makes one tween per
// existing target entry, kills a running tween with the same identifier, raises _onStart and
// returns the last entry's tween (none when no entry exists). Every entry's tween gets the
// options and the identifier, so they are stopped together; the update, percent and completion
// events come from the last one, and its completion kills its own siblings, never a newer tween
// of the same description. The three events carry `_time`, not the progress.
//
// Callbacks point back at this description; they are owned by a link that dies when the
// description is destroyed, copied or moved (a reallocated list), so a tween outliving its
// description runs on silently.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/values/math_helpers.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/type_slot.h"
#include "engine/canvas/rect_transform.h"
#include "engine/feedback/property_receiver.h"
#include "engine/physics/rigidbody.h"
#include "engine/tweening/tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
class MeshRenderer;
class SceneObject;
class Transform;
}  // namespace engine

namespace core {

/// A member whose copies and moves start empty: the owner of callbacks that point at `this`.
struct SelfLink {
  SelfLink() = default;
  SelfLink(const SelfLink&) {}
  SelfLink& operator=(const SelfLink&) {
    token.reset();
    return *this;
  }
  std::shared_ptr<char> token;
};

class TweenInfo {
 public:
  enum class TweenerTypes : int32_t {
    Move,
    Rotate,
    Scale,
    Fade,
    ColorChange,
    FillAmount,
    MaterialOffset,
    Property
  };
  enum class TransformTargets : int32_t { Vector, Transform };
  enum class FadeObjects : int32_t { CanvasGroup, Renderer };
  enum class ColorChangeObjects : int32_t { Renderer, UIGraphic };
  using MaterialOffsetObjects = ColorChangeObjects;

  static void Describe(engine::TypeBuilder<TweenInfo>& type);

  void Initialize();
  engine::Tween CreateTween();
  void GetSelectedComponentsInChildren();
  void GetMeshRenderersInChildren();
  void GetSkinnedMeshRenderers() {}  // no skinned renderer exists yet: nothing to refill

  engine::Vector3 FromVector3() const;
  engine::Vector3 TargetVector3() const;
  engine::Vector2 FromVector2() const { return _fromVector2; }
  engine::Color FromColor() const { return _fromColor; }
  float FromValue() const { return _fromValue; }
  engine::Vector2 TargetVector2() const { return _targetVector2; }
  float TargetValue() const { return _targetValue; }
  engine::Color TargetColor() const { return _targetColor; }
  /// Every tween the last CreateTween made, the last one being GetTween().
  const std::vector<engine::Tween>& GetTweens() const { return _tweens; }
  /// The identifier CreateTween derives, if any.
  std::optional<int32_t> DeriveId() const;

  engine::SceneObject* GetOwner() const { return _owner.Get(); }
  void SetOwner(engine::SceneObject* owner) { _owner = owner; }
  bool GetIsInitialized() const { return _isInitialized; }
  engine::Tween GetTween() const { return _tween; }
  void SetIsSpeedBased(bool value) { _isSpeedBased = value; }
  float GetTime() const { return _time; }
  void SetTime(float value) { _time = value; }
  int32_t GetLoops() const { return _loops; }
  engine::Rigidbody* GetRigidbody() const { return _rigidbody.Get(); }
  engine::RectTransform* GetRectTransform() const { return _rectTransform.Get(); }
  void SetRigidbody(engine::Rigidbody* body) { _rigidbody = body; }
  template <class C>
  using List = std::vector<engine::Ref<C>>;
  const List<engine::Graphic>& GetMaterialOffsetGraphicObjects() const {
    return _materialOffsetGraphicObjects;
  }
  void SetMaterialOffsetGraphicObjects(List<engine::Graphic> list) {
    _materialOffsetGraphicObjects = std::move(list);
  }
  engine::Vector3 InitialVector3{0};
  engine::Vector2 InitialVector2{0};
  float InitialValue = 0;
  engine::Color InitialColor{0, 0, 0, 0};

  std::string _tweenName;
  engine::Ref<engine::SceneObject> _owner;
  TweenerTypes _tweenType = TweenerTypes::Move;
  engine::UpdateType _updateType = engine::UpdateType::Normal;
  engine::Ease _easeType{};
  bool _tweenInLocalSpace = false;
  bool _isRelative = false;
  bool _isSpeedBased = false;
  std::vector<engine::Ref<engine::Transform>> _transformObjects;
  bool _useSelfTransform = false;
  bool _isRectTransform = false;
  bool _isRigidbody = false;
  FadeObjects _fadeObjectType = FadeObjects::CanvasGroup;
  std::vector<engine::Ref<engine::CanvasGroup>> _fadeCanvasGroupObjects;
  std::vector<engine::Ref<engine::MeshRenderer>> _fadeRendererObjects;
  ColorChangeObjects _colorChangeObjectType = ColorChangeObjects::Renderer;
  std::vector<engine::Ref<engine::MeshRenderer>> _colorChangeRendererObjects;
  std::vector<engine::Ref<engine::Graphic>> _colorChangeGraphicObjects;
  std::vector<engine::Ref<engine::Image>> _fillAmountImages;
  MaterialOffsetObjects _materialOffsetObjectType = MaterialOffsetObjects::Renderer;
  std::vector<engine::Ref<engine::MeshRenderer>> _materialOffsetRendererObjects;
  std::vector<engine::Ref<engine::Graphic>> _materialOffsetGraphicObjects;
  std::vector<engine::PropertyReceiver> _propertyReceivers;
  bool _findSelectedComponentsInChildren = false;
  bool _tweenFromInitial = false;
  bool _fromCustom = false;
  TransformTargets _transformFromTarget = TransformTargets::Vector;
  float _fromValue = 0;
  engine::Vector2 _fromVector2{0};
  engine::Vector3 _fromVector3{0};
  engine::Ref<engine::Transform> _fromTransform;
  engine::Color _fromColor{0, 0, 0, 0};
  float _targetValue = 0;
  engine::Vector2 _targetVector2{0};
  TransformTargets _transformTargetType = TransformTargets::Vector;
  engine::Vector3 _targetVector{0};
  engine::Ref<engine::Transform> _targetTransformVector;
  engine::Color _targetColor{0, 0, 0, 0};
  float _time = 0;
  bool _ignoreTimescale = false;
  float _startDelay = 0;
  int32_t _loops = 0;
  engine::LoopType _loopType = engine::LoopType::Restart;
  bool _objectAndTweenTypeBasedId = false;
  std::string _tweenId;
  bool _killWithSameId = true;
  bool _killWithComplete = false;
  engine::Event<float> _onStart;
  engine::Event<float> _onUpdate;
  engine::Event<float> _onComplete;
  std::vector<MathHelpers::CertainPercentEvent> _onCertainPercent;
  bool _showOnStartDebugInfo = false;
  bool _showOnUpdateDebugInfo = false;
  bool _showOnCompleteDebugInfo = false;
  bool _showOnCertainPercentDebugInfo = false;

  /// Owner of the callbacks that point at this description.
  const std::shared_ptr<char>& Link();

 private:
  bool InitializeTransforms();
  void CaptureRenderers(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers);
  void MakeTweens();
  engine::Tween MakeTransformTween(engine::Transform& entry);
  engine::Tween MakeRendererTween(engine::MeshRenderer& entry);
  engine::Tween MakeCanvasTween(engine::Component& entry);
  engine::Tween MakePropertyTween(size_t index);
  void ApplyOptions(engine::Tween& tween, std::optional<int32_t> id) const;
  void OnTweenUpdate(engine::Tween own);
  void OnTweenComplete(std::vector<engine::Tween> group);
  void DebugLine(const std::string& prefix) const;
  std::string CurrentText() const;
  std::string TargetText() const;

  bool _isInitialized = false;
  engine::Tween _tween;
  std::vector<engine::Tween> _tweens;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::RectTransform> _rectTransform;
  SelfLink _self;
};

}  // namespace core
