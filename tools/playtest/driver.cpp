/*
 * Plays a parsed script against the game: `Run` hands each command to `Execute`, which checks its
 * arguments and calls the matching method. Methods that act on the game feed an input and then
 * call `Step`, which advances the simulated clock frame by frame. A failed check throws, and `Run`
 * turns the exception into one message with the script line, then stops. Observers set in the
 * constructor collect event names in `_seen`, which `Until` searches and empties. A fall watch
 * started by `felled` is checked after each frame in `Step` and is waited for once the last
 * command is done.
 */
#include "driver.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "core/events/event_controller.h"
#include "core/popups/popup_ui_manager.h"
#include "engine/base/data_node.h"
#include "engine/base/serde.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/input/input_codes.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/storage.h"
#include "services/analytics/analytics_manager.h"

namespace playtest {
namespace {

// Derives from `std::runtime_error`, so the handlers in `Run` report it in the same form as
// exceptions from the engine or the standard library.
struct CommandFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `std::stod` stops at the first character it cannot use, so the count of characters used is
// compared with the length: "12abc" uses 2 of 5 and is refused. "inf" and "nan" parse but are not
// finite. Empty and out-of-range text throws inside the `try`, and all these cases end in the one
// message below.
double ParseNumber(const std::string& text, const char* what) {
  try {
    size_t used = 0;
    double value = std::stod(text, &used);
    if (used == text.size() && std::isfinite(value)) return value;
  } catch (const std::exception&) {
  }
  throw CommandFailed(fmt::format("{} must be a number, not \"{}\"", what, text));
}

// Depth first, the object itself before its children, so among objects of the same name the first
// in child order wins.
engine::SceneObject* FindBelow(engine::SceneObject& root, const std::string& name) {
  if (root.GetName() == name) return &root;
  for (engine::Transform* child : root.GetTransform().GetChildren())
    if (engine::SceneObject* found = FindBelow(child->GetSceneObject(), name)) return found;
  return nullptr;
}

// A value as JSON text: numbers and flags compare as such, anything else as text.
std::string Normalize(const std::string& text) {
  try {
    auto document = engine::DataNode::Parse(text, "value");
    return engine::DataNode::Root(document).Dump();
  } catch (const engine::DataError&) {
    // Text that does not parse, such as a bare word, is written as a JSON string, so callers can
    // parse the result again without handling an error.
    engine::DataWriter writer;
    writer.SetString(text);
    return writer.Dump();
  }
}

// Equal values: numbers within a relative 1e-4, arrays and objects member by member.
bool SameValue(const engine::DataNode& a, const engine::DataNode& b) {
  if (a.IsNumber() && b.IsNumber()) {
    double x = a.AsDouble(), y = b.AsDouble();
    // The floor of 1.0 makes the tolerance absolute for small numbers: 0 and 0.00005 are equal,
    // while 1000 may differ by up to 0.1.
    return std::abs(x - y) <= 1e-4 * std::max(1.0, std::max(std::abs(x), std::abs(y)));
  }
  if (a.IsArray() && b.IsArray()) {
    if (a.Size() != b.Size()) return false;
    for (size_t i = 0; i < a.Size(); ++i)
      if (!SameValue(a[i], b[i])) return false;
    return true;
  }
  if (a.IsObject() && b.IsObject()) {
    if (a.MemberNames() != b.MemberNames()) return false;
    for (const std::string& name : a.MemberNames())
      if (!SameValue(a.Member(name), b.Member(name))) return false;
    return true;
  }
  // Text, flags and values of different kinds are equal only if their JSON is the same, so the
  // number 1 differs from the string "1", which keeps its quotes.
  return a.Dump() == b.Dump();
}

bool Compare(const engine::DataNode& actual, const std::string& op, const std::string& expected) {
  // A text field is compared with the value as written, so "250" matches the text 250.
  if (actual.IsString() && (op == "==" || op == "!=")) return (actual.AsString() == expected) == (op == "==");
  auto document = engine::DataNode::Parse(Normalize(expected), "value");
  engine::DataNode wanted = engine::DataNode::Root(document);
  if (op == "==") return SameValue(actual, wanted);
  if (op == "!=") return !SameValue(actual, wanted);
  if (!actual.IsNumber()) throw CommandFailed(fmt::format("{} compares numbers, not {}", op, actual.Dump()));
  // Ordering has no tolerance, unlike `==`: 1.00001 equals 1 but is not `<=` 1. An expected value
  // that is not a number fails the command instead of comparing as false.
  double a = actual.AsDouble(), b = ParseNumber(expected, "the value");
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  if (op == ">=") return a >= b;
  throw CommandFailed(fmt::format("unknown comparison \"{}\" (==, !=, <, <=, >, >=)", op));
}

}  // namespace

// Both observers capture `this`, so the driver must stay where it is until its destructor clears
// them. The game's world is made current before they are set, and again before they are cleared.
Driver::Driver(app::Game& game, DriverOptions options) : _game(game), _options(std::move(options)) {
  _game.GetWorld().MakeCurrent();
  core::EventController::SetObserver([this](const std::string& key) { _seen.push_back(key); });
  services::AnalyticsManager::SetEventObserver(
      [this](std::string_view name, const services::AnalyticsFields* fields) { ReportEvent(name, fields); });
}

void Driver::ReportEvent(std::string_view name, const services::AnalyticsFields* fields) {
  std::string line = fmt::format("event {}", name);
  if (fields) {
    for (const auto& [key, value] : fields->Entries()) {
      std::string text = std::visit(
          [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
              return v;
            else if constexpr (std::is_same_v<V, bool>)
              return v ? "true" : "false";
            else
              return fmt::format("{}", v);
          },
          value);
      line += fmt::format(" {}={}", key, text);
    }
  }
  std::printf("%s\n", line.c_str());
  // The name arrives as a view; the entry in `_seen` is a string of its own and stays valid after
  // the event is over.
  _seen.emplace_back(name);
}

// Without this, an event raised after the driver is gone would call into a destroyed object.
Driver::~Driver() {
  _game.GetWorld().MakeCurrent();
  core::EventController::SetObserver(nullptr);
  services::AnalyticsManager::SetEventObserver(nullptr);
}

void Driver::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // The step is 1/fps of game time whatever the real time taken, so a script does not depend on
    // the speed of the machine.
    _game.RunFrame(1.0 / _options.fps);
    if (!_falls.IsActive()) continue;
    // A fall failure leaves the loop at once, and during the script it is reported under the
    // command then running, not under the `felled` line.
    if (std::string failure = _falls.Frame(_game.GetWorld()); !failure.empty()) Fail(failure);
  }
}

