// FileSystem: the few file operations that the durable save files use.
//
// Every operation reports failure through its returned error code and never throws, so a test
// can swap in a file system that fails any one of them. Handles are small integers owned by the
// caller from Open until Close. RealFileSystem is the POSIX one; it is thread-safe.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// The whole of a regular file into `text`; `std::errc::no_such_file_or_directory` when it is
  /// absent, NotARegularFile() for a FIFO, a device or a folder (never waited on), and
  /// `std::errc::file_too_large` for a file longer than `maxBytes` (of which no more is read).
  virtual std::error_code Read(const std::filesystem::path& file, std::string& text, size_t maxBytes) = 0;
  /// Creates or empties `file` for writing.
  virtual std::error_code Open(const std::filesystem::path& file, int& handle) = 0;
  /// Writes all of `data` (a short write is an error).
  virtual std::error_code Write(int handle, std::string_view data) = 0;
  /// Waits until the file's contents are on the disk.
  virtual std::error_code Sync(int handle) = 0;
  virtual std::error_code Close(int handle) = 0;
  /// Replaces `to` with `from` in one step.
  virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  /// Waits until the folder's entries (renames, new files) are on the disk.
  virtual std::error_code SyncFolder(const std::filesystem::path& folder) = 0;
  virtual bool Exists(const std::filesystem::path& file) = 0;
  /// Creates the folder and its parents; no error when it exists.
  virtual std::error_code MakeFolders(const std::filesystem::path& folder) = 0;
};

/// The error of reading something that is not a regular file.
std::error_code NotARegularFile();

/// The operating system's files. Shared; lives as long as its last user.
std::shared_ptr<FileSystem> RealFileSystem();

}  // namespace engine
