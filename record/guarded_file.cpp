/*
 * Implements the locked read, compare and replace of household files. FolderLock opens or creates
 * the folder's lock file and waits for an exclusive flock on it. ReplaceLocked takes the lock of
 * the file's folder, reads the file again and hands its bytes to an update that decides what to
 * write, and ReplaceIfUnchanged builds on it an update that writes only over the expected bytes.
 * ReplaceInDataFolders locks the primary folder and then the fallback folder, and compares both
 * files before it writes either.
 */
#include "record/guarded_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "record/data_folders.h"
#include "record/safe_file.h"

namespace fs = std::filesystem;

FolderLock::FolderLock(const fs::path& folder) {
  const fs::path path = folder / kLockFile;
  // The file is never truncated; only the lock on it matters, not its contents, and the umask may
  // narrow the 0666 mode.
  m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // A lock file made by another user of a shared folder still locks when
  // only readable: flock does not care how the file was opened.
  if (m_fd < 0) m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (m_fd < 0) return;
  int locked;
  // A flock interrupted by a signal fails with EINTR and is tried again; any other failure leaves
  // the lock not held.
  do {
    locked = ::flock(m_fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

FolderLock::~FolderLock() {
  // Closing the last descriptor of the open file releases the lock.
  if (m_fd >= 0) ::close(m_fd);
}

FileRead ReadFileBytes(const fs::path& path) {
  FileRead read;
  std::error_code error;
  const bool exists = fs::exists(path, error);
  // Only a file known to be missing gives nullopt and counts as readable; when the existence check
  // itself fails, the read is tried anyway.
  if (!exists && !error) return read;
  read.bytes = ReadWholeFile(path);
  read.readable = read.bytes.has_value();
  return read;
}

GuardedWrite ReplaceLocked(
    const fs::path& path,
    const std::function<std::optional<std::string>(const FileBytes&)>& update) {
  GuardedWrite result;
  // A bare file name has an empty parent, which means the current folder.
  const FolderLock lock(path.parent_path().empty() ? fs::path(".") : path.parent_path());
  if (!lock.Held()) return result;
  FileRead current = ReadFileBytes(path);
  if (!current.readable) return result;
  result.now = std::move(current.bytes);
  const std::optional<std::string> bytes = update(result.now);
  // The update declined to write: the result keeps the bytes found, and the outcome is Written.
  if (!bytes) {
    result.outcome = GuardedOutcome::Written;
    return result;
  }
  if (!ReplaceFileContents(path, *bytes)) return result;
  result.outcome = GuardedOutcome::Written;
  result.now = *bytes;
  return result;
}

GuardedWrite ReplaceIfUnchanged(const fs::path& path, const FileBytes& expected,
                                std::string_view bytes) {
  // The update sets this flag, and the caller turns the Written of a declined update into Changed.
  // For example, with expected nullopt and a file now holding "x", the result is Changed with now
  // "x".
  bool changed = false;
  GuardedWrite result =
      ReplaceLocked(path, [&](const FileBytes& now) -> std::optional<std::string> {
        changed = now != expected;
        if (changed) return std::nullopt;
        return std::string(bytes);
      });
  if (changed && result.outcome == GuardedOutcome::Written)
    result.outcome = GuardedOutcome::Changed;
  return result;
}

bool ReplaceUnderLock(const fs::path& path, std::string_view bytes) {
  const FolderLock lock(path.parent_path().empty() ? fs::path(".") : path.parent_path());
  return lock.Held() && ReplaceFileContents(path, bytes);
}

DataFolderBytes ReadDataFolderBytes(std::string_view fileName) {
  DataFolderBytes files;
  if (!DataFoldersUsable()) return files;
  const DataFolderPaths& paths = GetDataFolderPaths();
  files.primary = ReadFileBytes(paths.primary / fileName).bytes;
  files.fallback = ReadFileBytes(paths.fallback / fileName).bytes;
  return files;
}

const FileBytes& BytesThatCount(const DataFolderBytes& files) {
  // A fallback file that is missing or empty leaves the primary's bytes in force.
  return files.fallback && !files.fallback->empty() ? files.fallback : files.primary;
}

GuardedFolderWrite ReplaceInDataFolders(
    std::string_view fileName, const DataFolderBytes& expected,
    const std::function<std::string(const FileBytes&)>& bytesFor) {
  GuardedFolderWrite result;
  if (!DataFoldersUsable()) return result;
  const DataFolderPaths& paths = GetDataFolderPaths();
  // Each entry refers into paths, expected and result.now. Locks taken here stay held until the
  // function returns, so every write happens under them.
  struct Folder {
    const fs::path& path;
    const FileBytes& expected;
    FileBytes& now;
    std::optional<FolderLock> lock;
  };
  Folder folders[] = {{paths.primary, expected.primary, result.now.primary, {}},
                      {paths.fallback, expected.fallback, result.now.fallback, {}}};
  bool changed = false;
  for (Folder& folder : folders) {
    std::error_code error;
    // A folder that is not there is skipped: its bytes stay nullopt, and nothing is written in it.
    if (!fs::is_directory(folder.path, error)) continue;
    // One folder under two names: a second lock on its lock file would wait
    // for the first, which this very call holds.
    if (&folder != &folders[0] && folders[0].lock &&
        fs::equivalent(folders[0].path, folder.path, error))
      continue;
    folder.lock.emplace(folder.path);
    if (!folder.lock->Held()) return result;
    const FileRead read = ReadFileBytes(folder.path / fileName);
    if (!read.readable) return result;
    folder.now = read.bytes;
    changed = changed || folder.now != folder.expected;
  }
  // The check waits until every folder has been read, so a change in either folder stops the
  // writes in both.
  if (changed) {
    result.outcome = GuardedOutcome::Changed;
    return result;
  }
  // Only the locked folders are written; a failure here returns Failed, possibly after the primary
  // was already replaced.
  for (Folder& folder : folders) {
    if (!folder.lock) continue;
    const std::string bytes = bytesFor(folder.now);
    if (!ReplaceFileContents(folder.path / fileName, bytes)) return result;
    folder.now = bytes;
  }
  result.outcome = GuardedOutcome::Written;
  return result;
}

std::string ChangedWhileOpenMessage(std::string_view fileName) {
  return "\xE2\x80\x9E" + std::string(fileName) +
         "\xE2\x80\x9C wurde geändert, während dieses Fenster offen war. Ihre Änderung ist nicht "
         "gespeichert; die Tabelle zeigt jetzt den Stand der Datei. Bitte geben Sie sie noch "
         "einmal ein.";
}
