/*
 * Gives a world its two stores, in a chosen folder or, on first use without one, in a temporary
 * folder. Saves and Prefs go through EnsureOpen, which also hooks the stores to the frame's end
 * and to quitting, once per Storage. They look up the current world, while Open is told which
 * world to use.
 */
#include "engine/storage/storage.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

#include "engine/scene/world.h"

namespace engine {

Storage::~Storage() {
  _saves.reset();  // each commits what is left and waits for its write
  _preferences.reset();
  // Comes after the resets, since a store's last write could still be using the folder. The
  // error_code form keeps a failed removal from throwing out of the destructor.
  if (!_temporaryFolder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(_temporaryFolder, ignored);
  }
}

void Storage::Open(World& world, const std::filesystem::path& folder, std::shared_ptr<FileSystem> files) {
  Storage& storage = world.Get<Storage>();
  storage._saves = std::make_unique<SaveStore>(folder, files);
  storage._preferences = std::make_unique<Preferences>(folder, std::move(files));
  storage.EnsureOpen(world);
}

void Storage::EnsureOpen(World& world) {
  if (!_saves) {
    static std::atomic<int> counter{0};
    // The process id separates programs running at once, the counter separates worlds within one.
    _temporaryFolder = std::filesystem::temp_directory_path() /
                       fmt::format("tumbleshot-world-{}-{}", getpid(), counter.fetch_add(1));
    _saves = std::make_unique<SaveStore>(_temporaryFolder);
    _preferences = std::make_unique<Preferences>(_temporaryFolder);
  }
  // The hooks read the members when they run, so a later Open can replace the stores without
  // hooking again.
  if (_hooked) return;
  _hooked = true;
  world.AddSystem(FramePhase::Commit, [this] {
    _saves->Commit();
    _preferences->Commit();
  });
  world.QuitHooks().push_back([this] {
    _saves->Flush();
    _preferences->Flush();
  });
}

SaveStore& Storage::Saves() {
  World& world = World::Current();
  Storage& storage = world.Get<Storage>();
  storage.EnsureOpen(world);
  return *storage._saves;
}

Preferences& Storage::Prefs() {
  World& world = World::Current();
  Storage& storage = world.Get<Storage>();
  storage.EnsureOpen(world);
  return *storage._preferences;
}

void Storage::Flush() {
  Saves().Flush();
  Prefs().Flush();
}

}  // namespace engine
