#pragma once

// Household files that two Wattimo windows, or a window and the command
// line, may both write. Every write holds an exclusive lock (flock) on the
// lock file of the file's data folder, reads the file again and replaces it
// (safely, as ReplaceFileContents does) only when it still holds the bytes
// the writer read; otherwise nothing is written and the writer gets the
// bytes the file holds now, so that it can show them. Without the lock a
// window would write over what another one saved since it opened.
//
// The lock file is made on the first guarded write and never removed: a
// removed lock file would let the next writer lock a new one while another
// still holds the old. Readers take no lock; a file is only ever replaced
// whole, so they see the old bytes or the new.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kLockFile = ".wattimo.lock";

// A file's bytes as read; nullopt: there was no file.
using FileBytes = std::optional<std::string>;

// The exclusive lock of a folder, held from construction (which waits for
// it) to destruction. Held() is false when the lock file can neither be
// made nor opened; a guarded write then writes nothing.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool Held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

// The file's bytes, nullopt when there is none. False in `readable` when it
// is there but cannot be read.
struct FileRead {
  FileBytes bytes;
  bool readable = true;
};
FileRead ReadFileBytes(const std::filesystem::path& path);

enum class GuardedOutcome {
  Written,  // the file now holds the new bytes
  Changed,  // the file held other bytes than expected: nothing written
  Failed,   // it could not be locked, read or replaced: it is as it was
};

struct GuardedWrite {
  GuardedOutcome outcome = GuardedOutcome::Failed;
  // The file's bytes now: the new ones when written, the ones found when
  // changed, the old ones (when known) after a failure.
  FileBytes now;
};

// Under the lock of the file's folder: writes `bytes` when the file holds
// `expected` (nullopt: when there is no file).
GuardedWrite ReplaceIfUnchanged(const std::filesystem::path& path, const FileBytes& expected,
                                std::string_view bytes);

// Under the lock of the file's folder: reads the file and writes what
// `update` makes of its bytes (nullopt: there is none); an update that gives
// nullopt writes nothing and counts as written. For writers that keep what
// they do not know of a file whatever it holds, as the settings files do.
GuardedWrite ReplaceLocked(
    const std::filesystem::path& path,
    const std::function<std::optional<std::string>(const FileBytes&)>& update);

// Under the lock of the file's folder: replaces the file whatever it holds,
// for a writer that did not read it first (a new file, the tests' fixtures).
bool ReplaceUnderLock(const std::filesystem::path& path, std::string_view bytes);

// A settings file of the features kept, like the price, in every existing
// data folder: its bytes in each as read (nullopt: none there).
struct DataFolderBytes {
  FileBytes primary;
  FileBytes fallback;
  bool operator==(const DataFolderBytes&) const = default;
};
// Reads the file in both data folders; a file that cannot be read counts as
// none (a write over it then fails).
DataFolderBytes ReadDataFolderBytes(std::string_view fileName);
// The bytes that count: the fallback folder's when it holds anything, as
// the settings files are read.
const FileBytes& BytesThatCount(const DataFolderBytes& files);

struct GuardedFolderWrite {
  GuardedOutcome outcome = GuardedOutcome::Failed;
  DataFolderBytes now;  // as GuardedWrite::now, for each folder
};

// Under the locks of both data folders (the primary's first, as every
// writer takes them): when the file in each existing data folder still
// holds what `expected` says, each is replaced by what `bytesFor` makes of
// its bytes. Changed, and nothing written anywhere, when one of them is
// not. A failure may leave the primary's new and the fallback's old file.
GuardedFolderWrite ReplaceInDataFolders(
    std::string_view fileName, const DataFolderBytes& expected,
    const std::function<std::string(const FileBytes&)>& bytesFor);

// "„Zaehlerbuch.csv“ wurde geändert, während dieses Fenster offen war. …"
std::string ChangedWhileOpenMessage(std::string_view fileName);
