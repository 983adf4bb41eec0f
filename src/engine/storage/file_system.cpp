#include "engine/storage/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

class PosixFileSystem final : public FileSystem {
 public:
  std::error_code Read(const std::filesystem::path& file, std::string& text) override {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LastError();
    text.clear();
    char buffer[16384];
    std::error_code error;
    for (;;) {
      ssize_t count = ::read(fd, buffer, sizeof buffer);
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) error = LastError();
      if (count <= 0) break;
      text.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return error;
  }

  std::error_code Open(const std::filesystem::path& file, int& handle) override {
    handle = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return handle < 0 ? LastError() : std::error_code();
  }

  std::error_code Write(int handle, std::string_view data) override {
    while (!data.empty()) {
      ssize_t count = ::write(handle, data.data(), data.size());
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) return LastError();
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
    std::error_code ignored;
    return std::filesystem::exists(file, ignored);
  }

  std::error_code MakeFolders(const std::filesystem::path& folder) override {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error;
  }
};

}  // namespace

std::shared_ptr<FileSystem> RealFileSystem() {
  static const std::shared_ptr<FileSystem> files = std::make_shared<PosixFileSystem>();
  return files;
}

}  // namespace engine
