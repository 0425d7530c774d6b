#pragma once

// The program's own data folders and the settings files in them.
//
// Two candidates: the primary folder below the user's data folder (the
// probe), used whenever the probe is a folder or can be made one, and a
// fallback folder in the home folder. The settings files are read from and written to both; the
// consumer lists live in the one chosen at start-up.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct DataFolderPaths {
  std::filesystem::path probe;     // $XDG_DATA_HOME, else $HOME/.local/share
  std::filesystem::path primary;   // probe + "/Quendra-Strompreis"
  std::filesystem::path fallback;  // $HOME + "/Wattimo-Strompreis"
};

DataFolderPaths DataFolderPathsFromEnvironment();

// The paths in use: those set last, else those of the environment at first use.
// Setting paths also makes the folders usable again after a failed preparation.
void SetDataFolderPaths(const DataFolderPaths& paths);
const DataFolderPaths& GetDataFolderPaths();

// "Zuzuvirodorovu" is the program's own made-up word for its electricity figures;
// it names the price file, a message and the report title, and must stay as it is.
inline constexpr std::string_view kPriceFile = "Zuzuvirodorovu.ini";
inline constexpr std::string_view kBaseFeeFile = "MGrundpreis.ini";
inline constexpr std::string_view kConsumerList1File = "Verbraucherliste.dat";
inline constexpr std::string_view kConsumerList2File = "Verbraucherliste1.dat";

struct PrepareOptions {
  // How long to wait for the chosen folder to appear, in steps of one pause.
  std::chrono::milliseconds timeout{2000};
  std::chrono::milliseconds pause{50};
  // Sleeps for the given time; empty means std::this_thread::sleep_for.
  std::function<void(std::chrono::milliseconds)> sleep;
};

// Picks the data folder (returns false = primary, true = fallback), creates it and
// the empty consumer list files in every existing data folder. A missing
// probe is created first (each new level private to the user); the fallback
// is taken only when that fails. When the chosen
// folder does not appear within the timeout the program goes on without data
// folders: settings are then neither found nor written.
bool PrepareDataFolders();
bool PrepareDataFolders(const PrepareOptions& options);

// False after a preparation whose folder never appeared.
bool DataFoldersUsable();

// The two data folders by name. The view keeps its choice as a boolean
// (m_bFallbackFolder: false = primary, true = fallback); DataFolderOf turns it
// into a name.
enum class DataFolder : bool { Primary = false, Fallback = true };
inline constexpr DataFolder DataFolderOf(bool fallback) {
  return fallback ? DataFolder::Fallback : DataFolder::Primary;
}

std::filesystem::path DataFolderPath(DataFolder folder);

// The first line of a file without its line end (CR LF or LF), as UTF-8.
// A missing file in an existing folder is created empty; any other failure
// gives an empty text and creates nothing.
std::string ReadFirstLineOrCreate(const std::filesystem::path& path);

// The first line of an open file, read from its current position, without its
// line end, as UTF-8. Lines may be of any length.
std::string ReadFirstLine(std::FILE* file);

struct SettingValue {
  bool found = false;     // a folder gave a non-empty text
  std::string rawText;    // the text as read (UTF-8)
  std::string pointText;  // rawText with ',' turned into '.'
  double value = 0;       // ParseNumber(pointText)
};

// Reads the settings file of this name from the primary, then the fallback
// folder; the fallback's text wins when both hold one.
SettingValue ReadSetting(std::string_view fileName);

// The value that the two folders' first lines give, as ReadSetting decides it.
SettingValue ChooseSetting(const std::string& primaryText, const std::string& fallbackText);

// Replaces the settings file of this name in every existing data folder with
// the text (stored as Windows-1252, no line end). Failures are silent.
void WriteSetting(std::string_view fileName, std::string_view utf8Text);
