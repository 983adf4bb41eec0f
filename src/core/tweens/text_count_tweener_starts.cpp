// The component's ways to start counts, to await them and to stop them.
#include "core/tweens/text_count_tweener.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/tweening/tweens.h"

namespace core {

void TextCountAnimatorInfo::Describe(engine::TypeBuilder<TextCountAnimatorInfo>& type) {
  using T = TextCountAnimatorInfo;
  type.Field("Name", &T::Name)
      .Field("Text", &T::Text)
      .Field("Format", &T::Format)
      .Field("RoundToFloor", &T::RoundToFloor)
      .Field("RoundToCeil", &T::RoundToCeil)
      .Field("CountFromType", &T::CountFromType)
      .Field("CountFrom", &T::CountFrom)
      .Field("CountToType", &T::CountToType)
      .Field("CountTo", &T::CountTo)
      .Field("StartupDelay", &T::StartupDelay)
      .Field("Duration", &T::Duration)
      .Field("SpeedBased", &T::SpeedBased)
      .Field("Ease", &T::Ease)
      .Field("UsePitchedAudioClip", &T::UsePitchedAudioClip)
      .Field("RandomAudioClips", &T::RandomAudioClips)
      .Field("PlayOptions", &T::PlayOptions)
      .Field("MinTimeBetweenPlaying", &T::MinTimeBetweenPlaying)
      .Field("MinPitch", &T::MinPitch)
      .Field("MaxPitch", &T::MaxPitch)
      .Field("IDType", &T::IDType)
      .Field("CustomID", &T::CustomID)
      .Field("OnStart", &T::OnStart)
      .Field("OnEachUpdate", &T::OnEachUpdate)
      .Field("OnEnd", &T::OnEnd);
}

void TextCountTweener::Describe(engine::TypeBuilder<TextCountTweener>& type) {
  using T = TextCountTweener;
  type.Base<engine::Component>()
      .Field("_animateOnStart", &T::_animateOnStart)
      .Field("_textCountAnimatorInfos", &T::_textCountAnimatorInfos)
      .Operation("StartTextTweens", &T::StartTextTweens)
      .Operation("StartTextTween", static_cast<void (T::*)(int)>(&T::StartTextTween));
}

void TextCountTweener::OnStart() {
  if (_animateOnStart) StartTextTweens();
}

void TextCountTweener::StartTextTweens() {
  for (TextCountAnimatorInfo& info : _textCountAnimatorInfos) StartTextTween(info, {});
}

engine::Task<> TextCountTweener::StartTextTweensAsync() {
  auto done = std::make_shared<std::vector<bool>>(_textCountAnimatorInfos.size(), false);
  for (size_t i = 0; i < _textCountAnimatorInfos.size(); ++i)
    StartTextTween(_textCountAnimatorInfos[i], engine::Bind(this, [done, i] { (*done)[i] = true; }));
  return WaitAll(done);
}

void TextCountTweener::StartTextTween(int textCountAnimatorInfoIndex, engine::Delegate<> onComplete) {
  StartTextTween(_textCountAnimatorInfos.at(static_cast<size_t>(textCountAnimatorInfoIndex)),
                 std::move(onComplete));
}

engine::Task<> TextCountTweener::StartTextTweenAsync(int textCountAnimatorInfoIndex) {
  auto done = std::make_shared<std::vector<bool>>(1, false);
  StartTextTween(textCountAnimatorInfoIndex, engine::Bind(this, [done] { (*done)[0] = true; }));
  return WaitAll(done);
}

void TextCountTweener::SetFirst(float fromValue, float toValue) {
  TextCountAnimatorInfo& first = _textCountAnimatorInfos.at(0);
  first.CountFromType = first.CountToType = TextCountAnimatorInfo::CountTypes::SetValue;
  first.CountFrom = FloatValue(fromValue);
  first.CountTo = FloatValue(toValue);
}

void TextCountTweener::StartTextTween(float fromValue, float toValue, engine::Delegate<> onComplete) {
  SetFirst(fromValue, toValue);
  StartTextTween(0, std::move(onComplete));
}

engine::Task<> TextCountTweener::StartTextTweenAsync(float fromValue, float toValue) {
  SetFirst(fromValue, toValue);
  return StartTextTweenAsync(0);
}

engine::Task<> TextCountTweener::WaitAll(std::shared_ptr<std::vector<bool>> done) {
  do co_await engine::NextFrame();
  while (!std::all_of(done->begin(), done->end(), [](bool d) { return d; }));
}

void TextCountTweener::StopTweenByID(int tweenID, bool complete) {
  if (engine::Tweens::IsTweening(tweenID)) engine::Tweens::KillById(tweenID, complete);
}

void TextCountTweener::StopTweenByText(engine::Ref<ITextField> text, bool complete) {
  if (const auto* object = dynamic_cast<const engine::Object*>(text.Get()))
    StopTweenByID(object->GetInstanceID(), complete);
}

}  // namespace core
