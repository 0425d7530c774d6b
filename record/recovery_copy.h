#pragma once

// Recovery copies: while a year is modified the program keeps a copy of it
// in the user's state folder, so that a crash, a power cut or a killed
// session does not lose what was typed. One copy per running program, named
// after its process id; a copy whose process is gone is left over from an
// abnormal end and is offered at the next start.
//
// A copy is a short header, then the year's .kwh bytes exactly as a save
// writes them:
//   "WattimoRecovery\n"   16 bytes
//   u32 little-endian     length of the document's path, then its bytes as
//                         the file system names them (empty: untitled)
//   u64 little-endian     length of the year's bytes, then those bytes

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "record/kwh_archive.h"

// $XDG_STATE_HOME/wattimo, else $HOME/.local/state/wattimo.
std::filesystem::path RecoveryFolderFromEnvironment();

// The copy of the program running as process pid.
std::filesystem::path RecoveryCopyPath(const std::filesystem::path& folder, long pid);

std::string StoreRecoveryCopy(std::string_view documentPath, std::string_view kwhBytes);

struct RecoveryCopy {
  std::string documentPath;
  std::string kwhBytes;
};

// Reads a copy and proves that its year loads. Ok fills copy; UnexpectedFormat
// when the bytes end early (in the header or in the year), ReadError for
// anything else (not a copy, bytes after the year, a year that does not load).
LoadResult ReadRecoveryCopy(std::string_view bytes, RecoveryCopy& copy);

// Writes the copy safely (temporary file, rename), creating the folder for the
// user alone. A symbolic link in the copy's place is removed, never followed.
bool WriteRecoveryCopy(const std::filesystem::path& copyPath, std::string_view documentPath,
                       std::string_view kwhBytes);

struct LeftoverCopy {
  std::filesystem::path path;
  long pid = 0;
  std::filesystem::file_time_type written;
};

// Whether process pid is a running instance of this program.
using ProgramRunning = std::function<bool(long pid)>;

// True when pid runs and carries the same program name as this process.
bool IsRunningInstanceOfThisProgram(long pid);

// The copies in the folder whose program is no longer running, newest first.
// Temporary files that such a program left in the middle of a write are
// removed on the way. A missing folder is one failed look, nothing more.
std::vector<LeftoverCopy> FindLeftoverCopies(const std::filesystem::path& folder,
                                             const ProgramRunning& running);
