/*
 * Does file work through POSIX calls and hands their failures back as error codes, mostly taken
 * from errno. Reading checks the opened descriptor itself and stops at a byte limit, while writing
 * uses a descriptor that the caller opens, writes, syncs and closes in separate calls. The class
 * holds no state, so one shared instance can serve every caller.
 */
#include "engine/storage/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace engine {
namespace {

// Must run straight after the failed call, before another call can change errno.
std::error_code LastError() {
  return {errno, std::generic_category()};
}

// The open file `fd`, when it is a regular file of at most `maxBytes`.
std::error_code ReadRegular(int fd, std::string& text, size_t maxBytes) {
  struct stat info{};
  if (::fstat(fd, &info) < 0) return LastError();
  if (!S_ISREG(info.st_mode)) return NotARegularFile();
  if (static_cast<uint64_t>(info.st_size) > maxBytes) return std::make_error_code(std::errc::file_too_large);
  // The size can change while it is read: one byte past the limit is enough to know.
  char buffer[16384];
  while (text.size() <= maxBytes) {
    // With maxBytes 10, a file of 10 bytes is read, then a 1-byte read returns 0 and ends in
    // success; an 11th byte makes the size 11 and ends the loop in file_too_large.
    size_t wanted = std::min(sizeof buffer, maxBytes + 1 - text.size());
    ssize_t count = ::read(fd, buffer, wanted);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return LastError();
    if (count == 0) return {};
    text.append(buffer, static_cast<size_t>(count));
  }
  return std::make_error_code(std::errc::file_too_large);
}

class PosixFileSystem final : public FileSystem {
 public:
  std::error_code Read(const std::filesystem::path& file, std::string& text, size_t maxBytes) override {
    text.clear();
    // Without O_NONBLOCK a FIFO would wait here for a writer. What is checked is what was opened,
    // so nothing can swap the file in between.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return LastError();
    // The error is taken before close, which could change errno. On failure `text` may hold the
    // bytes read so far.
    std::error_code error = ReadRegular(fd, text, maxBytes);
    ::close(fd);
    return error;
  }

  std::error_code Open(const std::filesystem::path& file, int& handle) override {
    handle = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return handle < 0 ? LastError() : std::error_code();
  }

  std::error_code Write(int handle, std::string_view data) override {
    // write may take only part of the data: if 4 of 10 bytes go, the next call offers the last 6.
    while (!data.empty()) {
      ssize_t count = ::write(handle, data.data(), data.size());
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) return LastError();
      // A zero count would repeat forever, so it ends as an error.
      if (count == 0) return std::make_error_code(std::errc::no_space_on_device);
      data.remove_prefix(static_cast<size_t>(count));
    }
    return {};
  }

  std::error_code Sync(int handle) override { return ::fsync(handle) < 0 ? LastError() : std::error_code(); }

  std::error_code Close(int handle) override { return ::close(handle) < 0 ? LastError() : std::error_code(); }

  std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return ::rename(from.c_str(), to.c_str()) < 0 ? LastError() : std::error_code();
  }

  std::error_code SyncFolder(const std::filesystem::path& folder) override {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastError();
    std::error_code error = ::fsync(fd) < 0 ? LastError() : std::error_code();
    ::close(fd);
    return error;
  }

  bool Exists(const std::filesystem::path& file) override {
    // A check that fails reads as absent.
    std::error_code ignored;
    return std::filesystem::exists(file, ignored);
  }

  std::error_code MakeFolders(const std::filesystem::path& folder) override {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error;
  }
};

class FileErrors final : public std::error_category {
 public:
  const char* name() const noexcept override { return "file"; }
  std::string message(int) const override { return "not a regular file"; }
};

}  // namespace

std::error_code NotARegularFile() {
  static const FileErrors category;
  // Codes are equal only when their categories are the same object, hence the single static. The
  // value is 1 because 0 would read as success.
  return {1, category};
}

std::shared_ptr<FileSystem> RealFileSystem() {
  static const std::shared_ptr<FileSystem> files = std::make_shared<PosixFileSystem>();
  return files;
}

}  // namespace engine
