/*
 * Checks SaveStore and Preferences against real files in a temporary folder made for each test,
 * and the choice of the default save folder against environment variables. The usual path is to
 * set values, Flush so that the disk is settled, then open a second store on the same folder to
 * see what a restart would read. FaultyFiles sits between a store and the real files to record the
 * steps of a write and break a chosen one, Damage replaces a file's contents, and LogCapture shows
 * what was reported.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_folder.h"
#include "engine/storage/save_store.h"
#include "support/allocations.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The real files, with one operation (by its index in the run, or by its name) made to fail.
// A failing write leaves half of its data behind, as a full disk would.
class FaultyFiles final : public FileSystem {
 public:
  // Zero-based position among the recorded steps, counted over the object's whole life or since
  // Reset; -1 matches no step.
  int failAt = -1;
  // The named step fails for the next failStepTimes calls and then works again. Like failAt, it is
  // set without the lock, so set it before a store gets the object.
  std::string failStep;
  int failStepTimes = 0;

  std::vector<std::string> Steps() {
    std::lock_guard lock(_mutex);
    return _steps;
  }
  void Reset() {
    std::lock_guard lock(_mutex);
    _steps.clear();
  }

  // Read and Exists are passed on without being recorded, so the step list and its indexes cover
  // only the operations of a write.
  std::error_code Read(const fs::path& file, std::string& text, size_t maxBytes) override {
    return _real->Read(file, text, maxBytes);
  }
  bool Exists(const fs::path& file) override { return _real->Exists(file); }
  std::error_code MakeFolders(const fs::path& folder) override {
    return Fails("make folders") ? Broken() : _real->MakeFolders(folder);
  }
  std::error_code Open(const fs::path& file, int& handle) override {
    return Fails("open") ? Broken() : _real->Open(file, handle);
  }
  std::error_code Write(int handle, std::string_view data) override {
    if (!Fails("write")) return _real->Write(handle, data);
    (void)_real->Write(handle, data.substr(0, data.size() / 2));
    return std::make_error_code(std::errc::no_space_on_device);
  }
  std::error_code Sync(int handle) override { return Fails("sync") ? Broken() : _real->Sync(handle); }
  std::error_code Close(int handle) override {
    std::error_code closed = _real->Close(handle);  // the handle is gone either way
    return Fails("close") ? Broken() : closed;
  }
  // Both file names go into the step, without their folder, so that the two renames of one write
  // can be told apart.
  std::error_code Rename(const fs::path& from, const fs::path& to) override {
    return Fails("rename " + from.filename().string() + " " + to.filename().string())
               ? Broken()
               : _real->Rename(from, to);
  }
  std::error_code SyncFolder(const fs::path& folder) override {
    return Fails("sync folder") ? Broken() : _real->SyncFolder(folder);
  }

 private:
  static std::error_code Broken() { return std::make_error_code(std::errc::io_error); }
  // Records the step even when it is about to fail. The index is taken before the push, so the
  // third call has index 2 and fails when failAt is 2. With failStepTimes at 3, three matching
  // calls fail and the fourth goes through.
  bool Fails(const std::string& step) {
    std::lock_guard lock(_mutex);
    int index = static_cast<int>(_steps.size());
    _steps.push_back(step);
    if (step == failStep && failStepTimes > 0) return failStepTimes--, true;
    return index == failAt;
  }

  std::shared_ptr<FileSystem> _real = RealFileSystem();
  std::mutex _mutex;
  std::vector<std::string> _steps;
};

struct StorageTest : ::testing::Test {
  StorageTest() {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
    std::string pattern = (fs::path(::testing::TempDir()) / "storage-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
  }
  ~StorageTest() override { fs::remove_all(folder); }

  fs::path File(std::string_view name) const { return folder / name; }
  // Binary mode keeps the bytes exact for comparison. A missing file reads as an empty string.
  std::string Text(std::string_view name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The stream is a temporary, so the file is written and closed by the end of the statement,
  // before a store opens it.
  void Damage(std::string_view name, std::string_view text) const {
    std::ofstream(File(name), std::ios::binary) << text;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to compare with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // One frame's purchase: the price and the item change together.
  static void Buy(SaveStore& saves, int balance, int state) {
    saves.Set("Currency_Soft", balance);
    saves.Set("Skins_7", state);
  }
  // The fallback -1 is a value no test buys with, so a lost key cannot pass for a stored 0.
  static std::pair<int, int> Purchase(const SaveStore& saves) {
    return {saves.Get("Currency_Soft", -1), saves.Get("Skins_7", -1)};
  }

  fs::path folder;
};

TEST_F(StorageTest, AFailureAtEachStepOfAWriteLeavesTheOldSaveOrTheNewOneAndIsRetried) {
  const std::vector<std::string> writeSteps = {"make folders",
                                               "open",
                                               "write",
                                               "sync",
                                               "close",
                                               "rename save.json save.json.prev",
                                               "rename save.json.tmp save.json",
                                               "sync folder"};
  // The last round uses an index equal to the number of steps, which none of the first write's
  // steps has, so that write succeeds.
  for (int failAt = 0; failAt <= static_cast<int>(writeSteps.size()); ++failAt) {
    SCOPED_TRACE(failAt < static_cast<int>(writeSteps.size()) ? writeSteps[failAt] : "no failure");
    fs::remove_all(folder);
    {
      SaveStore first(folder);
      Buy(first, 100, 0);
      first.Flush();
    }

    LogCapture log;
    auto files = std::make_shared<FaultyFiles>();
    files->failAt = failAt;
    SaveStore saves(folder, files);
    Buy(saves, 95, 1);
    saves.Flush();
    bool failed = failAt < static_cast<int>(writeSteps.size());
    // The expected steps run up to and including the failing one. For failAt 2 that is make
    // folders, open and write, and the close is added below; min keeps the round without failure
    // at all eight.
    std::vector<std::string> steps(writeSteps.begin(),
                                   writeSteps.begin() + std::min<size_t>(failAt + 1, writeSteps.size()));
    if (steps.back() == "write" || steps.back() == "sync")
      steps.push_back("close");  // the handle is never left open
    EXPECT_EQ(files->Steps(), steps);
    EXPECT_EQ(saves.IsFailing(), failed);
    EXPECT_EQ(log.Contains("could not save", LogLevel::Error), failed);

    // A failed step stops the write, so the disk is what a crash at that step would leave.
    {
      // Reads through the real files. If the second rename failed, save.json has already become
      // save.json.prev, and the restart must find 100 and 0 there; if only the folder sync failed,
      // the new pair is in place.
      SaveStore restarted(folder);
      std::pair<int, int> seen = Purchase(restarted);
      EXPECT_TRUE(seen == std::make_pair(100, 0) || seen == std::make_pair(95, 1))
          << seen.first << " " << seen.second;
      if (!failed) EXPECT_EQ(seen, std::make_pair(95, 1));
    }
    // The log also covers the restarted store, so a count of one means that the failed write is
    // the only error and the restart added none.
    EXPECT_EQ(log.Count(LogLevel::Error), failed ? 1 : 0) << "nothing was found damaged";

    // The failing index is already used up, so the retry can succeed. In the round without failure
    // the next step would have index 8 and fail, so the check below also shows that an unchanged
    // save is not written again.
    saves.Commit();  // no new change: the failed text is written again
    saves.Flush();
    EXPECT_FALSE(saves.IsFailing());
    EXPECT_EQ(Purchase(SaveStore(folder)), std::make_pair(95, 1));
    EXPECT_EQ(log.Contains("written after 1 failed attempts", LogLevel::Info), failed);
  }
}

TEST_F(StorageTest, ChangesOfOneFrameReachTheDiskTogetherAtTheCommit) {
  SaveStore saves(folder);
  Buy(saves, 95, 1);
  EXPECT_TRUE(saves.IsDirty());
  // Flush needs no Commit before it: the next reopened store finds 95 and 1 on the disk.
  saves.Flush();
  Buy(saves, 90, 2);
  EXPECT_EQ(Purchase(SaveStore(folder)), std::make_pair(95, 1)) << "nothing is written before the commit";
  saves.Commit();
  saves.Flush();
  EXPECT_FALSE(saves.IsDirty());
  EXPECT_EQ(Purchase(SaveStore(folder)), std::make_pair(90, 2));
}

TEST_F(StorageTest, AWriteThatKeepsFailingIsLoggedOnceAndRetriedAtEveryCommit) {
  LogCapture log;
  auto files = std::make_shared<FaultyFiles>();
  files->failStep = "open";
  // One failure for each of the three frames below. The value is set once, so the later commits
  // retry without a new change, and the fourth open succeeds.
  files->failStepTimes = 3;
  SaveStore saves(folder, files);
  saves.Set("LosesCount", 4);
  for (int frame = 0; frame < 3; ++frame) {
    saves.Commit();
    saves.Flush();
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("could not save: create", LogLevel::Error));
  saves.Commit();
  saves.Flush();
  EXPECT_TRUE(log.Contains("written after 3 failed attempts", LogLevel::Info));
  EXPECT_EQ(SaveStore(folder).Get("LosesCount", 0), 4);
}

TEST_F(StorageTest, ADamagedSaveIsKeptAsideAndThePreviousGoodOneIsUsed) {
  // Each text breaks one rule of the format. 2147483648 is one above the largest int, 1e39 is
  // above the largest float (about 3.4e38), and the last entry holds two kinds that would each be
  // valid alone.
  const std::vector<std::pair<std::string, std::string>> damages = {
      {"truncated", "{\n  \"format\": 1,\n  \"entries\": {\n    \"Currency_Soft\": {\"int\""},
      {"empty", ""},
      {"not json", "\x01\x02garbage"},
      {"not an object", "[]"},
      {"newer format", R"({"format": 2, "entries": {}})"},
      {"unknown kind", R"({"format": 1, "entries": {"Currency_Soft": {"double": 1}}})"},
      {"wrong value for the kind", R"({"format": 1, "entries": {"Currency_Soft": {"int": 1.5}}})"},
      {"int out of range", R"({"format": 1, "entries": {"Currency_Soft": {"int": 2147483648}}})"},
      {"float out of range", R"({"format": 1, "entries": {"Sensitivity": {"float": 1e39}}})"},
      {"number past a double", R"({"format": 1, "entries": {"Sensitivity": {"float": 2e2222222226}}})"},
      {"two kinds in one entry", R"({"format": 1, "entries": {"Currency_Soft": {"int": 1, "bool": true}}})"},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    EXPECT_THROW(SaveStore::ParseText(damage), DataError);
    fs::remove_all(folder);
    {
      SaveStore saves(folder);
      saves.Set("Currency_Soft", 1);
      // Two writes are needed to have a previous copy: the second moves the file holding 1 to
      // save.json.prev and puts 2 in save.json, which is then damaged. The store must therefore
      // come back with 1, not 2.
      saves.Flush();
      saves.Set("Currency_Soft", 2);
      saves.Flush();
    }
    Damage("save.json", damage);

    LogCapture log;
    SaveStore saves(folder);
    EXPECT_EQ(saves.Get("Currency_Soft", 0), 1);
    // Opening moves the damaged file aside but writes no replacement, so there is no save.json
    // yet.
    EXPECT_EQ(Names(), (std::vector<std::string>{"save.json.damaged-1", "save.json.prev"}));
    EXPECT_EQ(Text("save.json.damaged-1"), damage);
    EXPECT_TRUE(log.Contains("save.json cannot be read", LogLevel::Error));
    EXPECT_TRUE(log.Contains("kept as", LogLevel::Error));
  }
}

TEST_F(StorageTest, DamageNeverOverwritesWhatWasKeptAsideBefore) {
  Damage("save.json", "first");
  Damage("save.json.prev", "second");
  LogCapture log;
  {
    SaveStore saves(folder);
    EXPECT_FALSE(saves.HasKey("Currency_Soft"));
    // The store's destructor writes this change, since nothing flushes it.
    saves.Set("Currency_Soft", 3);
  }
  Damage("save.json", "third");
  SaveStore saves(folder);
  EXPECT_FALSE(saves.HasKey("Currency_Soft")) << "the previous copy was the damaged one, moved aside";
  EXPECT_EQ(Text("save.json.damaged-1"), "first");
  EXPECT_EQ(Text("save.json.prev.damaged-1"), "second");
  // The number goes up because damaged-1 is taken; with both earlier files kept, there are three
  // errors, one for each damaged file.
  EXPECT_EQ(Text("save.json.damaged-2"), "third");
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(StorageTest, ACommitCostsTheFrameOnlyItsOwnChangesAtAnySize) {
  // The frame thread's allocations for one purchase and its commit: were the save serialised
  // there, a larger save would cost more of them.
  auto commitCost = [&](int keys) {
    fs::remove_all(folder);
    SaveStore saves(folder);
    for (int i = 0; i < keys; ++i) saves.Set(fmt::format("Filler_{:05}", i), std::string(100, 'x'));
    // The fillers must be on the disk before counting starts, or they would be part of the
    // measured commit.
    saves.Flush();
    int allocations = 0;
    {
      // Only the purchase and its commit are inside the counted scope; the Flush that finishes the
      // write comes after it.
      test_support::CountAllocations count;
      Buy(saves, 95, 1);
      saves.Commit();
      allocations = count.Count();
    }
    saves.Flush();
    EXPECT_EQ(Purchase(SaveStore(folder)), std::make_pair(95, 1));
    EXPECT_EQ(SaveStore(folder).Get(fmt::format("Filler_{:05}", keys - 1), ""), std::string(100, 'x'));
    return allocations;
  };
  int small = commitCost(1);
  int large = commitCost(6000);  // 0.9 MB, near the limit
  EXPECT_EQ(large, small);
}

TEST_F(StorageTest, WhatIsNotARegularFileOrIsTooLongIsKeptAsideUnread) {
  // The value alone fills the limit, so the keys and braces around it push the text over. It is
  // otherwise a valid save, so only its length can be the reason to refuse it.
  std::string tooLong = SaveStore::ToText({{"Name", std::string(SaveFile::MaxBytes, 'x')}});
  // Simply opening and reading would hang on the first two: a FIFO without a writer blocks, and
  // /dev/zero has no end. The kind of file has to be known before its contents are read.
  const struct {
    const char* what;
    std::function<void()> make;
    const char* problem;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(File("save.json").c_str(), 0644), 0); }, "not a regular file"},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", File("save.json")); },
       "not a regular file"},
      {"a folder", [&] { fs::create_directory(File("save.json")); }, "not a regular file"},
      {"a valid save longer than the limit", [&] { Damage("save.json", tooLong); },
       "longer than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    {
      SaveStore saves(folder);
      saves.Set("Currency_Soft", 1);
      saves.Flush();
      saves.Set("Currency_Soft", 2);
    }
    // The path must be free, since mkfifo, the link and the folder cannot be created over an
    // existing file.
    fs::remove(File("save.json"));
    c.make();

    LogCapture log;
    SaveStore saves(folder);
    EXPECT_EQ(saves.Get("Currency_Soft", 0), 1) << "the previous good copy";
    EXPECT_EQ(Names(), (std::vector<std::string>{"save.json.damaged-1", "save.json.prev"}));
    // The opening parenthesis is left unclosed on purpose of the match: it ties the reason to the
    // start of the bracketed text, whatever follows it.
    EXPECT_TRUE(log.Contains(fmt::format("save.json cannot be read ({}", c.problem), LogLevel::Error));
  }
  // The folder of the last case is still there, so this shows that the long file was moved whole
  // and not cut at the limit.
  EXPECT_EQ(Text("save.json.damaged-1"), tooLong);
}

TEST_F(StorageTest, ASaveThatWouldNotReadBackIsNotWritten) {
  LogCapture log;
  SaveStore saves(folder);
  saves.Set("Currency_Soft", 1);
  saves.Flush();
  saves.Set("Name", std::string(SaveFile::MaxBytes, 'x'));
  saves.Flush();
  EXPECT_TRUE(saves.IsFailing());
  EXPECT_TRUE(log.Contains("over the limit of 1048576", LogLevel::Error));
  EXPECT_FALSE(SaveStore(folder).HasKey("Name")) << "the file on the disk is the one from before";
  // Without the long value the text fits again, and the next Flush clears the failing state.
  saves.DeleteKey("Name");
  saves.Flush();
  EXPECT_FALSE(saves.IsFailing());
}

TEST_F(StorageTest, EveryKindReadsBackAsStoredAndOnlyAsItsOwnKind) {
  {
    SaveStore saves(folder);
    saves.Set("MusicEnabled", false);
    // Written as a subtraction because 2147483648 does not fit an int, and its negation would have
    // a wider type and be stored as another kind.
    saves.Set("LosesCount", -2147483647 - 1);
    saves.Set("Shop_LastTimeBuy", int64_t{1} << 40);
    saves.Set("CameraHorizontalSensitivity", 0.1f);
    saves.Set("Name", "say \"hi\" \xc3\xa9\n");
    saves.Set("Gone", 1);
    saves.DeleteKey("Gone");
  }
  SaveStore saves(folder);
  EXPECT_FALSE(saves.Get("MusicEnabled", true));
  EXPECT_EQ(saves.Get("LosesCount", 0), -2147483647 - 1);
  EXPECT_EQ(saves.Get("Shop_LastTimeBuy", int64_t{0}), int64_t{1} << 40);
  EXPECT_EQ(saves.Get("CameraHorizontalSensitivity", 1.0f), 0.1f);
  EXPECT_EQ(saves.Get("Name", ""), "say \"hi\" \xc3\xa9\n");
  EXPECT_FALSE(saves.HasKey("Gone"));
  // The type of the fallback selects the kind to read. A stored value of another kind is not
  // converted; the fallback comes back, here 7 and then 1.5.
  EXPECT_EQ(saves.Get("Shop_LastTimeBuy", 7), 7) << "a long is not an int";
  EXPECT_EQ(saves.Get("LosesCount", 1.5f), 1.5f);
  EXPECT_EQ(saves.Get("Missing", std::string("default")), "default");
  // The float is written in its short form, 0.1, and not as the digits of its nearest double,
  // 0.10000000149.
  EXPECT_NE(Text("save.json").find("\"CameraHorizontalSensitivity\": {\n      \"float\": 0.1\n"),
            std::string::npos)
      << Text("save.json");

  LogCapture log;
  // Both values are refused with an error: the old ones stay readable and the store does not
  // become dirty. The byte 0xff cannot occur in UTF-8.
  saves.Set("CameraHorizontalSensitivity", std::nanf(""));
  saves.Set("Name", "\xff\xfe");
  EXPECT_TRUE(log.Contains("non-finite", LogLevel::Error));
  EXPECT_TRUE(log.Contains("not UTF-8", LogLevel::Error));
  EXPECT_EQ(saves.Get("CameraHorizontalSensitivity", 1.0f), 0.1f);
  EXPECT_EQ(saves.Get("Name", ""), "say \"hi\" \xc3\xa9\n");
  EXPECT_FALSE(saves.IsDirty());
}

TEST_F(StorageTest, TheFileIsOrderedByKeyAndDeleteAllEmptiesIt) {
  std::string forward, backward;
  {
    SaveStore saves(folder);
    saves.Set("a", 1);
    saves.Set("b", true);
    saves.Flush();
    forward = Text("save.json");
    saves.DeleteAll();
    saves.Flush();
    EXPECT_EQ(SaveStore::ParseText(Text("save.json")).size(), 0u);
    // The same two entries in the opposite order must give the same bytes, so the order of
    // insertion cannot show in the file.
    saves.Set("b", true);
    saves.Set("a", 1);
    saves.Flush();
    backward = Text("save.json");
    saves.Set("a", 1);
    EXPECT_FALSE(saves.IsDirty()) << "storing the same value changes nothing";
  }
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(
      forward,
      "{\n  \"entries\": {\n    \"a\": {\n      \"int\": 1\n    },\n    \"b\": {\n      \"bool\": true\n"
      "    }\n  },\n  \"format\": 1\n}\n");
}

TEST_F(StorageTest, PreferencesKeepTheirOwnFile) {
  {
    Preferences preferences(folder);
    EXPECT_FALSE(preferences.HasKey("AdsService_IsFirstApplicationSession"));
    preferences.Set("AdsService_IsFirstApplicationSession", 1);
    preferences.Set("FirebaseShowAdCounter", 12);
    preferences.Set("Tumbleshot_VERSION", "1.0");
    preferences.Set("Volume", 0.5f);
    // Both stores are open on one folder and share a key with different kinds, 12 here and true
    // there, so a shared file would lose one of them.
    SaveStore saves(folder);
    saves.Set("FirebaseShowAdCounter", true);
  }
  Preferences preferences(folder);
  EXPECT_TRUE(preferences.HasKey("AdsService_IsFirstApplicationSession"));
  EXPECT_EQ(preferences.Get("FirebaseShowAdCounter", 0), 12);
  EXPECT_EQ(preferences.Get("Tumbleshot_VERSION", ""), "1.0");
  EXPECT_EQ(preferences.Get("Volume", 1.0f), 0.5f);
  EXPECT_TRUE(SaveStore(folder).Get("FirebaseShowAdCounter", false));
  // Each file was written once, when its store was destroyed, so neither has a .prev copy.
  EXPECT_EQ(Names(), (std::vector<std::string>{"preferences.json", "save.json"}));
}

TEST(SaveFolderTest, FollowsTheDataHomeOrFallsBackToTheHomeFolder) {
  struct Case {
    const char* dataHome;
    const char* expected;
  };
  // Only an absolute data home is followed. Unset (null), empty and relative values all lead to
  // the folder under HOME.
  const Case cases[] = {{"/data", "/data/tumbleshot"},
                        {nullptr, "/home/player/.local/share/tumbleshot"},
                        {"", "/home/player/.local/share/tumbleshot"},
                        {"relative", "/home/player/.local/share/tumbleshot"}};
  // Copies are kept because the pointer from getenv may stop being valid once the environment
  // changes. An empty optional means the variable was unset, so the end of the test can unset it
  // again instead of leaving it empty.
  std::optional<std::string> oldHome, oldData;
  if (const char* value = std::getenv("HOME")) oldHome = value;
  if (const char* value = std::getenv("XDG_DATA_HOME")) oldData = value;
  ::setenv("HOME", "/home/player", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataHome ? c.dataHome : "unset");
    c.dataHome ? ::setenv("XDG_DATA_HOME", c.dataHome, 1) : ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultSaveFolder(), fs::path(c.expected));
  }
  oldHome ? ::setenv("HOME", oldHome->c_str(), 1) : ::unsetenv("HOME");
  oldData ? ::setenv("XDG_DATA_HOME", oldData->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
