#include "record/data_folders.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "record/codec1252.h"
#include "record/number_text.h"
#include "record/safe_file.h"

#if __has_include(<pwd.h>) && __has_include(<unistd.h>)
#include <pwd.h>
#include <unistd.h>
#define WATTIMO_HAVE_PASSWD 1
#endif
#if __has_include(<sys/stat.h>)
#include <sys/stat.h>
#define WATTIMO_HAVE_MKDIR 1
#endif

namespace fs = std::filesystem;

namespace {

struct FolderState {
  std::optional<DataFolderPaths> paths;
  bool usable = true;
};

FolderState& State() {
  static FolderState state;
  return state;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

fs::path HomeFolder() {
  std::string home = Environment("HOME");
#ifdef WATTIMO_HAVE_PASSWD
  if (home.empty()) {
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir)
      home = entry->pw_dir;
  }
#endif
  return home;
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

fs::path WithoutTrailingSeparator(const fs::path& path) {
  fs::path normal = path.lexically_normal();
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal;
}

// One folder level that only its owner may enter.
void CreatePrivateFolder(const fs::path& folder) {
  std::error_code ignored;
#ifdef WATTIMO_HAVE_MKDIR
  // Never open to others, not even for the moment before the mode is set.
  const bool made = ::mkdir(folder.c_str(), 0700) == 0;
#else
  const bool made = fs::create_directory(folder, ignored);
#endif
  // A strict umask would leave the user unable to write into it.
  if (made) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ignored);
}

// A fresh account has no data home until some program makes one. Waiting for
// another program to do so would move the lists from the fallback to the
// primary folder at some later start, so the missing levels are made here,
// each private to the user as the XDG rules ask. The home folder itself is
// never made: without it there is no account to keep data in.
bool MakeDataHome(const fs::path& probe, const fs::path& home) {
  if (IsFolder(probe)) return true;
  // Without a home the paths are relative; nothing is made below the
  // folder the program happened to be started in.
  if (!probe.is_absolute()) return false;
  const fs::path homeFolder = WithoutTrailingSeparator(home);
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path level = WithoutTrailingSeparator(probe); !fs::exists(level, error);
       level = level.parent_path()) {
    if (level == homeFolder || level == level.parent_path()) return false;
    missing.push_back(level);
  }
  for (auto level = missing.rbegin(); level != missing.rend(); ++level) CreatePrivateFolder(*level);
  return IsFolder(probe);
}

}  // namespace

DataFolderPaths DataFolderPathsFromEnvironment() {
  const fs::path home = HomeFolder();
  DataFolderPaths paths;
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
  const fs::path dataHome = Environment("XDG_DATA_HOME");
  paths.probe = dataHome.is_absolute() ? dataHome : home / ".local/share";
  paths.primary = paths.probe / "Quendra-Strompreis";
  paths.fallback = home / "Wattimo-Strompreis";
  return paths;
}

void SetDataFolderPaths(const DataFolderPaths& paths) {
  State().paths = paths;
  State().usable = true;
}

const DataFolderPaths& GetDataFolderPaths() {
  FolderState& state = State();
  if (!state.paths) state.paths = DataFolderPathsFromEnvironment();
  return *state.paths;
}

bool DataFoldersUsable() {
  return State().usable;
}

fs::path DataFolderPath(DataFolder folder) {
  const DataFolderPaths& paths = GetDataFolderPaths();
  return folder == DataFolder::Fallback ? paths.fallback : paths.primary;
}

bool PrepareDataFolders() {
  return PrepareDataFolders(PrepareOptions{});
}

bool PrepareDataFolders(const PrepareOptions& options) {
  const auto sleep = [&](std::chrono::milliseconds time) {
    if (options.sleep)
      options.sleep(time);
    else
      std::this_thread::sleep_for(time);
  };
  const DataFolderPaths& paths = GetDataFolderPaths();
  // A file of the probe's or the folder's name is no folder to keep data in.
  const bool fallback = !MakeDataHome(paths.probe, paths.fallback.parent_path());
  if (fallback) sleep(options.pause);

  const fs::path& chosen = fallback ? paths.fallback : paths.primary;
  std::error_code ignored;
  fs::create_directory(chosen, ignored);

  // The folder may take a moment to show up on a slow drive, but a folder that
  // cannot be created never will: after the timeout go on without one.
  const auto pauses = options.pause.count() > 0 ? options.timeout / options.pause : 0;
  for (std::int64_t paused = 0; !IsFolder(chosen); ++paused) {
    if (paused >= pauses) {
      State().usable = false;
      return fallback;
    }
    sleep(options.pause);
  }

  for (const fs::path* folder : {&paths.primary, &paths.fallback}) {
    ReadFirstLineOrCreate(*folder / kConsumerList1File);
    ReadFirstLineOrCreate(*folder / kConsumerList2File);
  }
  return fallback;
}

std::string ReadFirstLineOrCreate(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::is_directory(status)) return {};
  if (!fs::exists(status)) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // Only a missing file is created; a missing folder is left missing.
    if (error == std::errc::no_such_file_or_directory && IsFolder(folder)) {
      if (std::FILE* file = std::fopen(path.c_str(), "wb")) std::fclose(file);
    }
    return {};
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  std::string line = ReadFirstLine(file);
  std::fclose(file);
  return line;
}

std::string ReadFirstLine(std::FILE* file) {
  std::string line;
  int c;
  while ((c = std::fgetc(file)) != EOF && c != '\n') line += static_cast<char>(c);
  const bool endedByLineFeed = c == '\n';
  // CR LF ends a line as LF does; a CR elsewhere is part of the text.
  if (endedByLineFeed && !line.empty() && line.back() == '\r') line.pop_back();
  return Cp1252ToUtf8(line);
}

SettingValue ReadSetting(std::string_view fileName) {
  SettingValue result;
  if (!DataFoldersUsable()) return result;
  const DataFolderPaths& paths = GetDataFolderPaths();
  // Both files are read (and created when missing) before either counts.
  const std::string primaryText = ReadFirstLineOrCreate(paths.primary / fileName);
  const std::string fallbackText = ReadFirstLineOrCreate(paths.fallback / fileName);
  return ChooseSetting(primaryText, fallbackText);
}

SettingValue ChooseSetting(const std::string& primaryText, const std::string& fallbackText) {
  SettingValue result;
  for (const std::string* text : {&primaryText, &fallbackText}) {
    if (text->empty()) continue;
    result.found = true;
    result.rawText = *text;
    result.pointText = CommaToPoint(*text);
    result.value = ParseNumber(result.pointText);
  }
  return result;
}

void WriteSetting(std::string_view fileName, std::string_view utf8Text) {
  if (!DataFoldersUsable()) return;
  const DataFolderPaths& paths = GetDataFolderPaths();
  const std::string bytes = Utf8ToCp1252(utf8Text);
  for (const fs::path* folder : {&paths.primary, &paths.fallback}) {
    if (IsFolder(*folder)) ReplaceFileContents(*folder / fileName, bytes);
  }
}
