/*
 * Maps data paths to .json files below one root and hands out their parsed documents. FilePath,
 * Exists and List all pass paths through the same text check, and Read reaches the disk through
 * FilePath, so a path is checked before a file is opened. Parsed documents are cached by data
 * path.
 */
#include "engine/assets/data_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
#ifndef TUMBLESHOT_DEFAULT_DATA_DIR
#define TUMBLESHOT_DEFAULT_DATA_DIR "data"
#endif

[[noreturn]] void Refuse(const DataNode* where, const std::string& message) {
  if (where) where->Fail(message);
  throw DataError(message);
}
}  // namespace

DataFolder::DataFolder() : _root(TUMBLESHOT_DEFAULT_DATA_DIR) {}

// The cache keys don't include the root, so documents read under the old root have to go with it.
void DataFolder::SetRoot(std::filesystem::path root) {
  _root = std::move(root);
  _documents.clear();
}

bool DataFolder::IsSafePath(std::string_view dataPath) {
  if (dataPath.empty() || dataPath.front() == '/' || dataPath.find('\\') != std::string_view::npos ||
      dataPath.find('\0') != std::string_view::npos || dataPath.find(':') != std::string_view::npos)
    return false;
  size_t start = 0;
  // The `<=` catches a trailing slash: for "tags/" (size 5) the second round starts at 5, finds an
  // empty segment and refuses the path. For "tags/Target" (size 11) start ends at 12 and the loop
  // stops.
  while (start <= dataPath.size()) {
    size_t end = std::min(dataPath.find('/', start), dataPath.size());
    std::string_view segment = dataPath.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::filesystem::path DataFolder::FilePath(std::string_view dataPath, const DataNode* where) const {
  if (!IsSafePath(dataPath)) Refuse(where, fmt::format("the path \"{}\" leaves the data folder", dataPath));
  // The extension is appended, not replaced, so a name with a dot keeps it: "a.b" becomes
  // "a.b.json".
  return _root / (std::string(dataPath) + ".json");
}

bool DataFolder::Exists(std::string_view dataPath) const {
  if (!IsSafePath(dataPath)) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(FilePath(dataPath), error);
}

DataNode DataFolder::Read(std::string_view dataPath, const DataNode* where) {
  if (auto it = _documents.find(dataPath); it != _documents.end()) return DataNode::Root(it->second);
  std::filesystem::path file = FilePath(dataPath, where);
  std::ifstream in(file, std::ios::binary);
  if (!in) Refuse(where, fmt::format("no data file \"{}\" ({})", dataPath, file.string()));
  std::stringstream text;
  text << in.rdbuf();
  // A syntax error throws before the document is stored, so a later Read opens the file again.
  auto document = DataNode::Parse(text.str(), std::string(dataPath) + ".json");
  _documents.emplace(std::string(dataPath), document);
  return DataNode::Root(document);
}

std::vector<std::string> DataFolder::List(std::string_view folder, const DataNode* where) const {
  if (!IsSafePath(folder)) Refuse(where, fmt::format("the path \"{}\" leaves the data folder", folder));
  std::vector<std::string> paths;
  std::error_code error;
  std::filesystem::path base = _root / std::string(folder);
  if (!std::filesystem::is_directory(base, error)) return paths;
  for (auto it = std::filesystem::recursive_directory_iterator(base, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    // Lexically: the walk starts below the root, and a linked folder is still inside it.
    std::filesystem::path relative = it->path().lexically_relative(_root);
    // Undoes FilePath: the root and the last extension go, so "tags/Target.json" is listed as
    // "tags/Target", ready for Read.
    std::string path = relative.replace_extension().generic_string();
    if (IsSafePath(path)) paths.push_back(std::move(path));
  }
  // Directory iteration has no specified order; sorting makes the result repeatable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace engine
