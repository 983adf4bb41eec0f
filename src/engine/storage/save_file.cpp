/*
 * Keeps one file on disk through a worker thread that sleeps until a write is queued, asks the
 * Writer for the text and swaps it in by renames. The calling thread and the worker share the
 * state flags and failure count under _mutex; _wake tells the worker there is something to do, and
 * _idle tells waiters that an attempt has ended. Load works on the calling thread without that
 * lock, so it belongs where no write is queued or running.
 */
#include "engine/storage/save_file.h"

#include <exception>

#include "engine/base/log.h"

namespace engine {
namespace {

// Appends to the whole name, extension included: save.json becomes save.json.prev, where
// replace_extension would drop the .json.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

std::string Failure(std::string_view step, const std::filesystem::path& file, std::error_code error) {
  return fmt::format("{} {}: {}", step, file.string(), error.message());
}

// Why a copy could not be read, in words.
std::string Refusal(std::error_code error) {
  if (error == std::errc::file_too_large)
    return fmt::format("longer than {} bytes, far more than a save holds", SaveFile::MaxBytes);
  return error.message();
}

}  // namespace

SaveFile::SaveFile(std::filesystem::path file, Writer writer, std::shared_ptr<FileSystem> files)
    : _path(std::move(file)),
      _writer(std::move(writer)),
      _files(std::move(files)),
      _worker([this] { Work(); }) {}

SaveFile::~SaveFile() {
  // Retries a failed write once while the worker still runs. If that fails too, the destructor
  // goes on without it.
  Flush();
  {
    std::lock_guard lock(_mutex);
    _isStopping = true;
  }
  _wake.notify_one();
  _worker.join();
}

std::filesystem::path SaveFile::GetPreviousPath() const {
  return WithSuffix(_path, ".prev");
}

bool SaveFile::Load(const Reader& read) {
  for (const std::filesystem::path& copy : {_path, GetPreviousPath()}) {
    std::string text;
    std::error_code error = _files->Read(copy, text, MaxBytes);
    // A missing copy is normal, on a first start or after a stop between the two renames, so it is
    // passed over without a log entry.
    if (error == std::errc::no_such_file_or_directory) continue;
    std::string problem = error ? Refusal(error) : std::string();
    if (!error) {
      try {
        // May be called a second time with the previous copy, so a reader that throws must leave
        // nothing half applied.
        read(text);
        if (copy != _path)
          Log::Warning("save file {}: using the previous good copy {}", _path.string(), copy.string());
        return true;
      } catch (const std::exception& exception) {
        problem = exception.what();
      }
    }
    // Frees the name as well: a damaged current file left in place would be renamed over the good
    // previous copy by the next write.
    MoveAside(copy, problem);
  }
  return false;
}

void SaveFile::MoveAside(const std::filesystem::path& copy, const std::string& problem) {
  std::filesystem::path aside;
  // Takes the first free number: with .damaged-1 and .damaged-2 present, the copy becomes
  // .damaged-3.
  for (int n = 1;; ++n) {
    aside = WithSuffix(copy, fmt::format(".damaged-{}", n));
    if (!_files->Exists(aside)) break;
  }
  std::error_code error = _files->Rename(copy, aside);
  if (error) {
    Log::Error("save file {} cannot be read ({}) nor moved aside ({})", copy.string(), problem,
               error.message());
    return;
  }
  Log::Error("save file {} cannot be read ({}); kept as {}", copy.string(), problem, aside.string());
}

void SaveFile::Write() {
  {
    // Calls made before the worker takes the flag merge into one write. A call made during a write
    // sets it again, so another write follows.
    std::lock_guard lock(_mutex);
    _isQueued = true;
    _hasFailed = false;
  }
  _wake.notify_one();
}

void SaveFile::RetryIfFailed() {
  {
    std::lock_guard lock(_mutex);
    if (!_hasFailed || _isQueued || _isBusy) return;
    _isQueued = true;
    _hasFailed = false;
  }
  _wake.notify_one();
}

void SaveFile::Flush() {
  RetryIfFailed();
  WaitUntilIdle();
}

void SaveFile::WaitUntilIdle() {
  std::unique_lock lock(_mutex);
  // Both flags are needed: the worker clears _isQueued before it starts, and from then on only
  // _isBusy shows the write.
  _idle.wait(lock, [&] { return !_isQueued && !_isBusy; });
}

bool SaveFile::IsFailing() const {
  std::lock_guard lock(_mutex);
  return _failures > 0;
}

void SaveFile::Work() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [&] { return _isQueued || _isStopping; });
    // The queue is tested before the stop flag, so a write queued before the stop is still carried
    // out.
    if (!_isQueued) return;
    // Cleared before the Writer runs, so a change announced during the attempt queues a new write
    // instead of being lost.
    _isQueued = false;
    _isBusy = true;
    lock.unlock();
    std::string error = Attempt();
    lock.lock();
    _isBusy = false;
    Report(error);
    // A newer write that is queued will be tried next anyway.
    if (!error.empty() && !_isQueued) _hasFailed = true;
    _idle.notify_all();
  }
}

std::string SaveFile::Attempt() {
  std::string text;
  try {
    // An exception that left the thread's function would end the program, so it becomes an error
    // text.
    text = _writer();
  } catch (const std::exception& exception) {
    return fmt::format("make the text of {}: {}", _path.string(), exception.what());
  }
  // Written, it would be refused at the next start, and the previous copy with it.
  if (text.size() > MaxBytes)
    return fmt::format("write {}: its {} bytes are over the limit of {}", _path.string(), text.size(),
                       MaxBytes);
  return Replace(text);
}

std::string SaveFile::Replace(const std::string& text) {
  std::filesystem::path folder =
      _path.parent_path().empty() ? std::filesystem::path(".") : _path.parent_path();
  std::filesystem::path temporary = WithSuffix(_path, ".tmp");
  if (std::error_code error = _files->MakeFolders(folder)) return Failure("create folder", folder, error);

  int handle = -1;
  if (std::error_code error = _files->Open(temporary, handle)) return Failure("create", temporary, error);
  std::error_code error = _files->Write(handle, text);
  // Synced before any rename, so the file's name never passes to text that may not be on the disk
  // yet.
  if (!error) error = _files->Sync(handle);
  // Closed after a failed write or sync too, so the handle is not leaked; the earlier error is the
  // one reported.
  std::error_code closed = _files->Close(handle);
  if (error) return Failure("write", temporary, error);
  if (closed) return Failure("close", temporary, closed);

  // The file is absent on the first write, and also after a failure between the renames; the
  // previous copy is then left untouched.
  if (_files->Exists(_path)) {
    if ((error = _files->Rename(_path, GetPreviousPath())))
      return Failure("keep previous copy of", _path, error);
  }
  if ((error = _files->Rename(temporary, _path))) return Failure("replace", _path, error);
  if ((error = _files->SyncFolder(folder))) return Failure("sync folder", folder, error);
  return {};
}

// Runs with _mutex held, as IsFailing reads _failures. Three failures with the same text log one
// error, and the next success reports 3 failed attempts.
void SaveFile::Report(const std::string& error) {
  if (error.empty()) {
    if (_failures > 0) Log::Info("save file {} written after {} failed attempts", _path.string(), _failures);
    _failures = 0;
    _lastError.clear();
    return;
  }
  // A disk that keeps failing would otherwise log on every frame.
  if (_failures == 0 || error != _lastError)
    Log::Error("could not save: {}; the old file is kept and the write will be retried", error);
  ++_failures;
  _lastError = error;
}

}  // namespace engine
