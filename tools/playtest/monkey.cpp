// `monkey SECONDS`: a storm of random input on whatever the game shows, for that much unscaled
// time. Taps (most of them on a visible button, so that the screens get opened and closed),
// swipes, a second finger beside the first, the window losing and getting back its focus, and
// the window changing its size and shape. The storm is drawn from the run's seed, so a seed
// always plays the same storm. Its fingers are touches; after it, the script's own fingers are
// touches too, since a screen that has been touched takes no mouse finger any more. It ends
// with every finger lifted, the focus back and the script's own screen size, and then finds the
// way back to throwing as a player would, tapping buttons until the ball is under control and
// nothing of the interface covers the middle of the screen; it fails if that takes two minutes.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "driver.h"
#include "engine/base/data_node.h"
#include "engine/base/random.h"
#include "engine/canvas/selectable.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace playtest {
namespace {

constexpr int64_t kFirstTouch = 1;
constexpr int64_t kSecondTouch = 2;

void CollectButtons(engine::SceneObject& object, std::vector<engine::Button*>& out) {
  if (!object.IsActiveInHierarchy()) return;
  if (auto* button = object.GetComponent<engine::Button>(); button && button->IsInteractable())
    out.push_back(button);
  for (engine::Transform* child : object.GetTransform().GetChildren())
    CollectButtons(child->GetSceneObject(), out);
}

// The frames of one storm and the draws that shape it.
class Storm {
 public:
  Storm(Driver& driver, engine::Random& random, int frames)
      : _driver(driver), _random(random), _frames(frames) {}

  bool IsOver() const { return _frame >= _frames; }
  void Frames(int count) {
    _driver.Step(count);
    _frame += count;
  }
  engine::Vector2 AnyPoint() { return engine::Vector2(_random.Value(), _random.Value()); }
  float Between(float low, float high) { return _random.Range(low, high); }
  int Between(int low, int high) { return _random.Range(low, high + 1); }
  bool Chance(double odds) { return _random.NextDouble() < odds; }

 private:
  Driver& _driver;
  engine::Random& _random;
  int _frames;
  int _frame = 0;
};

}  // namespace

void Driver::Touch(int64_t id, engine::FingerPhase phase, engine::Vector2 fraction) {
  engine::Window& window = _game.GetWindow();
  engine::Input& input = _game.GetWorld().Get<engine::Input>();
  input.SetScreenSize(window.GetPixelSize());
  input.FeedFinger(id, phase, fraction * window.GetPixelSize());
}

engine::Vector2 Driver::SomeButton(engine::Random& random) {
  std::vector<engine::Button*> buttons;
  for (engine::SceneObject* root : _game.GetWorld().AllRoots()) CollectButtons(*root, buttons);
  if (buttons.empty()) return engine::Vector2(random.Value(), random.Value());
  engine::Button& button =
      *buttons[static_cast<size_t>(random.Range(0, static_cast<int32_t>(buttons.size())))];
  engine::Vector2 at = ScreenFraction(button.GetSceneObject());
  return engine::Vector2(std::clamp(at.x, 0.0f, 1.0f), std::clamp(at.y, 0.0f, 1.0f));
}

