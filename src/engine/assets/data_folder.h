// DataFolder: the data root of a world, read by data path ("templates/door" for
// data/templates/door.json).
//
// A world service: `World::Current().Get<DataFolder>()`. The root defaults to the source tree's
// data/ folder; the programs set it from `--data DIR`. Each file is parsed once and kept; the
// parsed document is shared by every node read from it. A data path that is empty, absolute,
// holds ".." or a backslash leaves the folder and is refused with DataError, as is a missing file.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/data_node.h"

namespace engine {

class DataFolder {
 public:
  DataFolder();

  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& GetRoot() const { return _root; }

  /// Whether a data path stays inside the data folder (checked by text only).
  static bool IsSafePath(std::string_view dataPath);
  /// The file of a data path ("tags/Target" -> ROOT/tags/Target.json). Throws DataError, said
  /// at `where` when given, for a path that leaves the folder.
  std::filesystem::path FilePath(std::string_view dataPath, const DataNode* where = nullptr) const;
  bool Exists(std::string_view dataPath) const;
  /// The root node of a data file, parsed on first use. Throws DataError (at `where` when
  /// given) for a bad path, a missing file or a syntax error.
  DataNode Read(std::string_view dataPath, const DataNode* where = nullptr);
  /// The data paths of every .json file below a folder ("resources/Vellmark"), sorted.
  std::vector<std::string> List(std::string_view folder, const DataNode* where = nullptr) const;
  /// Forgets parsed files (after files changed on disk).
  void ClearCache() { _documents.clear(); }

 private:
  std::filesystem::path _root;
  std::map<std::string, std::shared_ptr<DataDocument>, std::less<>> _documents;
};

}  // namespace engine
