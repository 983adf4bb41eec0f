// Storage: the world's save store and preferences, committed at the end of every frame.
//
// The app opens them in the save folder (`--saves DIR`, else the user's data folder) with Open().
// A world that was never given a folder keeps its files in a temporary folder of its own, removed
// with it, so tests never touch a player's saves. Quitting and pausing flush.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/storage/preferences.h"
#include "engine/storage/save_store.h"

namespace engine {

class World;

class Storage {
 public:
  Storage() = default;
  ~Storage();

  /// Opens both stores in `folder` (made when missing) and commits them at every frame's end,
  /// through `files` (the operating system's unless a tool watches or fails the writes).
  static void Open(World& world, const std::filesystem::path& folder,
                   std::shared_ptr<FileSystem> files = RealFileSystem());
  static SaveStore& Saves();
  static Preferences& Prefs();
  /// Commits and waits for both files (quitting, pausing).
  static void Flush();

 private:
  void EnsureOpen(World& world);
  std::unique_ptr<SaveStore> _saves;
  std::unique_ptr<Preferences> _preferences;
  std::filesystem::path _temporaryFolder;
  bool _hooked = false;
};

}  // namespace engine