// `_current` and `_fallsCommand` point into `commands`, so the vector must not change or go away
// while the script runs.
bool Driver::Run(const std::vector<Command>& commands) {
  for (const Command& command : commands) {
    _current = &command;
    try {
      Execute(command);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s:%d: %s: %s\n", _options.scriptName.c_str(), command.line, command.text.c_str(),
                   e.what());
      return false;
    }
  }
  _current = nullptr;
  // Figures may still be falling when the script ends. They are waited for here, and a failure now
  // names the `felled` line, as no other command is running.
  if (!_fallsCommand) return true;
  try {
    FinishFalls();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s:%d: %s: %s\n", _options.scriptName.c_str(), _fallsCommand->line,
                 _fallsCommand->text.c_str(), e.what());
    return false;
  }
  return true;
}

void Driver::FinishFalls() {
  // Game time may stand still (a paused game): give up after the limit and a minute of frames.
  const int frames = static_cast<int>(std::lround((_falls.GetLimit() + 60) * _options.fps));
  for (int frame = 0; _falls.IsPending(); ++frame) {
    if (frame >= frames) Fail("a felled figure was still being timed when game time stood still");
    Step(1);
  }
}

// Declared `[[noreturn]]`, so callers may use a pointer straight after `if (!pointer) Fail(...)`.
void Driver::Fail(const std::string& message) const {
  throw CommandFailed(message);
}

