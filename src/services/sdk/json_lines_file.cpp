#include "services/sdk/json_lines_file.h"

#include <fstream>
#include <system_error>

#include "engine/base/log.h"
#include "engine/storage/storage.h"

namespace services {

JsonLinesFile::JsonLinesFile(std::string fileName, size_t maxBytes)
    : _path(engine::Storage::Saves().GetPath().parent_path() / fileName), _maxBytes(maxBytes) {}

void JsonLinesFile::Append(const std::string& line) {
  std::lock_guard guard(_lock);
  size_t bytes = line.size() + 1;
  if (bytes > _maxBytes) {
    engine::Log::Warning("{}: a record of {} bytes is over the file's limit and was dropped", _path.string(),
                         bytes);
    return;
  }
  const std::filesystem::path& path = _path;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  auto size = std::filesystem::file_size(path, error);
  if (!error && size + bytes > _maxBytes) {
    std::filesystem::path older = path;
    older += ".1";
    std::filesystem::rename(path, older, error);
    if (error) engine::Log::Warning("{}: could not roll over: {}", path.string(), error.message());
  }
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << line << '\n';
  if (!out) engine::Log::Warning("{}: could not write", path.string());
}

}  // namespace services
