#include "engine/storage/save_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  // Without HOME (a service, a bare environment) the account's entry still names it.
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

}  // namespace

std::filesystem::path DefaultSaveFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base = data ? std::filesystem::path(data) : std::filesystem::path();
  if (base.empty() || !base.is_absolute()) base = HomeFolder() / ".local" / "share";
  return base / "tumbleshot";
}

}  // namespace engine
