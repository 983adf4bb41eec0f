// Each input is the text of a save file and of a preferences file, read the way the game reads
// them at start-up. A text is either refused with a DataError (and the copy moved aside) or read
// into values that write back to a text that reads as the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_store.h"

namespace {

// Every file reads as the input; writes go nowhere.
class InputFiles final : public engine::FileSystem {
 public:
  explicit InputFiles(std::string text) : _text(std::move(text)) {}
  std::error_code Read(const std::filesystem::path& file, std::string& text, size_t maxBytes) override {
    if (file.extension() != ".json") return std::make_error_code(std::errc::no_such_file_or_directory);
    if (_text.size() > maxBytes) return std::make_error_code(std::errc::file_too_large);
    text = _text;
    return {};
  }
  std::error_code Open(const std::filesystem::path&, int& handle) override {
    handle = 3;
    return {};
  }
  std::error_code Write(int, std::string_view) override { return {}; }
  std::error_code Sync(int) override { return {}; }
  std::error_code Close(int) override { return {}; }
  std::error_code Rename(const std::filesystem::path&, const std::filesystem::path&) override { return {}; }
  std::error_code SyncFolder(const std::filesystem::path&) override { return {}; }
  bool Exists(const std::filesystem::path&) override { return false; }
  std::error_code MakeFolders(const std::filesystem::path&) override { return {}; }

 private:
  std::string _text;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEnabled(false);  // a refused file is logged on every input
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto files = std::make_shared<InputFiles>(text);
  {
    engine::SaveStore saves("saves", files);
  }
  {
    engine::Preferences preferences("saves", files);
  }

  using Values = std::map<std::string, engine::SaveValue, std::less<>>;
  Values values;
  try {
    values = engine::KeyValueStore::ParseText(text);
  } catch (const engine::DataError&) {
    return 0;
  }
  const Values again = engine::KeyValueStore::ParseText(engine::KeyValueStore::ToText(values));
  if (again != values) std::abort();
  return 0;
}
