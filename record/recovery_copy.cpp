/*
 * Writes, reads and finds the recovery copies of a year. StoreRecoveryCopy lays the header and the
 * year's bytes into an Archive, and WriteRecoveryCopy hands them to ReplaceFileContents.
 * ReadRecoveryCopy parses that layout back and test-loads the year into a scratch document before
 * it fills the caller's copy. FindLeftoverCopies turns file names back into process ids and asks
 * the caller's predicate, such as IsRunningInstanceOfThisProgram, which ones still run.
 */
#include "record/recovery_copy.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <system_error>

#include "record/archive.h"
#include "record/pelmo1_doc.h"
#include "record/safe_file.h"

namespace fs = std::filesystem;

namespace {

// Every copy starts with this tag; bytes that are only a prefix of it count as a copy cut short.
constexpr std::string_view kMagic = "WattimoRecovery\n";
constexpr std::string_view kCopySuffix = ".recovery";
constexpr std::string_view kTemporarySuffix = ".tmp";

// The process id that a name of the form "<digits><suffix>" carries; 0 otherwise.
long PidOfName(std::string_view name, std::string_view suffix) {
  if (name.size() <= suffix.size() || !name.ends_with(suffix)) return 0;
  const std::string_view digits = name.substr(0, name.size() - suffix.size());
  long pid = 0;
  // from_chars takes no '+' or blanks and must use up every digit, so "12a.recovery" or an
  // out-of-range number gives 0.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0) return 0;
  return pid;
}

// The temporary file of a copy being written: ".<pid>.recovery.<hex>.tmp".
long PidOfTemporaryName(std::string_view name) {
  if (!name.starts_with('.') || !name.ends_with(kTemporarySuffix)) return 0;
  const std::size_t end = name.find(kCopySuffix);
  if (end == std::string_view::npos) return 0;
  // For example, in ".4711.recovery.1f3a.tmp" the suffix starts at 5, so substr(1, 13) is
  // "4711.recovery", which gives 4711.
  return PidOfName(name.substr(1, end - 1 + kCopySuffix.size()), kCopySuffix);
}

// Returns an empty text when the entry cannot be read, for example for a process that has ended.
std::string ProcessName(const std::string& procEntry) {
  std::ifstream in("/proc/" + procEntry + "/comm");
  std::string name;
  std::getline(in, name);
  return in ? name : std::string();
}

}  // namespace

fs::path RecoveryFolderFromEnvironment() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // The base directory rules ignore a relative path.
  if (state != nullptr && *state == '/') return fs::path(state) / "wattimo";
  const char* home = std::getenv("HOME");
  // With HOME unset as well, this is the relative path .local/state/wattimo.
  return fs::path(home != nullptr ? home : "") / ".local/state/wattimo";
}

fs::path RecoveryCopyPath(const fs::path& folder, long pid) {
  return folder / (std::to_string(pid) + std::string(kCopySuffix));
}

std::string StoreRecoveryCopy(std::string_view documentPath, std::string_view kwhBytes) {
  Archive archive;
  archive.WriteBytes(kMagic);
  archive.WriteUInt32(static_cast<std::uint32_t>(documentPath.size()));
  archive.WriteBytes(documentPath);
  archive.WriteUInt64(kwhBytes.size());
  archive.WriteBytes(kwhBytes);
  return archive.TakeStoredBytes();
}

LoadResult ReadRecoveryCopy(std::string_view bytes, RecoveryCopy& copy) {
  if (!bytes.starts_with(kMagic)) {
    // A copy cut short inside its tag ended early; anything else is no copy.
    return kMagic.starts_with(bytes) ? LoadResult::UnexpectedFormat : LoadResult::ReadError;
  }
  RecoveryCopy read;
  try {
    Archive archive(bytes.substr(kMagic.size()));
    read.documentPath = archive.ReadBytes(archive.ReadUInt32());
    const std::uint64_t kwhSize = archive.ReadUInt64();
    // Checked before reading, so an oversized length ends as UnexpectedFormat and the cast below
    // cannot narrow.
    if (kwhSize > archive.BytesLeft()) return LoadResult::UnexpectedFormat;
    read.kwhBytes = archive.ReadBytes(static_cast<std::size_t>(kwhSize));
    if (archive.BytesLeft() != 0) return LoadResult::ReadError;
  } catch (const ArchiveException& error) {
    return error.cause() == ArchiveException::EndOfFile ? LoadResult::UnexpectedFormat
                                                        : LoadResult::ReadError;
  } catch (const std::bad_alloc&) {
    return LoadResult::ReadError;
  }
  // An empty year is never written: the copy lost its year.
  if (read.kwhBytes.empty()) return LoadResult::UnexpectedFormat;
  // The year must load whole before anybody is offered it.
  CPelmo1Doc scratch;
  // The load's own result is passed on; copy is assigned only on Ok, so after any failure the
  // caller's copy is untouched.
  const LoadResult loaded = LoadDocument(scratch, read.kwhBytes);
  if (loaded == LoadResult::Ok) copy = std::move(read);
  return loaded;
}

bool WriteRecoveryCopy(const fs::path& copyPath, std::string_view documentPath,
                       std::string_view kwhBytes) {
  std::error_code error;
  const fs::path folder = copyPath.parent_path();
  if (!fs::is_directory(folder, error)) {
    // The mode is set only on a folder this call created; an existing folder keeps its own.
    if (!fs::create_directories(folder, error)) return false;
    // The household's figures are nobody else's business.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
  }
  // ReplaceFileContents follows a link, so the link goes first and a fresh regular file takes its
  // place.
  if (fs::is_symlink(copyPath, error) && !fs::remove(copyPath, error)) return false;
  return ReplaceFileContents(copyPath, StoreRecoveryCopy(documentPath, kwhBytes));
}

bool IsRunningInstanceOfThisProgram(long pid) {
  if (pid <= 0) return false;
  const std::string name = ProcessName(std::to_string(pid));
  // Any process whose name equals this one's counts as running.
  return !name.empty() && name == ProcessName("self");
}

std::vector<LeftoverCopy> FindLeftoverCopies(const fs::path& folder,
                                             const ProgramRunning& running) {
  std::vector<LeftoverCopy> copies;
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return copies;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    // Temporary names are checked first; one whose process still runs is left alone, since it may
    // be in the middle of a write.
    if (const long pid = PidOfTemporaryName(name); pid != 0) {
      if (!running(pid)) fs::remove(entry.path(), error);
      continue;
    }
    const long pid = PidOfName(name, kCopySuffix);
    // Only plain files: a link could point anywhere, even at the user's own year.
    if (pid == 0 || entry.symlink_status(error).type() != fs::file_type::regular || running(pid))
      continue;
    copies.push_back({entry.path(), pid, entry.last_write_time(error)});
  }
  std::sort(copies.begin(), copies.end(),
            [](const LeftoverCopy& a, const LeftoverCopy& b) { return a.written > b.written; });
  return copies;
}
