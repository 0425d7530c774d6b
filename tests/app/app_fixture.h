#pragma once

// The whole program on the offscreen platform: a fresh home, the message box
// recorder, modal runs driven by the test, and the process-wide chart state
// as at program start.

#include <gtest/gtest.h>

#include <QStringList>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main_frame.h"
#include "app/pelmo1_app.h"
#include "chart/pelmo1_view.h"
#include "record/pelmo1_doc.h"
#include "tests/support/qt_dialog_driver.h"
#include "tests/support/qt_message_boxes.h"
#include "tests/support/qt_temp_home.h"

class AppTest : public testing::Test {
 protected:
  AppTest();
  ~AppTest() override;

  // Starts the program with these command-line arguments and lets the
  // event loop run until the start is finished (the main window painted,
  // the data folders made, the recovery copies offered).
  bool Start(const QStringList& arguments = {});
  // Only up to the shown main window, before the event loop has painted it.
  bool StartWithoutWaiting(const QStringList& arguments = {});

  CPelmo1App& App() { return *m_app; }
  CMainFrame& Frame() { return *m_app->MainFrame(); }
  CPelmo1View& View() { return *m_app->View(); }
  CPelmo1Doc& Doc() { return m_app->Document().Doc(); }
  bool Command(int id) { return Frame().RouteCommand(id); }

  // Writes a document as a .kwh file below the temporary home.
  QString WriteKwh(const std::string& name, const CPelmo1Doc& doc) const;
  QString WriteBytes(const std::string& name, const std::string& bytes) const;
  // The whole file; empty when there is none.
  std::string ReadBytes(const std::filesystem::path& path) const;
  std::string ReadBytes(const QString& path) const {
    return ReadBytes(std::filesystem::path(path.toStdString()));
  }
  // A settings file of the primary data folder.
  std::filesystem::path PrimaryFile(std::string_view name) const;
  std::filesystem::path FallbackFile(std::string_view name) const;

  testsupport::QtTempHome home;
  testsupport::MessageBoxRecorder boxes;
  testsupport::ModalTestScope modal;

 private:
  std::unique_ptr<CPelmo1App> m_app;
};

// A document with these months filled in as an entry would fill them.
struct SampleMonth {
  int month;
  double kwh;
  double euro;
};
CPelmo1Doc SampleYear(std::initializer_list<SampleMonth> months);
