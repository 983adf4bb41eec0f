// The flying coins of the currency HUD: each coin jumps out of its start point, then flies to its
// counter's origin and adds to the counter when it arrives.
#include <cmath>
#include <numbers>

#include "core/tags/tag_extensions.h"
#include "core/values/helpers_and_extensions.h"
#include "engine/base/random.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tweening/tweens.h"
#include "ui/popups/currency_popup.h"

namespace ui {

// Uses the coin settings stored in the counter itself. A currency without a counter has none to
// offer, so the request is dropped.
void CurrencyPopup::DoFlyingCurrency(core::CurrencyTypes currencyType,
                                     engine::Ref<engine::Transform> worldPoint, int32_t flyingCurrencyCount,
                                     int32_t currencyValue) {
  CurrencyUIObject* counter = FindCounter(currencyType);
  if (!counter) return;
  DoFlyingCurrencyWithInfo(counter->FlyingCurrencyInfo, currencyType, worldPoint, flyingCurrencyCount,
                           currencyValue);
}

// Flies coins with the caller's settings in place of the counter's own, and returns without
// waiting for them to land.
void CurrencyPopup::DoFlyingCurrencyWithInfo(items::FlyingCurrencyInfo flyingCurrencyInfo,
                                             core::CurrencyTypes currencyType,
                                             engine::Ref<engine::Transform> worldPoint,
                                             int32_t flyingCurrencyCount, int32_t currencyValue) {
  // LaunchCoin relies on the counter being there, so a currency without one has to be turned away
  // here.
  if (!FindCounter(currencyType)) return;
  Flight(std::move(flyingCurrencyInfo), currencyType, worldPoint, flyingCurrencyCount, currencyValue)
      .Forget();
}

// Launches the coins one after another as a coroutine. The settings are taken by value because the
// coroutine outlives the caller's argument; a reference could dangle after the first wait. A count
// of zero or less launches nothing, and so adds nothing to the counter.
engine::Task<> CurrencyPopup::Flight(items::FlyingCurrencyInfo info, core::CurrencyTypes currencyType,
                                     engine::Ref<engine::Transform> worldPoint, int32_t count,
                                     int32_t currencyValue) {
  for (int32_t i = 0; i < count; ++i) {
    LaunchCoin(info, currencyType, worldPoint, i, currencyValue);
    // Cuts the pause down to whole milliseconds: 0.0756 s becomes 0.075 s, and a pause under 0.001
    // s becomes 0.
    double delay = std::floor(info.DelayBetweenFlyingCurrencyTweens.GetValue() * 1000.0) / 1000.0;
    co_await engine::Delay(delay, true);
  }
}

engine::Vector2 CurrencyPopup::StartPoint(engine::Transform& worldPoint) {
  // Coins are placed from the lower-left corner of the popup's canvas (of the popup itself when
  // it has none), in its units; both ends go through screen pixels, as OriginPoint does.
  engine::RectTransform* self = _canvasRectTransform ? _canvasRectTransform.Get()
                                                     : GetSceneObject().GetComponent<engine::RectTransform>();
  if (!self) return {0, 0};
  engine::Vector2 screen;
  // A UI object already has a place on the screen and gives its rectangle's centre; other objects
  // are projected through the camera.
  if (auto* rect = worldPoint.GetSceneObject().GetComponent<engine::RectTransform>()) {
    screen = rect->GetScreenRect().Center();
  } else {
    engine::Camera* camera = MainCamera();
    // Without a camera nothing can be projected, so the coins start in the middle of the canvas.
    if (!camera) return self->GetRect().size * 0.5f;
    engine::Vector3 pixels = camera->WorldToScreenPoint(worldPoint.GetPosition());
    screen = {pixels.x, pixels.y};
  }
  // Turns the local point into an offset from the lower-left corner. For a rectangle at (-960,
  // -540) sized 1920 by 1080, local (0, 0) becomes (960, 540), the same middle the fallback above
  // returns.
  return self->FromScreen(screen) - self->GetRect().position;
}

// The tagged object comes first; the engine's main camera serves when there is no such object or
// it carries no Camera. The result is cached and searched for again while the reference is empty,
// so callers must still handle null.
engine::Camera* CurrencyPopup::MainCamera() {
  if (!_mainCamera) {
    if (engine::SceneObject* tagged = core::TagExtensions::FindWithTag("MainCamera"))
      _mainCamera = tagged->GetComponent<engine::Camera>();
    if (!_mainCamera) _mainCamera = engine::Camera::GetMain();
  }
  return _mainCamera.Get();
}

// Gives the coin's destination. When the origin or a rectangle is missing the answer is (0, 0),
// the lower-left corner itself.
engine::Vector2 CurrencyPopup::OriginPoint(const CurrencyUIObject& counter) const {
  auto* self = GetSceneObject().GetComponent<engine::RectTransform>();
  engine::Transform* origin = counter.CurrencyOrigin.Get();
  auto* target = origin ? origin->GetSceneObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!self || !target) return {0, 0};
  return self->FromScreen(target->GetScreenRect().Center()) - self->GetRect().position;
}

