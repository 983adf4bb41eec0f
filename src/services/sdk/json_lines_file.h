// JsonLinesFile: an append-only file of JSON lines beside the saves, of bounded size.
//
// Made on the main thread (it finds the save folder then); Append may be called from any
// thread. When a line would take the file past its limit, the file becomes
// "<name>.1" (replacing an older one) and a new file starts, so at most twice the limit is kept.
// A line longer than the limit is dropped with a warning. Write failures are logged, not thrown:
// the first of a run of failures, and again only after a line was written in between.
#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>

namespace services {

class JsonLinesFile {
 public:
  JsonLinesFile(std::string fileName, size_t maxBytes);
  void Append(const std::string& line);
  /// Beside the world's save file.
  const std::filesystem::path& Path() const { return _path; }

 private:
  /// Logs the first failure of a run; empty `problem` ends the run.
  void Report(const std::string& problem);

  std::filesystem::path _path;
  size_t _maxBytes;
  std::mutex _lock;
  bool _isFailing = false;  // the last line was not written
};

}  // namespace services
