/*
 * Animates a number between two values, writing it as formatted text on each update, with optional
 * pitched tick sounds. StartTextTween reads the settings, writes the first text and builds a tween
 * whose actions share one Count. That Count holds the running value and looks its description up
 * again for each event. Update writes the value and decides whether a tick is due; Tick plays a
 * sound and closes a gate that a timer opens again.
 */
#include "core/tweens/text_count_tweener.h"

#include <algorithm>
#include <cmath>

#include "core/audio/custom_sound_manager.h"
#include "core/timers/timers_controller.h"
#include "core/tweens/number_format.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tweening/tweens.h"

namespace core {

namespace {

/// One running count; its tween's actions own it. It works on its description, so what the count
/// changes there (the tick pitch) stays, and listeners added while it runs are raised. A
/// description of the component's own list is found again by its index at every action.
struct Count {
  engine::Ref<TextCountTweener> owner;
  // An index stays usable when the vector moves its elements, where a stored pointer would dangle.
  int index = -1;                          // in the owner's list, or -1
  // Info returns this pointer as it is, so the caller must keep the description alive until the
  // tween has ended.
  TextCountAnimatorInfo* other = nullptr;  // a description held by the caller
  float current = 0;
  // Whole part of the value at the last tick, or at the start; a tick is due when the present
  // whole part differs.
  int64_t lastTicked = 0;
  bool gateOpen = true;
  engine::Tween tween;
  engine::Delegate<> callback;

  /// The description, or null once it or its component is gone.
  TextCountAnimatorInfo* Info() const {
    TextCountTweener* tweener = owner.Get();
    if (!tweener) return nullptr;
    if (index < 0) return other;
    std::vector<TextCountAnimatorInfo>& list = tweener->GetTextCountAnimatorInfos();
    return static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
  }

  // Rounds current itself and not just the text, so the tween's getter and the tick test see the
  // rounded number too. Floor wins when both flags are set.
  void Write(const TextCountAnimatorInfo& info) {
    if (info.RoundToFloor)
      current = std::floor(current);
    else if (info.RoundToCeil)
      current = std::ceil(current);
    if (ITextField* text = info.Text.Get()) text->SetText(FormatNumber(current, info.Format));
  }
};

void Tick(const std::shared_ptr<Count>& count, TextCountAnimatorInfo& info) {
  Count& c = *count;
  c.lastTicked = static_cast<int64_t>(std::floor(c.current));
  float progress = std::clamp(c.tween.ElapsedPercentage(true), 0.0f, 1.0f);
  // Pitch moves linearly with the tween's progress: from 1 to 2, a quarter of the way gives 1.25.
  info.PlayOptions.pitch = info.MinPitch + (info.MaxPitch - info.MinPitch) * progress;
  if (!info.RandomAudioClips.empty()) {
    int pick = engine::World::Current().GetRandom().Range(0, static_cast<int>(info.RandomAudioClips.size()));
    if (CustomSoundManager* sound = CustomSoundManager::CustomInstance())
      sound->PlaySound(info.RandomAudioClips[static_cast<size_t>(pick)], info.PlayOptions);
  }
  // Must be closed before the timer starts: a length of 0 or less calls back inside StartTimer,
  // and closing the gate afterwards would undo that opening.
  c.gateOpen = false;
  if (TimersController* timers = TimersController::Instance())
    timers->StartTimer(info.MinTimeBetweenPlaying, 0,
                       engine::Bind(count, [count] { count->gateOpen = true; }));
}

void Update(const std::shared_ptr<Count>& count) {
  Count& c = *count;
  TextCountAnimatorInfo* info = c.Info();
  if (!info) return;
  c.Write(*info);
  // One update gives at most one tick, even when the value jumps from 3 to 6. While the gate is
  // closed lastTicked stays as it was, so a change made meanwhile can still tick at the first
  // update after it opens.
  bool due =
      info->UsePitchedAudioClip && static_cast<int64_t>(std::floor(c.current)) != c.lastTicked && c.gateOpen;
  if (due) Tick(count, *info);
  info->OnEachUpdate.Invoke();
}

}  // namespace

void TextCountTweener::StartTextTween(TextCountAnimatorInfo& textCountAnimatorInfo,
                                      engine::Delegate<> callback) {
  using CountTypes = TextCountAnimatorInfo::CountTypes;
  TextCountAnimatorInfo& info = textCountAnimatorInfo;
  bool readText =
      info.CountFromType == CountTypes::InitialTextValue || info.CountToType == CountTypes::InitialTextValue;
  double parsed = 0;
  // Parsed before any tween exists, so a text that is not a number throws with nothing started. A
  // missing text field counts as empty text and throws as well.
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
  count->owner = this;
  // An address inside the vector's storage marks a description of the component's own list, and
  // the pointer difference is its index: the third element gives 2.
  const bool inList = !_textCountAnimatorInfos.empty() && &info >= _textCountAnimatorInfos.data() &&
                      &info < _textCountAnimatorInfos.data() + _textCountAnimatorInfos.size();
  if (inList)
    count->index = static_cast<int>(&info - _textCountAnimatorInfos.data());
  else
    count->other = &info;
  count->callback = std::move(callback);
  count->current = from;
  // Shows the start value at once, before the startup delay has passed. Reading lastTicked after
  // this uses the rounded value, so the start itself does not count as a change.
  count->Write(info);
  count->lastTicked = static_cast<int64_t>(std::floor(count->current));

  // The getter and setter each hold the shared Count, which keeps it alive after this method
  // returns.
  engine::Tween tween = engine::Tweens::To(
      textObject, [count] { return count->current; }, [count](float value) { count->current = value; }, to,
      duration);
  // Stored because Tick asks the tween for its progress; the kill action clears it again.
  count->tween = tween;
  tween.SetSpeedBased(info.SpeedBased)
      .SetUpdate(engine::UpdateType::Normal, true)
      .SetDelay(delay)
      .SetEase(info.Ease)
      .SetId(id)
      .OnStart(engine::Bind(count,
                            [count] {
                              if (TextCountAnimatorInfo* started = count->Info()) started->OnStart.Invoke();
                            }))
      .OnUpdate(engine::Bind(count, [count] { Update(count); }))
      .OnComplete(engine::Bind(count,
                               [count] {
                                 // The description's listeners run before the caller's callback,
                                 // which does not depend on the description still being there.
                                 if (TextCountAnimatorInfo* ended = count->Info()) ended->OnEnd.Invoke();
                                 if (count->callback) count->callback();
                               }))
      .OnKill(engine::Bind(count, [count] { count->tween = {}; }));
  tween.ForceInit();
}

}  // namespace core
