/*
 * Appends one line at a time to a size-limited file, opening and closing it for each record. One
 * lock covers the size check, the rollover, the write and the failure flag, so lines from
 * different threads neither mix nor roll the file over twice.
 */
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
  // Counts the newline: with a limit of 100 and 60 bytes in the file, a line of 39 still fits and
  // one of 40 rolls the file over.
  size_t bytes = line.size() + 1;
  if (bytes > _maxBytes) {
    engine::Log::Warning("{}: a record of {} bytes is over the file's limit and was dropped", _path.string(),
                         bytes);
    return;
  }
  const std::filesystem::path& path = _path;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::string problem;
  // A file that does not exist yet sets `error`, and the size returned is then meaningless, so the
  // error is tested first.
  auto size = std::filesystem::file_size(path, error);
  if (!error && size + bytes > _maxBytes) {
    std::filesystem::path older = path;
    older += ".1";
    std::filesystem::rename(path, older, error);
    if (error) problem = fmt::format("could not roll over: {}", error.message());
  }
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << line << '\n';
  out.close();  // a full disk shows only when the buffer goes out
  if (!out) problem = "could not write";
  Report(problem);
}

// Call with _lock held, since it reads and changes _isFailing.
void JsonLinesFile::Report(const std::string& problem) {
  // A full or read-only folder fails every record: once is enough until a record gets through.
  if (!problem.empty() && !_isFailing) engine::Log::Warning("{}: {}", _path.string(), problem);
  _isFailing = !problem.empty();
}

}  // namespace services
