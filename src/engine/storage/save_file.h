// SaveFile: one durable file that is always replaced whole, written on its own worker thread.
//
// A write goes to "NAME.tmp", is synced, the current file becomes the previous good copy
// "NAME.prev", the temporary file takes the name, and the folder is synced. At any moment the
// disk therefore holds the old text or the new one, under NAME or, between the two renames,
// under NAME.prev. Loading reads NAME, else NAME.prev; a copy that cannot be read or parsed, is
// not a regular file or is longer than MaxBytes is renamed to "NAME.damaged-N" (a new N each
// time, never overwriting) and logged as an error.
//
// The text itself is made on the worker too, by the Writer given at construction, so the
// frame thread never waits for it: Write only says that there is something newer to write,
// and the worker asks for the newest text when it starts a write. A failed write (or a text
// longer than MaxBytes, which would not read back) is logged, leaves the files as they were and
// is tried again at the next Write, RetryIfFailed or Flush. All calls are made from one thread
// (the frame thread); the destructor waits for what is queued.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/storage/file_system.h"

namespace engine {

class SaveFile {
 public:
  /// Parses one copy of the file; throws (DataError, say) to reject it as damaged.
  using Reader = std::function<void(const std::string& text)>;
  /// Makes the newest text of the file; called on the worker thread, one write at a time.
  using Writer = std::function<std::string()>;

  /// The longest copy that is read or written: a save of every level and item is under 3 KB.
  static constexpr size_t MaxBytes = size_t{1} << 20;

  SaveFile(std::filesystem::path file, Writer writer, std::shared_ptr<FileSystem> files = RealFileSystem());
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  /// Hands the file, or else its previous good copy, to `read`. False when neither was taken.
  bool Load(const Reader& read);
  /// Queues a write of the Writer's newest text; returns at once.
  void Write();
  /// Queues a failed write again, unless a write is queued or running.
  void RetryIfFailed();
  /// Retries a failed write, then waits until nothing is queued or being written.
  void Flush();
  /// Waits until nothing is queued or being written, without retrying.
  void WaitUntilIdle();
  /// Whether the last attempt failed (the disk holds an older text).
  bool IsFailing() const;

  const std::filesystem::path& GetPath() const { return _path; }
  std::filesystem::path GetPreviousPath() const;

 private:
  void Work();
  std::string Attempt();
  std::string Replace(const std::string& text);
  void MoveAside(const std::filesystem::path& copy, const std::string& problem);
  void Report(const std::string& error);

  std::filesystem::path _path;
  Writer _writer;
  std::shared_ptr<FileSystem> _files;

  mutable std::mutex _mutex;
  std::condition_variable _wake;  // the worker: something is queued, or stop
  std::condition_variable _idle;  // Flush: the worker finished a write
  bool _isQueued = false;
  bool _hasFailed = false;  // the last write failed and nothing newer was queued since
  std::string _lastError;
  int _failures = 0;  // failed attempts since the last success
  bool _isBusy = false;
  bool _isStopping = false;
  std::thread _worker;  // last: starts once everything above exists
};

}  // namespace engine
