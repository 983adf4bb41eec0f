// Clipboard: the system clipboard of the world's window.
//
// The window layer installs the platform's clipboard with SetBackend; without one (tests, a
// run with no window) the text is kept in memory, so GetText reads back what was set.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Clipboard {
 public:
  struct Backend {
    std::function<void(const std::string&)> setText;
    std::function<std::string()> getText;
  };
  /// Both act on the current world's clipboard.
  static void SetText(const std::string& text);
  static std::string GetText();
  static void SetBackend(Backend backend);

 private:
  Backend _backend;
  std::string _text;
};

}  // namespace engine
