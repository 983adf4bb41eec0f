// InternetTime: a clock the player cannot move by changing the device's date.
//
// At start-up InitializeTime asks a daytime-protocol server (NetworkServiceSettings) for the UTC
// time once; from then on the time is that reading plus the world's real time since start. Until
// a reading arrives, or when it fails, the reference is the device's UTC clock at first use. The
// state is per world. The reply is read up to 256 bytes and within the settings' time limit.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/base/task.h"

namespace services {

class InternetTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  InternetTime() = delete;

  static const TimePoint UnixEpoch;

  /// Fetches the time, logs "[InternetTime]: Initialized", then calls `callback` when given.
  /// Ends after the fetch, whether it worked or not; a throwing callback faults the task.
  static engine::Task<> InitializeTime(std::function<void()> callback = {});
  /// The reference plus the real seconds since the world began.
  static TimePoint UtcNow();
  /// Whole seconds from UnixEpoch to UtcNow, the fraction cut off.
  static int64_t UnixSecondsNow();

  /// Characters 7 to 23 of a daytime reply in the form "yy-MM-dd HH:mm:ss", as UTC; empty when
  /// the reply is shorter than 24 characters or does not match. Two-digit years 00-49 are 20xx.
  static std::optional<TimePoint> ParseDaytimeReply(std::string_view reply);
  /// Replaces the reference (tests and tools).
  static void SetStartTime(TimePoint utcStartTime);
};

}  // namespace services
