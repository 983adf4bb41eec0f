/*
 * Keeps a flat list of named options that can be looked up, run or set from text, and opens the
 * panel that shows them. Start hooks wait in a list until Initialize runs them, which the first
 * ShowDebugPanel does before it opens the window, so that the hooks' options are there to draw.
 * The panel's window handle, the lock and the typed code are state shared with BuildPanel.
 */
#include "engine/console/debug_console.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/console/immediate_gui.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Compares without regard to case. The casts matter: tolower is undefined for a negative char,
// which bytes above 127 can be.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<bool> ParseBool(std::string_view text) {
  for (std::string_view yes : {"true", "on", "1", "yes"})
    if (SameText(text, yes)) return true;
  for (std::string_view no : {"false", "off", "0", "no"})
    if (SameText(text, no)) return false;
  return std::nullopt;
}

// The whole text must be the number: "12px" fails, and so does "1.5" as an int, because parsing
// stops before the end. A value out of the type's range fails too, as do leading spaces and a plus
// sign, which from_chars does not skip.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

// Copies the module hooks, so one added later reaches only consoles made after it.
DebugConsole::DebugConsole() : _startHooks(ModuleStartHooks()) {}

// A static inside the function is made on first use, so a hook can be added even while other
// globals are still being initialized.
std::vector<std::function<void(DebugConsole&)>>& DebugConsole::ModuleStartHooks() {
  static std::vector<std::function<void(DebugConsole&)>> hooks;
  return hooks;
}

void DebugConsole::AddModuleStartHook(std::function<void(DebugConsole&)> hook) {
  ModuleStartHooks().push_back(std::move(hook));
}
DebugConsole::~DebugConsole() = default;

DebugConsole& DebugConsole::Get() {
  return World::Current().Get<DebugConsole>();
}

void DebugConsole::AddOption(std::string category, std::string name, std::function<void()> action) {
  Add({std::move(category), std::move(name), std::move(action), {}});
}

// Replacing in place keeps the option's position, and with it the order of the panel.
void DebugConsole::Add(DebugOption option) {
  auto same = std::find_if(_options.begin(), _options.end(), [&](const DebugOption& o) {
    return o.category == option.category && o.name == option.name;
  });
  if (same != _options.end())
    *same = std::move(option);
  else
    _options.push_back(std::move(option));
}

int DebugConsole::RemoveCategory(std::string_view category) {
  return static_cast<int>(
      std::erase_if(_options, [&](const DebugOption& o) { return o.category == category; }));
}

// The whole name is tried first, so an option whose own name holds a slash is still found. After
// that the first slash splits it: "A/B/C" means category "A", name "B/C". The pointer is into
// _options and holds only until the list changes.
const DebugOption* DebugConsole::FindOption(std::string_view name) const {
  for (const DebugOption& o : _options)
    if (o.name == name) return &o;
  size_t slash = name.find('/');
  if (slash == std::string_view::npos) return nullptr;
  for (const DebugOption& o : _options)
    if (o.category == name.substr(0, slash) && o.name == name.substr(slash + 1)) return &o;
  return nullptr;
}

bool DebugConsole::Apply(std::string_view name, std::optional<std::string_view> value, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  const DebugOption* option = FindOption(name);
  if (!option) return fail(fmt::format("there is no debug option \"{}\"", name));
  if (option->IsAction()) {
    if (value) return fail(fmt::format("debug option \"{}\" is an action and takes no value", name));
    if (option->action) option->action();
    return true;
  }
  if (!value) return fail(fmt::format("debug option \"{}\" needs a value", name));
  std::string_view text = *value;
  // Copy what is called: a setter may add or remove options.
  DebugOption call = *option;
  // Text is parsed before any setter runs, so text of the wrong kind leaves the value as it was. A
  // string option takes any text, even an empty one.
  if (auto* b = std::get_if<DebugAccessor<bool>>(&call.value)) {
    std::optional<bool> parsed = ParseBool(text);
    if (!parsed) return fail(fmt::format("debug option \"{}\" takes true or false, not \"{}\"", name, text));
    if (b->set) b->set(*parsed);
  } else if (auto* i = std::get_if<DebugAccessor<int>>(&call.value)) {
    std::optional<int> parsed = ParseNumber<int>(text);
    if (!parsed) return fail(fmt::format("debug option \"{}\" takes a whole number, not \"{}\"", name, text));
    if (i->set) i->set(*parsed);
  } else if (auto* f = std::get_if<DebugAccessor<float>>(&call.value)) {
    std::optional<float> parsed = ParseNumber<float>(text);
    if (!parsed) return fail(fmt::format("debug option \"{}\" takes a number, not \"{}\"", name, text));
    if (f->set) f->set(*parsed);
  } else if (auto* s = std::get_if<DebugAccessor<std::string>>(&call.value)) {
    if (s->set) s->set(std::string(text));
  }
  return true;
}

// An option without a getter reads as false, 0 or empty text.
std::string DebugConsole::ValueText(const DebugOption& option) {
  if (auto* b = std::get_if<DebugAccessor<bool>>(&option.value)) return b->get && b->get() ? "true" : "false";
  if (auto* i = std::get_if<DebugAccessor<int>>(&option.value)) return std::to_string(i->get ? i->get() : 0);
  if (auto* f = std::get_if<DebugAccessor<float>>(&option.value))
    return fmt::format("{}", f->get ? f->get() : 0.0f);
  if (auto* s = std::get_if<DebugAccessor<std::string>>(&option.value))
    return s->get ? s->get() : std::string();
  return {};
}

void DebugConsole::AddStartHook(std::function<void(DebugConsole&)> hook) {
  if (_initialized) {
    hook(*this);
    return;
  }
  _startHooks.push_back(std::move(hook));
}

void DebugConsole::Initialize() {
  if (_initialized) return;
  // Set before the hooks run: a hook that calls Initialize again returns at once, and one that
  // adds another hook has it run immediately.
  _initialized = true;
  std::vector<std::function<void(DebugConsole&)>> hooks = std::move(_startHooks);
  _startHooks.clear();
  for (auto& hook : hooks) hook(*this);
}

void DebugConsole::ShowDebugPanel() {
  Initialize();
  if (_window) return;
  _wrongCode = false;
  _typedCode.clear();
  // Window handles start at 1, so 0 can mean that the panel is closed.
  _window = ImmediateGui::Get().AddWindow(Bind(_alive, [this] { BuildPanel(); }));
}

void DebugConsole::HideDebugPanel() {
  if (!_window) return;
  ImmediateGui::Get().RemoveWindow(_window);
  _window = 0;
}

// Setting a code locks the console again even if it was unlocked before; an empty code unlocks it.
void DebugConsole::SetEntryCode(std::string code) {
  _entryCode = std::move(code);
  _locked = !_entryCode.empty();
}

// While nothing is locked any code succeeds. A wrong one leaves the lock on and makes the panel
// show its message until the right code is given or the panel is reopened.
bool DebugConsole::Unlock(std::string_view code) {
  if (!_locked) return true;
  _locked = code != _entryCode;
  _wrongCode = _locked;
  return !_locked;
}

}  // namespace engine
