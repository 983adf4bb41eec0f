// The component's ways to start counts, to await them and to stop them.
#include "core/tweens/text_count_tweener.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/scene_object.h"
#include "engine/tweening/tweens.h"

namespace core {

// Registers each field under the same string as its member, and a Note describes the Field just
// before it in the chain. A member added to the struct stays undescribed until it gets a Field
// line of its own here.
void TextCountAnimatorInfo::Describe(engine::TypeBuilder<TextCountAnimatorInfo>& type) {
  using T = TextCountAnimatorInfo;
  // With `SpeedBased` the length follows from the distance: counting from 0 to 500 with a
  // `Duration` of 100 takes 5 seconds, while without it the same description takes 100.
  type.Field("Name", &T::Name)
      .Note("A label for the count; nothing reads it.")
      .Field("Text", &T::Text)
      .Note("The text the count writes its numbers into (and reads its start or end from).")
      .Field("Format", &T::Format)
      .Note(
          "How each number is written: \"n<d>\" groups thousands with commas and keeps d decimals (\"n0\": "
          "1,234), \"f<d>\" keeps d decimals without grouping, \"d\" or \"0\" whole numbers, empty the "
          "shortest form.")
      .Field("RoundToFloor", &T::RoundToFloor)
      .Note("Rounds each number down before writing it.")
      .Field("RoundToCeil", &T::RoundToCeil)
      .Note("Rounds each number up before writing it; read only without `RoundToFloor`.")
      .Field("CountFromType", &T::CountFromType)
      .Note("Whether the count starts from the number the text shows or from `CountFrom`.")
      .Field("CountFrom", &T::CountFrom)
      .Note("The number counted from, for the SetValue kind.")
      .Field("CountToType", &T::CountToType)
      .Note("Whether the count ends at the number the text shows or at `CountTo`.")
      .Field("CountTo", &T::CountTo)
      .Note("The number counted to, for the SetValue kind.")
      .Field("StartupDelay", &T::StartupDelay)
      .Note("The wait before counting, in seconds.")
      .Field("Duration", &T::Duration)
      .Note(
          "How long the count takes, in seconds (a speed, in numbers a second, with `SpeedBased`); it runs "
          "on real time.")
      .Field("SpeedBased", &T::SpeedBased)
      .Note("Reads `Duration` as a speed rather than a length of time.")
      .Field("Ease", &T::Ease)
      .Note("The curve the count follows from start to end.")
      .Field("UsePitchedAudioClip", &T::UsePitchedAudioClip)
      .Note(
          "Plays a tick each time the whole number shown changes, at most once each `MinTimeBetweenPlaying`.")
      .Field("RandomAudioClips", &T::RandomAudioClips)
      .Note("The ticks, one drawn at random each time; empty plays none.")
      .Field("PlayOptions", &T::PlayOptions)
      .Note("How the ticks play; their pitch is set by the count.")
      .Field("MinTimeBetweenPlaying", &T::MinTimeBetweenPlaying)
      .Note("The shortest time between two ticks, in seconds.")
      .Field("MinPitch", &T::MinPitch)
      .Note("The ticks' pitch at the count's start (1 is the clip's own pitch).")
      .Field("MaxPitch", &T::MaxPitch)
      .Note("The ticks' pitch at the count's end; the pitch rises evenly in between.")
      .Field("IDType", &T::IDType)
      .Note("Whether the count's identifier is its text's or `CustomID`; counts are stopped by it.")
      .Field("CustomID", &T::CustomID)
      .Note("The count's identifier, for the Custom kind.")
      .Field("OnStart", &T::OnStart)
      .Note("Raised when the count starts, after its delay.")
      .Field("OnEachUpdate", &T::OnEachUpdate)
      .Note("Raised each time the count writes a number.")
      .Field("OnEnd", &T::OnEnd)
      .Note("Raised when the count reaches its end; not when it is stopped.");
}

// Publishes only the two plain ways to start counts as operations; the awaitable, ranged and
// stopping forms are reachable from C++ alone. The cast on `StartTextTween` is needed because the
// name is overloaded, and it picks the form that takes just an index.
void TextCountTweener::Describe(engine::TypeBuilder<TextCountTweener>& type) {
  using T = TextCountTweener;
  type.Base<engine::Component>()
      .Field("_animateOnStart", &T::_animateOnStart)
      .Note("Starts every count when the object starts.")
      .Field("_textCountAnimatorInfos", &T::_textCountAnimatorInfos)
      .Note("The counts this component can start, by number from 0.")
      .Operation("StartTextTweens", &T::StartTextTweens)
      .Note("Starts every count.")
      .Operation("StartTextTween", static_cast<void (T::*)(int)>(&T::StartTextTween))
      .Note("Starts the count with the number given; an unknown number is an error.");
}

// The component's own start hook, not the `OnStart` event that each description carries.
void TextCountTweener::OnStart() {
  if (_animateOnStart) StartTextTweens();
}

// Starts run in list order. If one throws because its text holds no number, the counts before it
// keep running and those after it are not started.
void TextCountTweener::StartTextTweens() {
  for (TextCountAnimatorInfo& info : _textCountAnimatorInfos) StartTextTween(info, {});
}

// Not a coroutine itself: the counts start during this call, and an error in starting one comes
// out of the call rather than out of the task.
engine::Task<> TextCountTweener::StartTextTweensAsync() {
  // One flag per description, shared by the callbacks and the waiting task because this local is
  // gone once the method returns.
  auto done = std::make_shared<std::vector<bool>>(_textCountAnimatorInfos.size(), false);
  for (size_t i = 0; i < _textCountAnimatorInfos.size(); ++i)
    StartTextTween(_textCountAnimatorInfos[i], engine::Bind(this, [done, i] { (*done)[i] = true; }));
  return WaitAll(done);
}

// A negative index turns into a huge unsigned one, so `at` rejects it with std::out_of_range just
// as it does an index past the end.
void TextCountTweener::StartTextTween(int textCountAnimatorInfoIndex, engine::Delegate<> onComplete) {
  StartTextTween(_textCountAnimatorInfos.at(static_cast<size_t>(textCountAnimatorInfoIndex)),
                 std::move(onComplete));
}

// Uses a single flag so that `WaitAll` serves one count as well as a whole list.
engine::Task<> TextCountTweener::StartTextTweenAsync(int textCountAnimatorInfoIndex) {
  auto done = std::make_shared<std::vector<bool>>(1, false);
  StartTextTween(textCountAnimatorInfoIndex, engine::Bind(this, [done] { (*done)[0] = true; }));
  return WaitAll(done);
}

// The change is lasting: a later plain start of index 0 counts over the same range again. Format,
// duration, sounds and events are left as they were. With no descriptions `at(0)` throws, so
// nothing gets started.
void TextCountTweener::SetFirst(float fromValue, float toValue) {
  TextCountAnimatorInfo& first = _textCountAnimatorInfos.at(0);
  first.CountFromType = first.CountToType = TextCountAnimatorInfo::CountTypes::SetValue;
  first.CountFrom = FloatValue(fromValue);
  first.CountTo = FloatValue(toValue);
}

// The range has to be written before the start, which takes its numbers from the description.
void TextCountTweener::StartTextTween(float fromValue, float toValue, engine::Delegate<> onComplete) {
  SetFirst(fromValue, toValue);
  StartTextTween(0, std::move(onComplete));
}

engine::Task<> TextCountTweener::StartTextTweenAsync(float fromValue, float toValue) {
  SetFirst(fromValue, toValue);
  return StartTextTweenAsync(0);
}

// Takes the pointer by value so that the coroutine keeps the flags alive between frames.
engine::Task<> TextCountTweener::WaitAll(std::shared_ptr<std::vector<bool>> done) {
  // The test comes after the wait, so even an empty list, for which all_of is true, takes one
  // frame. Flags of {true, false} mean another frame.
  do co_await engine::NextFrame();
  while (!std::all_of(done->begin(), done->end(), [](bool d) { return d; }));
}

// The lookup goes to the tweening library by number and not to this component's list, so the
// identifier alone decides what is stopped.
void TextCountTweener::StopTweenByID(int tweenID, bool complete) {
  if (engine::Tweens::IsTweening(tweenID)) engine::Tweens::KillById(tweenID, complete);
}

// Reaches counts identified by their text; one with a `CustomID` has to be stopped through
// `StopTweenByID`. A text that is no engine object, or a null one, makes the cast null and the
// call does nothing.
void TextCountTweener::StopTweenByText(engine::Ref<ITextField> text, bool complete) {
  if (const auto* object = dynamic_cast<const engine::Object*>(text.Get()))
    StopTweenByID(object->GetInstanceID(), complete);
}

}  // namespace core
