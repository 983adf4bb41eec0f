// JsonLinesFile: an append-only file of JSON lines beside the saves, of bounded size.
//
// Main thread only. When a line would take the file past its limit, the file becomes
// "<name>.1" (replacing an older one) and a new file starts, so at most twice the limit is kept.
// A line longer than the limit is dropped with a warning. Write failures are logged, not thrown.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace services {

class JsonLinesFile {
 public:
  JsonLinesFile(std::string fileName, size_t maxBytes);
  void Append(const std::string& line);
  /// Beside the world's save file.
  std::filesystem::path Path() const;

 private:
  std::string _fileName;
  size_t _maxBytes;
};

}  // namespace services
