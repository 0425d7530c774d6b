#pragma once

// "Zählerstände...": the household's dated meter readings (Zaehlerbuch.csv,
// read when the dialog opens), each with the days since the previous
// reading of its meter and register and the kWh per day between them. New
// readings, changes, deletions and meter exchanges are checked against the
// whole book and written to the file at once, safely; a refusal leaves the
// file as it was. "In das Jahr übernehmen..." hands the readings to the
// opener, which takes months into the year as the meter reading dialog does.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/dialog.h"
#include "platform/dialogs/list_control.h"
#include "readings/dialog/zaehlerstand_dlg.h"
#include "readings/dialog/zaehlerwechsel_dlg.h"
#include "readings/zaehlerbuch_file.h"

class QWidget;

class CZaehlerbuchDlg : public platform::Dialog {
 public:
  CZaehlerbuchDlg();

  // Handed in before each opening.
  std::filesystem::path m_path;  // the Zählerbuch in the program's data folder
  DayNumber m_today = 0;
  // "In das Jahr übernehmen...": the opener takes the readings into the
  // year; without it the button stays disabled.
  std::function<void(QWidget* parent, const std::vector<Reading>& readings)> m_transfer;

  // The book as the file holds it now.
  Zaehlerbuch m_book;
  platform::ListControl m_listReadings;
  platform::ListControl m_listNotes;
  // The dialogs it opens, reachable for their tests while open.
  CZaehlerstandDlg m_dlgReading;
  CZaehlerwechselDlg m_dlgExchange;

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  void OnNew();
  void OnEdit();
  void OnDelete();
  void OnExchange();
  void OnImport();
  void OnTransfer();
  // The reading dialog for a new reading or the one at `index`.
  void EnterReading(std::optional<std::size_t> index);
  void EnterExchange(std::optional<Reading> proposal);
  // Writes the book with these readings; false, after a message, when the
  // file could not be replaced (it is then as it was).
  bool Store(std::vector<Reading> readings);
  void ShowBook();
  std::optional<std::size_t> SelectedReading() const;
  void Tell(const std::string& message);

  // False while the file is there but cannot be read: nothing is written
  // over it.
  bool m_bWritable = true;
  // The file's bytes as last read or written: a write over anything else
  // would lose what another window saved meanwhile.
  FileBytes m_bytesRead;
};

// The table's texts of each reading, in the book's order: Datum, Zähler,
// Zählwerk, Stand, Art, Notiz, Tage, kWh/Tag, Hinweis (a day in the future,
// a contradiction with other readings).
std::vector<std::vector<std::string>> ReadingRows(const std::vector<Reading>& readings,
                                                  DayNumber today);
// What the book says of itself: its damaged lines and its contradictions.
std::vector<std::string> BookNotes(const Zaehlerbuch& book);
