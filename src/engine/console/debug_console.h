// DebugConsole: the testers' panel of options, by category: actions run at a press, toggles,
// whole and decimal numbers and texts are read from their getters while the panel shows and
// written through their setters when changed.
//
// One per world (World::Get<DebugConsole>()). It starts (Initialize) on its first
// ShowDebugPanel, running the start hooks that option containers added, once each; a hook added
// after the start runs at once. The getters and setters belong to whoever added them and must
// stay callable while their options are listed (a container removes its options when it goes).
// With an entry code set, the panel asks for it before it lists anything.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

template <class T>
struct DebugAccessor {
  std::function<T()> get;
  std::function<void(T)> set;
};

struct DebugOption {
  std::string category;
  std::string name;
  std::function<void()> action;  // set for an action
  std::variant<std::monostate, DebugAccessor<bool>, DebugAccessor<int>, DebugAccessor<float>,
               DebugAccessor<std::string>>
      value;  // set for a value

  bool IsAction() const { return value.index() == 0; }
};

class DebugConsole {
 public:
  DebugConsole();
  ~DebugConsole();
  DebugConsole(const DebugConsole&) = delete;
  DebugConsole& operator=(const DebugConsole&) = delete;

  static DebugConsole& Get();

  /// An action (a button). An option of the same category and name is replaced.
  void AddOption(std::string category, std::string name, std::function<void()> action);
  /// A value read by `get` and written by `set`: bool, any integer (as int), float or double
  /// (as float), or std::string.
  template <class Get, class Set>
  void AddOption(std::string category, std::string name, Get get, Set set) {
    using T = std::decay_t<std::invoke_result_t<Get&>>;
    if constexpr (std::is_same_v<T, bool>)
      Add({std::move(category), std::move(name), {}, DebugAccessor<bool>{std::move(get), std::move(set)}});
    else if constexpr (std::is_integral_v<T>)
      Add({std::move(category),
           std::move(name),
           {},
           DebugAccessor<int>{[get] { return static_cast<int>(get()); },
                              [set](int v) { set(static_cast<T>(v)); }}});
    else if constexpr (std::is_floating_point_v<T>)
      Add({std::move(category),
           std::move(name),
           {},
           DebugAccessor<float>{[get] { return static_cast<float>(get()); },
                                [set](float v) { set(static_cast<T>(v)); }}});
    else
      Add({std::move(category),
           std::move(name),
           {},
           DebugAccessor<std::string>{[get] { return std::string(get()); }, std::move(set)}});
  }
  /// Removes every option of a category; returns how many went.
  int RemoveCategory(std::string_view category);

  const std::vector<DebugOption>& GetOptions() const { return _options; }
  /// By "Name" (the first of that name) or "Category/Name"; null when there is none.
  const DebugOption* FindOption(std::string_view name) const;
  /// Runs an action (no value), or sets a value from text: true/false/on/off/1/0, a whole
  /// number, a decimal number, or any text. False, with `error` saying why, for an unknown
  /// option, a missing or extra value, or text that is not of the option's kind.
  bool Apply(std::string_view name, std::optional<std::string_view> value, std::string* error = nullptr);
  /// The option's value now, as Apply reads it; empty for an action.
  static std::string ValueText(const DebugOption& option);

  /// A container's start-up: called with the console when it starts.
  void AddStartHook(std::function<void(DebugConsole&)> hook);
  /// A start hook that every console made from now on runs first: a module's option container,
  /// added once from its Register function. Not thread-safe; add before any world runs.
  static void AddModuleStartHook(std::function<void(DebugConsole&)> hook);
  void Initialize();
  bool IsInitialized() const { return _initialized; }

  /// Starts the console when it has not started, then opens its panel over the game.
  void ShowDebugPanel();
  void HideDebugPanel();
  bool IsPanelOpen() const { return _window != 0; }

  /// A code the panel asks for before it shows the options; empty for none.
  void SetEntryCode(std::string code);
  bool IsLocked() const { return _locked; }
  /// Unlocks the panel when `code` is the entry code.
  bool Unlock(std::string_view code);

 private:
  void Add(DebugOption option);
  void BuildPanel();
  static std::vector<std::function<void(DebugConsole&)>>& ModuleStartHooks();

  std::vector<DebugOption> _options;
  std::vector<std::function<void(DebugConsole&)>> _startHooks;
  bool _initialized = false;
  int _window = 0;  // the interface's window handle while open
  std::string _entryCode;
  bool _locked = false;
  bool _wrongCode = false;
  std::string _typedCode;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);  // the panel's builder lives as long
};

}  // namespace engine