// Creates one coin and chains its two tweens: the jump to a random nearby point, whose completion
// starts the flight to the counter, whose completion calls CoinArrived.
void CurrencyPopup::LaunchCoin(const items::FlyingCurrencyInfo& info, core::CurrencyTypes currencyType,
                               engine::Ref<engine::Transform> worldPoint, int32_t index,
                               int32_t currencyValue) {
  items::FlyingCurrencyInfo settings = info;
  engine::SceneObject* coin = settings.FlyingCurrencyTemplate.Instantiate(&GetTransform());
  if (!coin) return;
  coin->GetTransform().SetLocalScale(info.TemplateScale);
  auto* rect = coin->GetComponent<engine::RectTransform>();
  if (!rect) return;
  if (engine::Transform* point = worldPoint.Get()) rect->SetAnchoredPosition(StartPoint(*point));
  engine::Random& random = GetWorld().GetRandom();
  float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
  // The square root spreads the landing points evenly over the disc. A draw of 0.25 gives half the
  // radius, so a quarter of the coins land in the inner half, which holds a quarter of the area;
  // without the root they would crowd the centre.
  float radius = std::sqrt(random.Range(0.0f, 1.0f)) * settings.TweenJumpRadius.GetValue();
  const engine::Vector2 from = rect->GetAnchoredPosition();
  const engine::Vector2 to = from + engine::Vector2(std::cos(angle), std::sin(angle)) * radius;
  const float power = settings.TweenJumpPower.GetValue();
  // Zero jumps would keep the sine below at zero and leave a flat slide, so there is at least one.
  const int jumps = std::max(1, settings.TweenJumpCount.GetValue());
  engine::Ref<engine::RectTransform> coinRect(rect);
  engine::Ref<engine::SceneObject> coinRef(coin);
  // Slides along the line and adds the hops on top. With two jumps and a power of 80, t = 0.25
  // lifts the coin by 80, t = 0.5 puts it back on the line, and t = 1 ends at the landing point.
  auto jump = [coinRect, from, to, power, jumps](float t) {
    if (auto* live = coinRect.Get())
      live->SetAnchoredPosition(
          glm::mix(from, to, t) +
          engine::Vector2(0, power * std::abs(std::sin(std::numbers::pi_v<float> * jumps * t))));
  };
  const CurrencyUIObject& counter = *FindCounter(currencyType);
  // The callbacks run after this function has returned, so they capture copies of these references
  // and numbers, not the local settings.
  engine::Ref<engine::FeedbackPlayer> onStart = counter.OnFlyingStart, onEnd = counter.OnFlyingEnd;
  const float speed = settings.TweenMoveToOriginSpeed.GetValue();
  const float startup = settings.TweenMoveToOriginStartupDelay.GetValue();
  const engine::Ease moveEase = settings.TweenMoveToOriginEaseType;
  const auto increase = settings.IncreaseValueType;
  engine::Tweens::To(
      coin, [] { return 0.0f; }, jump, 1.0f, settings.TweenJumpDuration.GetValue())
      .SetEase(settings.TweenJumpEaseType)
      .SetUpdate(true)
      .OnStart(engine::Bind(coin,
                            [onStart, coinRef] {
                              if (auto* feedback = onStart.Get())
                                feedback->PlayFeedbacks(coinRef->GetTransform().GetPosition());
                            }))
      .OnComplete(engine::Bind(coin, [this, coinRect, coinRef, currencyType, speed, startup, moveEase,
                                      increase, index, currencyValue, onEnd] {
        // The destination is read when the jump ends, so a counter that moved during the jump is
        // still met.
        CurrencyUIObject* live = FindCounter(currencyType);
        engine::Vector2 origin = live ? OriginPoint(*live) : coinRect->GetAnchoredPosition();
        // The last argument acts as a speed here: 600 units at 1200 a second take 0.5 s, so coins
        // farther away fly longer.
        engine::Tweens::To(
            coinRef.Get(), [coinRect] { return coinRect->GetAnchoredPosition(); },
            [coinRect](engine::Vector2 p) { coinRect->SetAnchoredPosition(p); }, origin, speed)
            .SetSpeedBased(true)
            .SetEase(moveEase)
            .SetDelay(startup)
            .SetUpdate(true)
            .OnComplete(engine::Bind(coinRef.Get(),
                                     [this, currencyType, increase, index, currencyValue, onEnd, coinRef] {
                                       // The feedback needs the coin's position, so it plays
                                       // before CoinArrived releases the coin.
                                       if (auto* feedback = onEnd.Get())
                                         feedback->PlayFeedbacks(coinRef->GetTransform().GetPosition());
                                       CoinArrived(currencyType, increase, index, currencyValue, coinRef);
                                     }));
      }));
}

// With five coins and a value of 50, the per-coin mode adds 1 five times and ignores the 50, while
// the once mode adds 50 in total.
void CurrencyPopup::CoinArrived(core::CurrencyTypes currencyType,
                                items::FlyingCurrencyInfo::IncreaseValueTypes type, int32_t index,
                                int32_t currencyValue, engine::Ref<engine::SceneObject> coin) {
  using Types = items::FlyingCurrencyInfo::IncreaseValueTypes;
  // Coins are children of the popup and their tweens are theirs, so the popup is alive here.
  if (type == Types::IncreaseEachTimeOriginReached) AddCurrency(currencyType, 1, true);
  // Index 0 is the coin launched first, which need not be the first to arrive. Testing it makes
  // the amount count once, however many coins fly.
  if (type == Types::IncreaseToCurrencyValueOnceOriginReached && index == 0)
    AddCurrency(currencyType, currencyValue, true);
  core::HelpersAndExtensions::Release(coin.Get(), false);
}

}  // namespace ui
