// How long the consumer list dialog takes to open a list of 100 000 rows,
// measured against the floor of reading the same file and splitting it into
// records of seven lines. Both are timed alternately, the medians compared.
//
//   bench_consumer_list [rows] [runs]
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "consumers/data/list_file.h"
#include "consumers/verbraucherliste_dlg.h"
#include "platform/base/modal_driver.h"
#include "record/data_folders.h"
#include "record/safe_file.h"
#include "resources/resource.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Each row's watt figure cycles through 5 to 2999 and its hours through 0.5 to 23.5. For example,
// i = 30 gives "35" W and "6.5" h. The month and year figures come from ComputeRowFigures at
// 0.3127, the same price the dialog is given in main.
std::vector<ConsumerRow> SampleRows(int count) {
  std::vector<ConsumerRow> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string watt = std::to_string(5 + i % 2995);
    const std::string hours = std::to_string(i % 24) + ".5";
    const RowFigures figures = ComputeRowFigures(watt, hours, 0.3127);
    rows.push_back({"Gerät Nr. " + std::to_string(i) + " (Küche)", PowerCell(watt), hours,
                    figures.monthKwh, figures.monthCost, figures.yearKwh, figures.yearCost});
  }
  return rows;
}

// The floor: the file's bytes, cut into records of seven lines.
std::size_t ReadAndSplit(const fs::path& path) {
  // A file that cannot be read becomes empty bytes and so zero records, which fails the row check
  // in main.
  const std::string bytes = ReadWholeFile(path).value_or(std::string());
  std::vector<std::vector<std::string>> records;
  std::string_view rest(bytes);
  while (!rest.empty()) {
    std::vector<std::string>& record = records.emplace_back();
    record.reserve(7);
    // A trailing record with fewer than seven lines still counts as one record.
    for (int line = 0; line < 7 && !rest.empty(); ++line) {
      const std::size_t end = rest.find('\n');
      std::string_view text = rest.substr(0, end);
      // Drops the carriage return so CRLF and LF files split alike.
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      record.emplace_back(text);
      // With no newline left the rest is used up, which ends both loops. A final newline leaves
      // the rest empty, so it adds no empty record.
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
  }
  return records.size();
}

// The dialog from DoModal until its window is up with the table filled and
// painted once; then it is cancelled, which writes nothing.
double OpenDialog(CVerbraucherlisteDlg& dialog, int expectedRows) {
  double seconds = 0;
  const Clock::time_point start = Clock::now();
  // Stays -1 if the driver never runs or the table is not found, so the check after DoModal fails.
  int rows = -1;
  platform::PushModalDriver([&](QDialog& window) {
    window.repaint();
    auto* table = qobject_cast<QTableView*>(dialog.GetDlgItem(IDC_LIST_CONSUMERS));
    if (table != nullptr) {
      table->viewport()->repaint();
      rows = table->model()->rowCount();
    }
    // The clock stops before EndDialog, so closing the dialog is not part of the time.
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    dialog.EndDialog(platform::IDCANCEL);
  });
  dialog.DoModal();
  if (rows != expectedRows) {
    std::fprintf(stderr, "the table showed %d rows instead of %d\n", rows, expectedRows);
    std::exit(1);
  }
  return seconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // For the default 11 runs this is the sixth value; an even count averages the two middle ones.
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A non-numeric argument reads as 0 and is raised to 1.
  const int rowCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
  // An offscreen platform is set only when none is given, so the benchmark can run without a
  // display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);

  // The process id keeps concurrent runs in separate folders; the folder is removed after the
  // timed runs.
  const fs::path root = fs::temp_directory_path() / ("wattimo-bench-" + std::to_string(::getpid()));
  DataFolderPaths paths{root, root / "Quendra-Strompreis", root / "Wattimo-Strompreis"};
  fs::create_directories(paths.primary);
  SetDataFolderPaths(paths);
  // List 1 in the primary folder; the same number and folder locate the file for the floor.
  if (!WriteList(1, DataFolder::Primary, SampleRows(rowCount))) {
    std::fprintf(stderr, "could not write the list file below %s\n", root.c_str());
    return 1;
  }
  const fs::path file = ConsumerListPath(1, DataFolder::Primary);
  const auto fileBytes = static_cast<long long>(fs::file_size(file));

  CVerbraucherlisteDlg dialog;
  dialog.m_strIniPrice = "0.3127";  // no price question
  std::vector<double> floors;
  std::vector<double> openings;
  // One untimed round first: fonts, styles and the file cache warm up.
  OpenDialog(dialog, rowCount);
  // The floor and the dialog alternate within each run, so drift in the machine reaches both
  // medians alike.
  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    if (ReadAndSplit(file) != static_cast<std::size_t>(rowCount)) return 1;
    floors.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    openings.push_back(OpenDialog(dialog, rowCount));
  }
  fs::remove_all(root);

  const double floor = Median(floors);
  const double opening = Median(openings);
  std::printf("consumer list of %d rows (%lld bytes), %d runs each, medians:\n", rowCount,
              fileBytes, runs);
  std::printf("  read and split the file: %8.1f ms\n", floor * 1000);
  std::printf("  open it in the dialog:   %8.1f ms\n", opening * 1000);
  std::printf("  ratio: %.2f (goal: at most 2)\n", opening / floor);
  // Exit code 0 means the goal is met and 2 that it is missed; 1 was already used for setup
  // failures.
  return opening <= 2 * floor ? 0 : 2;
}
