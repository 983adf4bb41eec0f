#include "engine/device/link.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/base/log.h"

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
  // The child is never waited for; ignoring SIGCHLD for it would change the whole process, so
  // a double fork leaves the opener to init instead.
  std::string argument(url);
  pid_t middle = fork();
  if (middle < 0) {
    Log::Warning("OpenLink: cannot start the opener");
    return false;
  }
  if (middle == 0) {
    char program[] = "xdg-open";
    char* argv[] = {program, argument.data(), nullptr};
    pid_t opener = 0;
    int failed = posix_spawnp(&opener, program, nullptr, nullptr, argv, environ);
    _exit(failed == 0 ? 0 : 127);
  }
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Log::Warning("OpenLink: xdg-open could not be started for \"{}\"", url);
    return false;
  }
  return true;
}

}  // namespace engine
