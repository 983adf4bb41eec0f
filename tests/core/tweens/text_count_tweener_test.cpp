/*
 * Checks number formatting and parsing, and the counters that write a changing number into a text
 * field. The fixture pairs one counter component with a label that remembers each string written
 * to it, so tests can judge both the final text and the steps before it. A test adds a
 * description, starts it by index or with two numbers, advances frames, and then reads the label,
 * the events and the returned task. The last test swaps in a sound manager that records pitches,
 * which the counter reaches through the manager's shared instance.
 */
#include "core/tweens/text_count_tweener.h"

#include <algorithm>

#include "core/core_fixture.h"
#include "core/tweens/number_format.h"
#include "engine/base/errors.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tweening/tweens.h"

namespace core::test {

// The type has to be registered before a component of it is added, which the fixture's constructor
// does; its interface is declared in Describe.
struct Label final : engine::Component, ITextField {
  static void Describe(engine::TypeBuilder<Label>& type) {
    type.Base<engine::Component>().Interface<ITextField>();
  }
  void SetText(std::string value) override {
    text = std::move(value);
    written.push_back(text);
  }
  std::string GetText() const override { return text; }
  std::string text;
  std::vector<std::string> written;
};

namespace {

struct CountTest : CoreTest {
  CountTest() { engine::Register<Label>(); }
  // The members are built before the body of a constructor runs, so these components already exist
  // when the tests add descriptions to them.
  Label* label = world.CreateSceneObject("Label")->AddComponent<Label>();
  TextCountTweener* counter = world.CreateSceneObject("Counter")->AddComponent<TextCountTweener>();
  TextCountAnimatorInfo& Add(float seconds) {
    TextCountAnimatorInfo info;
    info.Text = static_cast<ITextField*>(label);
    info.Duration = FloatValue(seconds);
    info.Ease = engine::Ease::Linear;
    counter->_textCountAnimatorInfos.push_back(info);
    // The reference points into the counter's vector, so a second Add may move the storage and
    // leave an earlier reference dangling.
    return counter->_textCountAnimatorInfos.back();
  }
};

TEST_F(CountTest, FormatsAndParsesNumbers) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  } cases[] = {{1234.5, "n0", "1,235"}, {-1234567.25, "n2", "-1,234,567.25"},
               {999.4, "n0", "999"},    {-0.2, "n0", "0"},
               {2.5, "f1", "2.5"},      {7.6, "d", "8"}};
  // The cases fix the rounding: 1234.5 goes up to 1,235 where rounding halves to even would give
  // 1,234, and -0.2 becomes a plain 0 without a minus sign.
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.format;
  EXPECT_DOUBLE_EQ(ParseNumber(" 1,234.5 "), 1234.5);
  EXPECT_DOUBLE_EQ(ParseNumber("-20"), -20);
  for (const char* bad : {"", "abc", "1.2.3", "$5"})
    EXPECT_THROW(ParseNumber(bad), engine::ArgumentError) << bad;
}

TEST_F(CountTest, CountsFromTheTextToAValueAndEnds) {
  label->SetText("1,000");
  TextCountAnimatorInfo& info = Add(1);
  // Only the end is set to a fixed value; the start keeps its default kind, which reads the 1,000
  // already in the label.
  info.CountToType = TextCountAnimatorInfo::CountTypes::SetValue;
  info.CountTo = FloatValue(2000);
  int starts = 0, ends = 0, callbacks = 0;
  info.OnStart.AddListener(engine::Unowned([&] { ++starts; }));
  info.OnEnd.AddListener(engine::Unowned([&] { ++ends; }));
  engine::Task<> wait = counter->StartTextTweenAsync(0);
  // The same description is now started a second time, so its two events are raised twice, while
  // the callback belongs to this call alone and runs once.
  counter->StartTextTween(0, engine::Unowned([&] { ++callbacks; }));
  Frames(25);
  EXPECT_FALSE(wait.IsDone());
  // The shown text has group separators, so it goes through ParseNumber before it is compared.
  double middle = ParseNumber(label->text);
  EXPECT_GT(middle, 1000);
  EXPECT_LT(middle, 2000);
  Frames(30);
  EXPECT_EQ(label->text, "2,000");
  EXPECT_TRUE(wait.IsDone());
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(CountTest, AnUnreadableTextStartsNothing) {
  label->SetText("soon");
  Add(1);
  EXPECT_THROW(counter->StartTextTween(0), engine::ArgumentError);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
  // The one recorded write is the test's own SetText: the exception leaves before the counter
  // touches the label or makes a tween.
  EXPECT_EQ(label->written.size(), 1u);
}

TEST_F(CountTest, AStoppedCountNeverEnds) {
  TextCountAnimatorInfo& info = Add(1);
  info.RoundToFloor = true;
  int ends = 0;
  info.OnEnd.AddListener(engine::Unowned([&] { ++ends; }));
  // With two numbers the call takes a start and an end, so this counts from 0 to 10 and shows the
  // 0 at once, before a frame has run.
  engine::Task<> wait = counter->StartTextTweenAsync(0, 10);
  EXPECT_EQ(label->text, "0");
  Frames(10);
  counter->StopTweenByText(static_cast<ITextField*>(label));
  std::string stopped = label->text;
  Frames(60);
  EXPECT_EQ(label->text, stopped);
  EXPECT_EQ(ends, 0);
  // Stopping without completing raises no end event and leaves the task pending, so code that
  // awaits it would not go on.
  EXPECT_FALSE(wait.IsDone());
  for (const std::string& text : label->written) EXPECT_EQ(text.find('.'), std::string::npos);

  counter->StartTextTween(3, 5, {});
  // The second argument asks for completion, so the text jumps to the end value 5 although no
  // frame has passed since the start.
  counter->StopTweenByID(label->GetInstanceID(), true);
  EXPECT_EQ(label->text, "5");
}

}  // namespace
}  // namespace core::test

