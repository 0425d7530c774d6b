#include "record/safe_file.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#if __has_include(<unistd.h>) && __has_include(<fcntl.h>)
#include <fcntl.h>
#include <unistd.h>
#define WATTIMO_HAVE_FSYNC 1
#endif

namespace fs = std::filesystem;

namespace {

// Makes what has been written to the path durable before it replaces the
// old file; without it a crash could leave an empty file behind the rename.
bool SyncToDisk(const fs::path& path, bool directory) {
#ifdef WATTIMO_HAVE_FSYNC
  const int fd = ::open(path.c_str(), directory ? O_RDONLY | O_DIRECTORY : O_WRONLY);
  if (fd < 0) return directory;  // a folder that cannot be opened is no reason to fail
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced || directory;
#else
  (void)path;
  (void)directory;
  return true;
#endif
}

// Creates a file of a fresh name beside the target; "x" refuses a name that
// exists already, so nobody else's file is ever overwritten.
std::optional<fs::path> CreateTemporaryBeside(const fs::path& target) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char number[17];
    const auto written = std::to_chars(number, number + sizeof number, random(), 16);
    // Cut so that the name stays within the file system's limit however long the target's is.
    const std::string name = '.' + target.filename().string().substr(0, 200) + '.' +
                             std::string(number, written.ptr) + ".tmp";
    fs::path candidate = target.parent_path() / name;
    if (std::FILE* file = std::fopen(candidate.c_str(), "wbx")) {
      std::fclose(file);
      return candidate;
    }
    std::error_code error;
    // Only a name clash is worth another try; a missing or read-only folder is not.
    if (!fs::exists(candidate, error)) return std::nullopt;
  }
  return std::nullopt;
}

bool WriteTemporary(const fs::path& temporary, const std::function<bool(std::ostream&)>& writer) {
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  if (!writer(out)) return false;
  out.flush();
  if (!out) return false;
  out.close();
  if (out.fail()) return false;
  return SyncToDisk(temporary, false);
}

}  // namespace

bool ReplaceFileContents(const fs::path& target, const std::function<bool(std::ostream&)>& writer) {
  std::error_code error;
  fs::path destination = target;
  if (fs::is_symlink(target, error)) {
    destination = fs::weakly_canonical(target, error);
    if (error) return false;
  }
  const fs::file_status old = fs::status(destination, error);
  if (fs::exists(old) && !fs::is_regular_file(old)) return false;

  const std::optional<fs::path> temporary = CreateTemporaryBeside(destination);
  if (!temporary) return false;

  bool done = false;
  try {
    done = WriteTemporary(*temporary, writer);
  } catch (...) {
    fs::remove(*temporary, error);
    throw;
  }
  if (done && fs::exists(old)) {
    fs::permissions(*temporary, old.permissions(), fs::perm_options::replace, error);
    done = !error;
  }
  if (done) {
    fs::rename(*temporary, destination, error);
    done = !error;
  }
  if (!done) {
    fs::remove(*temporary, error);
    return false;
  }
  SyncToDisk(destination.parent_path().empty() ? fs::path(".") : destination.parent_path(), true);
  return true;
}

bool ReplaceFileContents(const fs::path& target, std::string_view bytes) {
  return ReplaceFileContents(target, [bytes](std::ostream& out) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
  });
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) return std::nullopt;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string contents;
  char buffer[65536];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, count);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return contents;
}