// The required arguments must already be present, since they are indexed without a check; only the
// optional ones are tested by size.
void Driver::Execute(const Command& command) {
  const auto& a = command.arguments;
  if (command.name == "wait") return Wait(ParseNumber(a[0], "SECONDS"));
  if (command.name == "until") return Until(a[0], a.size() > 1 ? ParseNumber(a[1], "SECONDS") : 10.0);
  if (command.name == "expect") {
    // The word `save` selects the form with a key and a value; otherwise the arguments are object,
    // component, field path, comparison and value.
    if (a[0] == "save") return ExpectSave(a[1], a[2]);
    return ExpectField(command);
  }
  if (command.name == "print") return Print(a[0], a.size() > 1 ? &a[1] : nullptr);
  if (command.name == "press") return Finger(ParseNumber(a[0], "X"), ParseNumber(a[1], "Y"), true);
  if (command.name == "move") {
    // `Finger` with `pressed` set would begin a new press if no finger were down, so a stray
    // `move` is refused here.
    if (!_fingerDown) Fail("move needs a finger down (press first)");
    return Finger(ParseNumber(a[0], "X"), ParseNumber(a[1], "Y"), true);
  }
  if (command.name == "release") return Finger(_finger.x, _finger.y, false);
  if (command.name == "swipe") return Swipe(ParseNumber(a[0], "DX"), ParseNumber(a[1], "DY"));
  if (command.name == "key") return Key(a[0], a[1]);
  if (command.name == "focus") return Focus(a[0]);
  if (command.name == "shot") return Shot(a[0]);
  if (command.name == "tap") return Tap(a[0]);
  if (command.name == "throw")
    return Throw(a[0], ParseNumber(a[1], "POWER"), a.size() > 2 ? ParseNumber(a[2], "DEGREES") : 0.0);
  if (command.name == "monkey") return Monkey(ParseNumber(a[0], "SECONDS"));
  if (command.name == "option") return Option(a[0], a.size() > 1 ? &a[1] : nullptr);
  if (command.name == "felled") {
    const double limit = ParseNumber(a[0], "SECONDS");
    if (limit < 0) Fail("cannot allow a negative time");
    // Kept so that `Run` knows a watch was started and which line to name if it fails at the end.
    _fallsCommand = &command;
    return _falls.Start(limit);
  }
  Fail(fmt::format("\"{}\" needs a part of the game this build does not have", command.name));
}

void Driver::Wait(double seconds) {
  if (seconds < 0) Fail("cannot wait a negative time");
  // Rounded to whole frames: at 60 a second, 0.5 s is 30 frames and 0.004 s is none.
  Step(static_cast<int>(std::lround(seconds * _options.fps)));
}

// The test comes before the first step, so something that came since the last `until` succeeds
// without running a frame. At 60 frames a second the default 10 s allows 600 steps, with a last
// look after the 600th.
void Driver::Until(const std::string& name, double seconds) {
  auto seen = [&] {
    if (std::find(_seen.begin(), _seen.end(), name) != _seen.end()) return true;
    core::PopupUIManager* popups = core::PopupUIManager::Existing();
    return popups && popups->GetPopup(name) != nullptr;  // that popup is open
  };
  int limit = static_cast<int>(std::lround(seconds * _options.fps));
  for (int frame = 0; !seen(); ++frame) {
    if (frame >= limit) Fail(fmt::format("\"{}\" did not come within {} s", name, seconds));
    Step(1);
  }
  // Everything is forgotten, not just the match: if A and B come in the same frame, `until A`
  // followed by `until B` waits for another B. A popup that is still open matches again, as it is
  // looked up afresh.
  _seen.clear();
}

void Driver::ExpectSave(const std::string& key, const std::string& value) {
  const engine::SaveValue* stored = engine::Storage::Saves().Find(key);
  if (!stored) Fail(fmt::format("the save has no \"{}\"", key));
  std::string actual = std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string>)
          return v;
        else if constexpr (std::is_same_v<V, bool>)
          return v ? "true" : "false";
        else
          return fmt::format("{}", v);
      },
      *stored);
  // Both sides are normalised, so a stored text 250 and a stored number 250 both match 250 in the
  // script.
  auto actualDocument = engine::DataNode::Parse(Normalize(actual), "save");
  auto wantedDocument = engine::DataNode::Parse(Normalize(value), "value");
  if (!SameValue(engine::DataNode::Root(actualDocument), engine::DataNode::Root(wantedDocument)))
    Fail(fmt::format("save \"{}\" is {}, not {}", key, actual, value));
}

