#include "core/tweens/text_count_tweener.h"

#include <algorithm>
#include <cmath>

#include "core/audio/custom_sound_manager.h"
#include "core/timing/timers_controller.h"
#include "core/tweens/number_format.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tweening/tweens.h"

namespace core {

namespace {

/// One running count; its tween's actions own it.
struct Count {
  TextCountAnimatorInfo info;  // a copy: the listeners it had at the start
  float current = 0;
  int64_t lastTicked = 0;
  bool gateOpen = true;
  engine::Tween tween;
  engine::Delegate<> callback;

  void Write() {
    if (info.RoundToFloor)
      current = std::floor(current);
    else if (info.RoundToCeil)
      current = std::ceil(current);
    if (ITextField* text = info.Text.Get()) text->SetText(FormatNumber(current, info.Format));
  }
};

void Tick(const std::shared_ptr<Count>& count) {
  Count& c = *count;
  c.lastTicked = static_cast<int64_t>(std::floor(c.current));
  float progress = std::clamp(c.tween.ElapsedPercentage(true), 0.0f, 1.0f);
  c.info.PlayOptions.pitch = c.info.MinPitch + (c.info.MaxPitch - c.info.MinPitch) * progress;
  if (!c.info.RandomAudioClips.empty()) {
    int pick =
        engine::World::Current().GetRandom().Range(0, static_cast<int>(c.info.RandomAudioClips.size()));
    if (CustomSoundManager* sound = CustomSoundManager::CustomInstance())
      sound->PlaySound(c.info.RandomAudioClips[static_cast<size_t>(pick)], c.info.PlayOptions);
  }
  c.gateOpen = false;
  if (TimersController* timers = TimersController::Instance())
    timers->StartTimer(c.info.MinTimeBetweenPlaying, 0,
                       engine::Bind(count, [count] { count->gateOpen = true; }));
}

void Update(const std::shared_ptr<Count>& count) {
  Count& c = *count;
  c.Write();
  bool due =
      c.info.UsePitchedAudioClip && static_cast<int64_t>(std::floor(c.current)) != c.lastTicked && c.gateOpen;
  if (due) Tick(count);
  c.info.OnEachUpdate.Invoke();
}

}  // namespace

void TextCountTweener::StartTextTween(TextCountAnimatorInfo& info, engine::Delegate<> callback) {
  using CountTypes = TextCountAnimatorInfo::CountTypes;
  bool readText =
      info.CountFromType == CountTypes::InitialTextValue || info.CountToType == CountTypes::InitialTextValue;
  double parsed = 0;
  if (readText) parsed = ParseNumber(info.Text ? info.Text->GetText() : std::string());
  float from = info.CountFromType == CountTypes::InitialTextValue ? static_cast<float>(parsed)
                                                                  : info.CountFrom.GetValue();
  float to =
      info.CountToType == CountTypes::InitialTextValue ? static_cast<float>(parsed) : info.CountTo.GetValue();
  const auto* textObject = dynamic_cast<const engine::Object*>(info.Text.Get());
  int32_t id = info.IDType == TextCountAnimatorInfo::IDTypes::Custom ? info.CustomID
               : textObject                                          ? textObject->GetInstanceID()
                                                                     : 0;
  float delay = info.StartupDelay.GetValue();
  float duration = info.Duration.GetValue();

  auto count = std::make_shared<Count>();
  count->info = info;
  count->callback = std::move(callback);
  count->current = from;
  count->Write();
  count->lastTicked = static_cast<int64_t>(std::floor(count->current));

  engine::Tween tween = engine::Tweens::To(
      textObject, [count] { return count->current; }, [count](float value) { count->current = value; }, to,
      duration);
  count->tween = tween;
  tween.SetSpeedBased(info.SpeedBased)
      .SetUpdate(engine::UpdateType::Normal, true)
      .SetDelay(delay)
      .SetEase(info.Ease)
      .SetId(id)
      .OnStart(engine::Bind(count, [count] { count->info.OnStart.Invoke(); }))
      .OnUpdate(engine::Bind(count, [count] { Update(count); }))
      .OnComplete(engine::Bind(count,
                               [count] {
                                 count->info.OnEnd.Invoke();
                                 if (count->callback) count->callback();
                               }))
      .OnKill(engine::Bind(count, [count] { count->tween = {}; }));
  tween.ForceInit();
}

}  // namespace core
