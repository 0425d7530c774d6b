/*
 * Sets up and tears down the whole program for each test. The constructor resets the process-wide
 * chart and comparison globals and points the data folders at the ones the environment names.
 * Start creates the application and runs the event loop until its deferred start work ends. The
 * destructor exits the application without a save prompt and removes any file dialog responder.
 * The helpers write files into the temporary home and read whole files back, and SampleYear
 * formats month texts and totals as an entry would.
 */
#include "tests/app/app_fixture.h"

#include <QCoreApplication>
#include <chrono>
#include <fstream>

#include "platform/frame/file_dialog.h"
#include "record/data_folders.h"
#include "record/kwh_archive.h"
#include "record/number_text.h"
#include "record/safe_file.h"

AppTest::AppTest() {
  // Each test begins from the program-start values of these globals, which an earlier test in the
  // same process may have changed.
  g_chartLabels = ChartLabels{};
  g_strFirstStart = "Ein";
  g_strDemoLocked.clear();
  g_strComparisonKwh.clear();
  SetDataFolderPaths(DataFolderPathsFromEnvironment());
}

AppTest::~AppTest() {
  if (m_app) {
    // Leave without a save prompt: the test decides about saving itself.
    if (m_app->MainFrame() != nullptr) m_app->MainFrame()->SetModifiedFlag(false);
    m_app->ExitInstance();
  }
  // An empty responder clears whatever file dialog answer a test installed.
  platform::SetFileDialogResponder({});
}

bool AppTest::Start(const QStringList& arguments) {
  if (!StartWithoutWaiting(arguments)) return false;
  // The rest of the start follows the window's first paint.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!m_app->IsStartFinished()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the start did not finish after the first paint";
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

bool AppTest::StartWithoutWaiting(const QStringList& arguments) {
  m_app = std::make_unique<CPelmo1App>();
  return m_app->InitInstance(arguments);
}

QString AppTest::WriteKwh(const std::string& name, const CPelmo1Doc& doc) const {
  return WriteBytes(name, StoreDocument(doc));
}

QString AppTest::WriteBytes(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path path = home.root() / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return QString::fromStdString(path.string());
}

std::string AppTest::ReadBytes(const std::filesystem::path& path) const {
  return ReadWholeFile(path).value_or(std::string());
}

std::filesystem::path AppTest::PrimaryFile(std::string_view name) const {
  return GetDataFolderPaths().primary / name;
}

std::filesystem::path AppTest::FallbackFile(std::string_view name) const {
  return GetDataFolderPaths().fallback / name;
}

CPelmo1Doc SampleYear(std::initializer_list<SampleMonth> months) {
  CPelmo1Doc doc;
  double totalKwh = 0;
  double totalEuro = 0;
  for (const SampleMonth& m : months) {
    doc.m_strKwh[m.month] = FormatFixed(m.kwh, 2) + " kWh";
    doc.m_strEuro[m.month] = FormatFixed(m.euro, 2) + " €";
    doc.m_dKwh[m.month] = m.kwh;
    // The totals add the numbers parsed back from the formatted texts, not the raw values. A month
    // of 400.004 kWh therefore counts as 400.00, and the total matches the month texts.
    totalKwh += ParseNumber(doc.m_strKwh[m.month]);
    totalEuro += ParseNumber(doc.m_strEuro[m.month]);
  }
  doc.m_strTotalKwh = "Gesamt: " + FormatFixed(totalKwh, 2) + " kWh";
  doc.m_strTotalEuro = "Gesamt: " + FormatFixed(totalEuro, 2) + " €";
  return doc;
}