void Driver::Finger(double x, double y, bool pressed) {
  if (x < 0 || x > 1 || y < 0 || y > 1) Fail("a finger's position is a fraction of the screen, 0 to 1");
  // Read before `_fingerDown` is overwritten, because the touch phase depends on both states: up
  // to down is Began, down to down Moved, down to up Ended. Up to up sends no touch.
  const bool wasDown = _fingerDown;
  _finger = engine::Vector2(static_cast<float>(x), static_cast<float>(y));
  _fingerDown = pressed;
  if (_touchMode) {
    using Phase = engine::FingerPhase;
    if (pressed || wasDown)
      Touch(1, !wasDown ? Phase::Began : pressed ? Phase::Moved : Phase::Ended, _finger);
  } else {
    engine::Window& window = _game.GetWindow();
    window.InjectPointer(_finger * window.GetPixelSize(), pressed);
  }
  // One frame for each change, so that a press and its release do not fall into the same frame.
  Step(1);
}

int Driver::SwipeSteps() const {
  // With the press and the release, eight frames at 60 a second; as long at any frame rate, so
  // that a script plays alike at 30 or 144 frames a second.
  constexpr double kSwipeSeconds = 8.0 / 60.0;
  // The press and the release take a frame each, hence the 2: 8 - 2 = 6 moves at 60 frames a
  // second, 4 - 2 = 2 at 30 and 19 - 2 = 17 at 144. At very low rates the result would fall below
  // one, so at least one move is kept.
  return std::max(1, static_cast<int>(std::lround(kSwipeSeconds * _options.fps)) - 2);
}

void Driver::Swipe(double dx, double dy) {
  const int steps = SwipeSteps();
  Finger(0.5, 0.5, true);
  for (int i = 1; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    // `Finger` refuses positions off the screen, so each axis is clamped: a `dx` of 0.8 would end
    // at 1.3 and stops at 1.0. The other axis goes on, so a long swipe bends along the edge.
    Finger(std::clamp(0.5 + dx * t, 0.0, 1.0), std::clamp(0.5 + dy * t, 0.0, 1.0), true);
  }
  Finger(_finger.x, _finger.y, false);
}

void Driver::Key(const std::string& name, const std::string& state) {
  if (state != "down" && state != "up") Fail("a key is down or up");
  auto value = engine::TypeOf<engine::KeyCode>().EnumValue(name);
  if (!value) Fail(fmt::format("no key \"{}\"", name));
  // Only the change is fed, so holding a key takes a `down`, a `wait` and an `up`.
  _game.GetWorld().Get<engine::Input>().FeedKey(static_cast<engine::KeyCode>(*value), state == "down");
  Step(1);
}

void Driver::Focus(const std::string& state) {
  if (state != "on" && state != "off") Fail("focus is on or off");
  _game.GetWindow().InjectFocus(state == "on");
  Step(1);
}

void Driver::Shot(const std::string& file) {
  // The length is tested first because `size() - 4` would wrap round for a shorter name.
  if (file.size() < 4 || file.substr(file.size() - 4) != ".png") Fail("a shot is a .png file");
  if (!engine::Renderer::Get().SaveScreenshot(file)) Fail("the picture could not be saved");
}

engine::Vector2 Driver::ScreenFraction(engine::SceneObject& object) const {
  engine::Vector2 pixels = _game.GetWindow().GetPixelSize();
  if (auto* rect = object.GetComponent<engine::RectTransform>()) {
    // Brings the layout up to date before the rectangle is read, so that changes made since the
    // last one count.
    engine::Canvas::RebuildLayout();
    return rect->GetScreenRect().Center() / pixels;
  }
  engine::Camera* camera = engine::Camera::GetMain();
  if (!camera) Fail("there is no main camera to find " + object.GetPath() + " on screen");
  engine::Vector3 screen = camera->WorldToScreenPoint(object.GetTransform().GetPosition());
  // A point behind the camera has no meaningful place on screen, even if its x and y look usable.
  if (screen.z <= 0) Fail(object.GetPath() + " is behind the camera");
  return engine::Vector2(screen.x, screen.y) / pixels;
}

void Driver::Tap(const std::string& name) {
  engine::SceneObject& object = FindObject(name);
  if (!object.IsActiveInHierarchy()) Fail(object.GetPath() + " is not visible");
  // Taken once and used for both press and release; the object is not touched after the press,
  // whose frame may move or destroy it.
  engine::Vector2 at = ScreenFraction(object);
  if (at.x < 0 || at.x > 1 || at.y < 0 || at.y > 1) Fail(object.GetPath() + " is off the screen");
  Finger(at.x, at.y, true);
  Finger(at.x, at.y, false);
}

