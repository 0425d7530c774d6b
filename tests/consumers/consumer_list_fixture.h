#pragma once

// The consumer list dialog on the offscreen platform, with fresh data
// folders, its message boxes recorded and its table read as a user reads it.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "consumers/verbraucherliste_dlg.h"
#include "tests/support/qt_dialog_driver.h"
#include "tests/support/qt_message_boxes.h"
#include "tests/support/qt_temp_home.h"

class ConsumerListTest : public testing::Test {
 protected:
  ConsumerListTest();
  ~ConsumerListTest() override;

  // Opens the dialog and runs `driver` inside it; returns the DoModal result.
  int Open(const std::function<void()>& driver);

  QWidget* Item(int id) const;
  QString Text(int id) const { return testsupport::TextOf(Item(id)); }
  // Types the three inputs and presses "Verbraucher in die Liste einfügen".
  void Add(const QString& name, const QString& watt, const QString& hours);
  // Clicks into a row of the table, as a user selects it.
  void ClickRow(int row);
  int RowCount() const;
  // The texts the table shows in a row.
  QStringList Row(int row) const;
  // The first cells of all rows, top row first.
  QStringList Names() const;
  // The four total boxes: month kWh, year kWh, month cost, year cost.
  QStringList Totals() const;
  // The seven buttons that a row out for editing disables, as enabled flags.
  std::vector<bool> ListButtonsEnabled() const;

  std::filesystem::path ListFile(int list) const;
  std::string ListBytes(int list) const;
  void WriteListBytes(int list, const std::string& bytes) const;

  testsupport::QtTempHome home;
  testsupport::MessageBoxRecorder boxes;
  testsupport::ModalTestScope modal;
  CVerbraucherlisteDlg m_dialog;
};
