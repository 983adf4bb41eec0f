// The folder that holds the save store and the preferences.
#pragma once

#include <filesystem>

namespace engine {

/// `$XDG_DATA_HOME/tumbleshot`, or `~/.local/share/tumbleshot` when that variable is unset, empty
/// or not absolute. The game's `--saves DIR` option replaces it.
std::filesystem::path DefaultSaveFolder();

}  // namespace engine