void Driver::Monkey(double seconds) {
  if (seconds < 0) Fail("cannot storm for a negative time");
  if (_fingerDown) Finger(_finger.x, _finger.y, false);
  _touchMode = true;
  engine::Random random(_options.seed + static_cast<uint64_t>(_current ? _current->line : 0));
  Storm storm(*this, random, static_cast<int>(std::lround(seconds * _options.fps)));
  engine::Window& window = _game.GetWindow();
  using Phase = engine::FingerPhase;

  while (!storm.IsOver()) {
    const int pick = storm.Between(0, 99);
    if (pick < 30) {  // a tap, mostly on a button
      engine::Vector2 at = storm.Chance(0.6) ? SomeButton(random) : storm.AnyPoint();
      Touch(kFirstTouch, Phase::Began, at);
      storm.Frames(storm.Between(1, 3));
      Touch(kFirstTouch, Phase::Ended, at);
      storm.Frames(storm.Between(1, 20));
    } else if (pick < 65) {  // a swipe, now and then cut off by the system
      engine::Vector2 from = storm.AnyPoint(), to = storm.AnyPoint();
      const int steps = storm.Between(2, 40);
      Touch(kFirstTouch, Phase::Began, from);
      storm.Frames(1);
      for (int i = 1; i <= steps; ++i) {
        Touch(kFirstTouch, Phase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
        storm.Frames(1);
      }
      Touch(kFirstTouch, storm.Chance(0.1) ? Phase::Canceled : Phase::Ended, to);
      storm.Frames(storm.Between(1, 30));
    } else if (pick < 80) {  // a second finger while the first is down
      engine::Vector2 first = storm.AnyPoint(), second = storm.AnyPoint();
      Touch(kFirstTouch, Phase::Began, first);
      storm.Frames(storm.Between(1, 5));
      Touch(kSecondTouch, Phase::Began, second);
      for (int i = storm.Between(1, 20); i > 0; --i) {
        first = engine::Vector2(std::clamp(first.x + storm.Between(-0.05f, 0.05f), 0.0f, 1.0f), first.y);
        second = engine::Vector2(second.x, std::clamp(second.y + storm.Between(-0.05f, 0.05f), 0.0f, 1.0f));
        Touch(kFirstTouch, Phase::Moved, first);
        Touch(kSecondTouch, Phase::Moved, second);
        storm.Frames(1);
      }
      const bool firstLiftsFirst = storm.Chance(0.5);
      Touch(firstLiftsFirst ? kFirstTouch : kSecondTouch, Phase::Ended, firstLiftsFirst ? first : second);
      storm.Frames(storm.Between(0, 5));
      Touch(firstLiftsFirst ? kSecondTouch : kFirstTouch, Phase::Ended, firstLiftsFirst ? second : first);
      storm.Frames(1);
    } else if (pick < 88) {  // the window loses its focus for a while
      window.InjectFocus(false);
      storm.Frames(storm.Between(1, 90));
      window.InjectFocus(true);
      storm.Frames(1);
    } else if (pick < 94) {  // a new size, portrait or landscape
      const int shortSide = storm.Between(240, 1080);
      const int longSide = storm.Between(shortSide, 2400);
      if (storm.Chance(0.5))
        window.SetSize(shortSide, longSide);
      else
        window.SetSize(longSide, shortSide);
      storm.Frames(storm.Between(1, 10));
    } else {  // the player looks on
      storm.Frames(storm.Between(1, 180));
    }
  }
  window.InjectFocus(true);
  window.SetSize(_options.width, _options.height);
  Step(1);
  FindTheWayBack(random);
}

bool Driver::CanThrow() {
  engine::Component* ball = FindBallIfAny();
  if (!ball) return false;
  engine::DataNode control = DescribeFields(*ball).AsNode("BallController").Member("_isUnderControl");
  if (!control.IsBool() || !control.AsBool()) return false;
  engine::Window& window = _game.GetWindow();
  return !_game.GetWorld().Get<engine::Input>().IsOverGui(window.GetPixelSize() * 0.5f);
}

void Driver::FindTheWayBack(engine::Random& random) {
  // As a player would: whatever screen is up, its buttons lead back to the level sooner or later.
  constexpr double kPatience = 120;  // unscaled seconds
  const int limit = static_cast<int>(std::lround(kPatience * _options.fps));
  const int pause = std::max(1, _options.fps / 2);
  int taps = 0;
  for (int frame = 0; !CanThrow(); frame += pause + 1, ++taps) {
    if (frame >= limit)
      Fail(fmt::format("after the storm, the ball could not be thrown within {} s", kPatience));
    engine::Vector2 at = SomeButton(random);
    Touch(1, engine::FingerPhase::Began, at);
    Step(1);
    Touch(1, engine::FingerPhase::Ended, at);
    Step(pause);
  }
  std::printf("monkey: the ball can be thrown after %d taps\n", taps);
}

}  // namespace playtest
