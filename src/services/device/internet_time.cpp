/*
 * Keeps a UTC reference per world and derives the current time by adding the world's unscaled
 * running time. InitializeTime reads a time server's reply over TCP, ParseDaytimeReply checks and
 * converts it, and a good result replaces the reference. UtcNow and UnixSecondsNow work at any
 * moment, because the reference starts from the device's clock.
 */
#include "services/device/internet_time.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/device/network.h"
#include "engine/scene/world.h"
#include "services/device/network_settings.h"

namespace services {

namespace {
struct InternetTimeState {
  InternetTime::TimePoint _utcStartTime = std::chrono::system_clock::now();
};

InternetTimeState& State() {
  return engine::World::Current().Get<InternetTimeState>();
}

// Reads two digits, so '4' and '7' give 47. The caller must make sure that at + 1 is inside the
// text: ParseDaytimeReply passes 15 at most, and its text has 17 characters. The cast is needed
// because isdigit is undefined for negative char values.
bool ReadNumber(std::string_view text, size_t at, int& out) {
  if (!isdigit(static_cast<unsigned char>(text[at])) || !isdigit(static_cast<unsigned char>(text[at + 1])))
    return false;
  out = (text[at] - '0') * 10 + (text[at + 1] - '0');
  return true;
}
}  // namespace

const InternetTime::TimePoint InternetTime::UnixEpoch{};

// For "24-05-17 08:30:05" from index 7 on, yy is 24 and the year 2024; a yy of 50 gives 1950.
// Whatever follows index 23 is ignored.
std::optional<InternetTime::TimePoint> InternetTime::ParseDaytimeReply(std::string_view reply) {
  if (reply.size() < 24) return std::nullopt;
  std::string_view text = reply.substr(7, 17);
  int yy, month, day, hour, minute, second;
  if (!ReadNumber(text, 0, yy) || text[2] != '-' || !ReadNumber(text, 3, month) || text[5] != '-' ||
      !ReadNumber(text, 6, day) || text[8] != ' ' || !ReadNumber(text, 9, hour) || text[11] != ':' ||
      !ReadNumber(text, 12, minute) || text[14] != ':' || !ReadNumber(text, 15, second))
    return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year(yy < 50 ? 2000 + yy : 1900 + yy),
                                   std::chrono::month(static_cast<unsigned>(month)),
                                   std::chrono::day(static_cast<unsigned>(day))};
  // Digits in the right places are not enough: 24-02-30 fails date.ok(), and a second of 60 is
  // refused too.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
         std::chrono::seconds(second);
}

engine::Task<> InternetTime::InitializeTime(std::function<void()> callback) {
  const NetworkServiceSettings& settings = NetworkServiceSettings::Current();
  // An empty optional means still waiting. It is shared with the network callback, so both sides
  // keep it alive.
  auto reply = std::make_shared<std::optional<engine::TcpReadResult>>();
  engine::Network::ReadTcp(
      {settings._timeServerHost, settings._timeServerPort, settings._timeServerTimeoutSeconds, 256},
      [reply](const engine::TcpReadResult& result) { *reply = result; });
  co_await engine::WaitUntil([reply] { return reply->has_value(); });
  const engine::TcpReadResult& result = **reply;
  if (!result.Succeeded()) {
    engine::Log::Info("[InternetTime]: Exception = {}", result.error);
  } else if (auto time = ParseDaytimeReply(result.data)) {
    State()._utcStartTime = *time;
  } else {
    // The parser returns the same empty value for a short and for a malformed reply, so the length
    // is tested again to pick the message.
    engine::Log::Info("[InternetTime]: Exception = {}",
                      result.data.size() < 24
                          ? fmt::format("the reply is {} characters long; 24 are needed", result.data.size())
                          : "the reply's time is not in the form yy-MM-dd HH:mm:ss");
  }
  engine::Log::Info("[InternetTime]: Initialized");
  if (callback) callback();
}

// A reference of 12:00:00 and 90.5 seconds of running time give 12:01:30.5. Unscaled time keeps
// the clock independent of the game's time scale.
InternetTime::TimePoint InternetTime::UtcNow() {
  double seconds = engine::World::Current().Time().unscaledTime;
  return State()._utcStartTime + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                     std::chrono::duration<double>(seconds));
}

int64_t InternetTime::UnixSecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(UtcNow() - UnixEpoch).count();
}

// The value is the time at zero running time, not the present: with 30 seconds elapsed, UtcNow
// returns it plus 30 seconds.
void InternetTime::SetStartTime(TimePoint utcStartTime) {
  State()._utcStartTime = utcStartTime;
}

}  // namespace services
