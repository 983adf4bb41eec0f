// Each input is a reply of the daytime server. A reply is refused or read as a time that
// formats back to the same characters 7 to 23.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "services/device/internet_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  const auto time = services::InternetTime::ParseDaytimeReply(reply);
  if (!time) return 0;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(*time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%y-%m-%d %H:%M:%S", &utc);
  if (reply.substr(7, 17) != text) std::abort();
  return 0;
}