uint64_t Driver::PoseHash() const {
  return _game.GetWorld().Get<engine::PhysicsWorld>().PoseHash();
}

// A name with a leading slash is looked up as a path, in the active scene before the persistent
// one. Any other name is searched for below every root in turn. It throws when nothing matches, so
// callers need no check.
engine::SceneObject& Driver::FindObject(const std::string& name) const {
  engine::World& world = _game.GetWorld();
  if (!name.empty() && name.front() == '/') {
    for (engine::Scene* scene : {&world.ActiveScene(), &world.PersistentScene()})
      if (engine::SceneObject* found = scene->Find(name)) return *found;
  } else {
    for (engine::SceneObject* root : world.AllRoots())
      if (engine::SceneObject* found = FindBelow(*root, name)) return *found;
  }
  throw CommandFailed(fmt::format("no object \"{}\"", name));
}

engine::DataWriter DescribeFields(engine::Component& component) {
  engine::DataWriter out;
  const engine::TypeInfo* type = component.GetTypeInfo();
  // A type without a description gives the empty writer, not an error.
  if (!type || !type->fromObject) return out;
  engine::detail::WriteRecord(*type, type->fromObject(&component), out);
  return out;
}

namespace {

// Accepts the short or the full type name; with two components of one type, the first is used.
engine::Component& FindComponent(engine::SceneObject& object, const std::string& typeName) {
  for (engine::Component* component : object.Components()) {
    const engine::TypeInfo* type = component->GetTypeInfo();
    if (type && (type->name == typeName || type->fullName == typeName)) return *component;
  }
  throw CommandFailed(fmt::format("{} has no {}", object.GetPath(), typeName));
}
}  // namespace

namespace {
// A field by its dotted path: "_feedbacks.0._clip" is the clip of the first feedback.
engine::DataNode FieldAt(engine::DataNode node, std::string_view path) {
  // Each pass takes one part off the path: for "_feedbacks.0._clip" the member `_feedbacks`, then
  // index 0 of that array, then the member `_clip`. The loop ends at the last part or as soon as a
  // node is invalid.
  while (node.IsValid()) {
    const size_t dot = path.find('.');
    const std::string_view name = path.substr(0, dot);
    if (node.IsArray()) {
      size_t index = 0;
      const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
      // The whole part must be an index within the array, so "1x", "-1", an empty part and an
      // index equal to the size all give an invalid node, which `ExpectField` reports as a missing
      // field.
      if (error != std::errc() || end != name.data() + name.size() || index >= node.Size())
        return engine::DataNode();
      node = node[index];
    } else {
      node = node.Member(name);
    }
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
  }
  return node;
}
}  // namespace

void Driver::ExpectField(const Command& command) {
  const auto& a = command.arguments;
  engine::Component& component = FindComponent(FindObject(a[0]), a[1]);
  engine::DataWriter fields = DescribeFields(component);
  engine::DataNode root = fields.AsNode(a[0]);
  engine::DataNode value = FieldAt(root, a[2]);
  if (!value.IsValid()) Fail(fmt::format("{} has no field \"{}\"", a[1], a[2]));
  if (!Compare(value, a[3], a[4]))
    Fail(fmt::format("{}.{} is {}, not {} {}", a[1], a[2], value.Dump(), a[3], a[4]));
}

void Driver::Print(const std::string& objectName, const std::string* typeName) {
  engine::SceneObject& object = FindObject(objectName);
  engine::DataWriter out;
  // Made an object at once, so that `{}` is printed when no component matches; unlike
  // `FindComponent`, that is no failure here.
  out.MakeObject();
  for (engine::Component* component : object.Components()) {
    const engine::TypeInfo* type = component->GetTypeInfo();
    if (!type || (typeName && type->name != *typeName && type->fullName != *typeName)) continue;
    engine::DataWriter fields = DescribeFields(*component);
    out.Member(type->name).Assign(fields);
  }
  std::printf("%s %s\n", object.GetPath().c_str(), out.Dump().c_str());
}

}  // namespace playtest
