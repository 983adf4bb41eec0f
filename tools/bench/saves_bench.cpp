// Saves: what a commit costs the frame thread, by the size of the save file.
//
// Save_Commit/BYTES is one frame's purchase (two keys) and its commit, as the game does it: the
// frame hands its changes to the writer, which serialises and writes on its own thread. Its
// baseline, Save_SerialiseOnFrame/BYTES, is the serialising of the whole store that the commit
// used to do on the frame thread before it handed the text over. BYTES is the size of the file.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/save_store.h"

namespace {

namespace fs = std::filesystem;

// A save folder of its own, removed at the end.
struct Folder {
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "tumbleshot-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

// Fills `saves` with text entries until its file would be about `bytes` long.
void Fill(engine::SaveStore& saves, size_t bytes) {
  const std::string text(100, 'x');
  size_t entry =
      engine::SaveStore::ToText({{"Filler_00000", text}}).size() - engine::SaveStore::ToText({}).size();
  for (size_t i = 0; i < bytes / entry; ++i) saves.Set(fmt::format("Filler_{:05}", i), text);
  saves.Flush();
}

void Save_Commit(benchmark::State& state) {
  Folder folder;
  engine::SaveStore saves(folder.path);
  Fill(saves, static_cast<size_t>(state.range(0)));
  int balance = 0;
  for (auto _ : state) {
    saves.Set("Currency_Soft", ++balance);
    saves.Set("Skins_7", balance & 1);
    saves.Commit();
  }
  saves.Flush();
}
BENCHMARK(Save_Commit)->Arg(50 << 10)->Arg(1000 << 10)->Unit(benchmark::kMicrosecond);

void Save_SerialiseOnFrame(benchmark::State& state) {
  Folder folder;
  {
    engine::SaveStore saves(folder.path);
    Fill(saves, static_cast<size_t>(state.range(0)));
  }
  std::ifstream in(folder.path / engine::SaveStore::FileName, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto values = engine::SaveStore::ParseText(text);
  int balance = 0;
  for (auto _ : state) {
    values.insert_or_assign("Currency_Soft", ++balance);
    values.insert_or_assign("Skins_7", balance & 1);
    benchmark::DoNotOptimize(engine::SaveStore::ToText(values));
  }
}
BENCHMARK(Save_SerialiseOnFrame)->Arg(50 << 10)->Arg(1000 << 10)->Unit(benchmark::kMicrosecond);

}  // namespace
