/*
 * Passes file calls on to the real file system, but writes each text to a numbered copy first.
 * Open remembers the saved file's name under its handle, Write looks it up to name the copy, and
 * Close forgets it. The mutex guards these names and the counts, not the file work itself.
 */
#include "save_trace.h"

#include <fmt/format.h>

namespace playtest {
namespace {

// "save.json.tmp" becomes "save.json".
std::string FinalName(const std::filesystem::path& file) {
  std::string name = file.filename().string();
  constexpr std::string_view kTemporary = ".tmp";
  if (name.size() > kTemporary.size() && name.ends_with(kTemporary))
    name.resize(name.size() - kTemporary.size());
  return name;
}

}  // namespace

SaveTrace::SaveTrace(std::filesystem::path folder) : _folder(std::move(folder)) {
  std::error_code ignored;  // a folder that cannot be made fails the first write instead
  std::filesystem::create_directories(_folder, ignored);
}

std::error_code SaveTrace::Read(const std::filesystem::path& file, std::string& text, size_t maxBytes) {
  return _files->Read(file, text, maxBytes);
}

std::error_code SaveTrace::Open(const std::filesystem::path& file, int& handle) {
  std::error_code error = _files->Open(file, handle);
  if (!error) {
    std::lock_guard lock(_mutex);
    _names[handle] = FinalName(file);
  }
  return error;
}

std::error_code SaveTrace::Write(int handle, std::string_view data) {
  std::filesystem::path copy;
  {
    std::lock_guard lock(_mutex);
    const std::string& name = _names[handle];
    // Counts run on by name across openings: the first write to save.json.tmp goes to save.json.1
    // and the next to save.json.2, whichever handle it uses.
    copy = _folder / fmt::format("{}.{}", name, ++_counts[name]);
  }
  int copyHandle = -1;
  // A copy that cannot be made, written or closed fails the whole write, and the saved file gets
  // none of the text.
  if (std::error_code error = _files->Open(copy, copyHandle)) return error;
  std::error_code error = _files->Write(copyHandle, data);
  std::error_code closed = _files->Close(copyHandle);
  if (error || closed) return error ? error : closed;
  return _files->Write(handle, data);
}

std::error_code SaveTrace::Sync(int handle) {
  return _files->Sync(handle);
}

std::error_code SaveTrace::Close(int handle) {
  {
    // Forgotten before the handle is closed: after that another thread's Open may get the same
    // number, and erasing then would drop its name.
    std::lock_guard lock(_mutex);
    _names.erase(handle);
  }
  return _files->Close(handle);
}

std::error_code SaveTrace::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return _files->Rename(from, to);
}

std::error_code SaveTrace::SyncFolder(const std::filesystem::path& folder) {
  return _files->SyncFolder(folder);
}

bool SaveTrace::Exists(const std::filesystem::path& file) {
  return _files->Exists(file);
}

std::error_code SaveTrace::MakeFolders(const std::filesystem::path& folder) {
  return _files->MakeFolders(folder);
}

}  // namespace playtest
