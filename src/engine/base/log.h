// The log: lines with a level, written to standard error and to any captures.
//
// A capture (tests, the playtest driver) receives every line while it lives. Switching the
// log off silences standard error and captures alike. Thread-safe: the asset store's and the
// save store's workers log too.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
  bool exception = false;  // an error that reports an exception caught by the engine
  bool captured = false;   // a LogCapture was alive to receive it
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text, bool exception = false);

  template <class... A>
  static void Info(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
  }
  /// An error line that reports a caught exception (listeners can tell it apart).
  template <class... A>
  static void Exception(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...), true);
  }

  /// Off: nothing is written anywhere. On by default.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  /// Whether lines also go to standard error. On by default.
  static void SetEchoToStderr(bool echo);
  /// Errors written since the start (or the last reset); the playtest driver fails on any.
  static int ErrorCount();
  static void ResetErrorCount();
};

/// Collects every log line while it lives. Captures nest; each sees all lines.
class LogCapture {
 public:
  /// With `echo` the lines still reach standard error.
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  /// Whether any line of that level contains `part`.
  bool Contains(std::string_view part, LogLevel level) const;
  bool Contains(std::string_view part) const;
  int Count(LogLevel level) const;
  void Clear() { _lines.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> _lines;
  bool _previousEcho;
};

/// Hands every line to `onLine` while it lives, on the thread that wrote the line and under the
/// log's lock: the callback must be quick and must not log.
class LogListener {
 public:
  explicit LogListener(std::function<void(const LogLine&)> onLine);
  ~LogListener();
  LogListener(const LogListener&) = delete;
  LogListener& operator=(const LogListener&) = delete;

 private:
  friend class Log;
  std::function<void(const LogLine&)> _onLine;
};

}  // namespace engine
