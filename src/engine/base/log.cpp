/*
 * Fans each log line out to captures, listeners and standard error through one process-wide state
 * guarded by a single mutex. Captures and listeners enter themselves in that state as raw pointers
 * when constructed and take themselves out when destroyed, so a write meets only living ones.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  std::vector<LogListener*> listeners;
  bool enabled = true;
  bool echo = true;
  int errors = 0;
};

// Built on first use, so logging from another file's static initializer already finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text, bool exception) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Leaving before the count means errors written while the log is off don't show in ErrorCount().
  if (!state.enabled) return;
  if (level == LogLevel::Error) ++state.errors;
  for (LogCapture* capture : state.captures)
    capture->_lines.push_back({level, std::string(text), exception, true});
  if (!state.listeners.empty()) {
    LogLine line{level, std::string(text), exception, !state.captures.empty()};
    // The mutex is not recursive and is held here, so a callback that creates or destroys a
    // capture or listener would deadlock, just as one that logs.
    for (LogListener* listener : state.listeners) listener->_onLine(line);
  }
  // The explicit length is needed because a string_view need not end in a zero byte.
  if (state.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::SetEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().enabled = enabled;
}

bool Log::IsEnabled() {
  std::lock_guard lock(State().mutex);
  return State().enabled;
}

void Log::SetEchoToStderr(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
}

int Log::ErrorCount() {
  std::lock_guard lock(State().mutex);
  return State().errors;
}

void Log::ResetErrorCount() {
  std::lock_guard lock(State().mutex);
  State().errors = 0;
}

LogCapture::LogCapture(bool echo) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(this);
  // Restoring works as a stack, so nested captures must end in reverse order: with echo on, an
  // outer capture saves true and an inner one false; ending the inner first restores false, then
  // true.
  _previousEcho = state.echo;
  state.echo = echo;
}

LogCapture::~LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase(state.captures, this);
  state.echo = _previousEcho;
}

bool LogCapture::Contains(std::string_view part, LogLevel level) const {
  return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(part) != std::string::npos;
  });
}

bool LogCapture::Contains(std::string_view part) const {
  return std::any_of(_lines.begin(), _lines.end(),
                     [&](const LogLine& line) { return line.text.find(part) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& line) { return line.level == level; }));
}

LogListener::LogListener(std::function<void(const LogLine&)> onLine) : _onLine(std::move(onLine)) {
  std::lock_guard lock(State().mutex);
  State().listeners.push_back(this);
}

// Taking the lock waits for a callback in progress on another thread, so none still runs once the
// members are destroyed.
LogListener::~LogListener() {
  std::lock_guard lock(State().mutex);
  std::erase(State().listeners, this);
}

}  // namespace engine
