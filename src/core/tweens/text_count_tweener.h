// TextCountTweener: counts numbers shown in text widgets from one value to another, writing
// every intermediate value with a number format and playing tick sounds whose pitch rises with
// the elapsed time.
//
// Each start makes one count, owned by its tween's actions (the tween targets the text widget,
// so it dies with it); a count works on its description and does not stop another one on the same
// text. A killed count
// raises neither OnEnd nor its callback. Ticks play through the CustomSoundManager at most once
// per MinTimeBetweenPlaying (a TimersController countdown), and only when the shown whole number
// changed. Awaitables are owned by the component and cancelled when it is destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/text_fields/text_field.h"
#include "core/timers/timer_info.h"
#include "core/values/base_value.h"
#include "engine/audio/sound_track.h"
#include "engine/base/delegate.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/task.h"
#include "engine/scene/component.h"
#include "engine/tweening/ease.h"

namespace engine {
class AudioClip;
}

namespace core {

struct TextCountAnimatorInfo {
  enum class CountTypes : int32_t { InitialTextValue, SetValue };
  enum class IDTypes : int32_t { BasedOnTextInstanceID, Custom };
  static void Describe(engine::TypeBuilder<TextCountAnimatorInfo>& type);

  std::string Name;
  engine::Ref<ITextField> Text;
  std::string Format = "n0";
  bool RoundToFloor = false;
  bool RoundToCeil = false;
  CountTypes CountFromType = CountTypes::InitialTextValue;
  FloatValue CountFrom;
  CountTypes CountToType = CountTypes::InitialTextValue;
  FloatValue CountTo;
  FloatValue StartupDelay;  // seconds
  FloatValue Duration;      // seconds, or units per second when SpeedBased
  bool SpeedBased = false;
  engine::Ease Ease = engine::Ease::Unset;
  bool UsePitchedAudioClip = false;
  std::vector<engine::Ref<engine::AudioClip>> RandomAudioClips;
  engine::SoundPlayOptions PlayOptions;
  TimerInfo MinTimeBetweenPlaying;
  float MinPitch = 0;
  float MaxPitch = 0;
  IDTypes IDType = IDTypes::BasedOnTextInstanceID;
  int32_t CustomID = 0;
  engine::Event<> OnStart;
  engine::Event<> OnEachUpdate;
  engine::Event<> OnEnd;
};

class TextCountTweener final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TextCountTweener>& type);

  void StartTextTweens();
  engine::Task<> StartTextTweensAsync();
  void StartTextTween(int textCountAnimatorInfoIndex) { StartTextTween(textCountAnimatorInfoIndex, {}); }
  void StartTextTween(int textCountAnimatorInfoIndex, engine::Delegate<> onComplete);
  engine::Task<> StartTextTweenAsync(int textCountAnimatorInfoIndex);
  /// Rewrites the first description to count from `fromValue` to `toValue`, then starts it.
  void StartTextTween(float fromValue, float toValue, engine::Delegate<> onComplete);
  engine::Task<> StartTextTweenAsync(float fromValue, float toValue);
  /// The start itself; the count works on `textCountAnimatorInfo`, which must outlive it unless
  /// it is one of this component's. Throws engine::ArgumentError when a number read from the text
  /// is not one.
  void StartTextTween(TextCountAnimatorInfo& textCountAnimatorInfo, engine::Delegate<> callback);
  void StopTweenByID(int tweenID, bool complete = false);
  void StopTweenByText(engine::Ref<ITextField> text, bool complete = false);

  std::vector<TextCountAnimatorInfo>& GetTextCountAnimatorInfos() { return _textCountAnimatorInfos; }

  bool _animateOnStart = false;
  std::vector<TextCountAnimatorInfo> _textCountAnimatorInfos;

 private:
  void OnStart() override;
  void SetFirst(float fromValue, float toValue);
  engine::Task<> WaitAll(std::shared_ptr<std::vector<bool>> done);

  std::vector<engine::Task<>> _waits;
};

}  // namespace core