#include "core/audio/custom_sound_manager.h"
#include "engine/audio/audio_clip.h"

namespace core::test {
namespace {

// Records the ticks instead of playing them.
struct TickRecorder final : CustomSoundManager {
  using CustomSoundManager::PlaySound;
  engine::Ref<engine::AudioSource> PlaySound(engine::Ref<engine::AudioClip>,
                                             const engine::SoundPlayOptions& options) override {
    // The options hold the pitch chosen for this tick; the null result means there is no audio
    // source for the caller to use.
    pitches.push_back(options.pitch);
    return nullptr;
  }
  std::vector<float> pitches;
};

TEST_F(CountTest, TicksAreGatedAndTheirPitchRisesWithTime) {
  auto* sound = world.CreateSceneObject("Sound")->AddComponent<TickRecorder>();
  // The counter finds the manager through this shared instance, so the rest of the test means
  // nothing unless the recorder holds it.
  ASSERT_EQ(CustomSoundManager::CustomInstance(), sound);
  TextCountAnimatorInfo& info = Add(1);
  info.CountFromType = info.CountToType = TextCountAnimatorInfo::CountTypes::SetValue;
  info.CountTo = FloatValue(100);
  info.UsePitchedAudioClip = true;
  info.RandomAudioClips = {world.Adopt(engine::AudioClip::FromSamples("tick", {0.1f, 0.1f}, 1, 44100),
                                       &engine::TypeOf<engine::AudioClip>())};
  info.MinTimeBetweenPlaying.Time = DoubleValue(0.2);
  info.MinPitch = 1;
  info.MaxPitch = 2;
  counter->StartTextTween(0);
  Frames(10);
  int ends = 0;
  // The listener goes onto the description in the counter's own list, ten frames into the count.
  counter->GetTextCountAnimatorInfos()[0].OnEnd.AddListener(engine::Unowned([&] { ++ends; }));
  Frames(50);
  EXPECT_EQ(label->text, "100");
  EXPECT_EQ(ends, 1) << "the running count raises a listener added after its start";
  ASSERT_FALSE(sound->pitches.empty());
  EXPECT_EQ(counter->GetTextCountAnimatorInfos()[0].PlayOptions.pitch, sound->pitches.back())
      << "the last tick's pitch stays in the description";
  // One tick per 0.2 s gate over a 1 s count, whichever integers the gate skipped.
  ASSERT_GE(sound->pitches.size(), 4u);
  // A 1 s count holds five gates of 0.2 s; one tick more or less is allowed because frames do not
  // fall exactly on the gates.
  EXPECT_LE(sound->pitches.size(), 6u);
  EXPECT_TRUE(std::is_sorted(sound->pitches.begin(), sound->pitches.end()));
  EXPECT_GE(sound->pitches.front(), 1);
  EXPECT_LE(sound->pitches.back(), 2);
  // On a straight rise from 1 to 2, a tick 0.8 s into the count has pitch 1.8, so the last one
  // must come from the final part of the count.
  EXPECT_GT(sound->pitches.back(), 1.7f);
}

}  // namespace
}  // namespace core::test
