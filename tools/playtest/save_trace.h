// SaveTrace: the operating system's files, with a copy of every text that the save writer
// writes kept in a folder first ("save.json.1", "save.json.2", ... by the saved file's name).
//
// A copy is on the disk before any of the text reaches the saved file, so a run killed at any
// moment leaves a saved file equal to one of the copies, unless the writer tore a write. The
// kill test compares the two.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "engine/storage/file_system.h"

namespace playtest {

class SaveTrace final : public engine::FileSystem {
 public:
  explicit SaveTrace(std::filesystem::path folder);

  std::error_code Read(const std::filesystem::path& file, std::string& text, size_t maxBytes) override;
  std::error_code Open(const std::filesystem::path& file, int& handle) override;
  std::error_code Write(int handle, std::string_view data) override;
  std::error_code Sync(int handle) override;
  std::error_code Close(int handle) override;
  std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code SyncFolder(const std::filesystem::path& folder) override;
  bool Exists(const std::filesystem::path& file) override;
  std::error_code MakeFolders(const std::filesystem::path& folder) override;

 private:
  std::shared_ptr<engine::FileSystem> _files = engine::RealFileSystem();
  std::filesystem::path _folder;
  std::mutex _mutex;                  // the two stores write from their own threads
  std::map<int, std::string> _names;  // open handle -> the name of the file it will become
  std::map<std::string, int> _counts;
};

}  // namespace playtest
