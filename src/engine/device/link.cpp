#include "engine/device/link.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "engine/base/log.h"
#include "engine/device/network.h"
#include "engine/scene/world.h"

extern char** environ;

namespace engine {

bool IsOpenableLink(std::string_view url) {
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  bool http = lower.starts_with("http://") && url.size() > 7;
  bool https = lower.starts_with("https://") && url.size() > 8;
  if (!http && !https) return false;
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool OpenLink(std::string_view url) {
  if (!IsOpenableLink(url)) {
    Log::Warning("OpenLink: refused \"{}\": only http and https links are opened", url);
    return false;
  }
  // The browser would connect where the game promised to open no connection.
  if (World::TryCurrent() && Network::IsOffline()) {
    Log::Info("OpenLink: offline, \"{}\" is not opened", url);
    return false;
  }
  std::string argument(url);
  char program[] = "xdg-open";
  char* argv[] = {program, argument.data(), nullptr};
  pid_t opener = 0;
  if (int failed = posix_spawnp(&opener, program, nullptr, nullptr, argv, environ); failed != 0) {
    Log::Warning("OpenLink: xdg-open cannot be started for \"{}\": {}", url, std::strerror(failed));
    return false;
  }
  // Reaped on its own thread, so that the opener never lingers as a zombie and the caller
  // never waits for the browser.
  std::thread([opener] {
    int status = 0;
    while (waitpid(opener, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
