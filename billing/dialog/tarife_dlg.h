#pragma once

// "Tarife...": the rows of Tarife.csv, sorted by date. "Hinzufügen" puts the
// fields in as a new row (a row of the same date only after the household
// agreed to replace it), "Bearbeiten" brings the selected row into the
// fields, "Ändern" puts the fields in its place, "Löschen" removes it after
// a question. Every change is written at once, safely; a refused field or
// a failed write leaves the file and the table as they were.

#include <filesystem>
#include <optional>
#include <string>

#include "billing/tariffs/tariff_file.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/list_control.h"

class CTarifeDlg : public platform::Dialog {
 public:
  CTarifeDlg();

  // Handed in by the opener: the file beside the Zählerbuch.
  std::filesystem::path m_pathTariffs;

  // The fields, as typed.
  std::string m_strValidFrom;
  std::string m_strPrice;
  std::string m_strPriceNt;
  std::string m_strFeeMonth;
  std::string m_strFeeYear;
  std::string m_strFeedIn;
  std::string m_strCredit;
  platform::ListControl m_listTariffs;

  // The file as it stands on disk after the last change.
  TariffFile m_file;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  void OnAdd();
  void OnEdit();
  void OnChange();
  void OnDelete();
  // The row the fields give, or nullopt after the message why not.
  std::optional<TariffRow> TakeRow();
  // Writes `file`; on success it becomes m_file and the table shows it.
  bool Store(const TariffFile& file);
  void ShowRows();
  void Tell(const std::string& message);
  // "Ja" only when the household chose it: Enter and Escape answer "Nein".
  bool Ask(const std::string& question);

  // False when the file is there but could not be read: nothing is written
  // over it.
  bool m_bWritable = true;
  // The file's bytes as last read or written: a write over anything else
  // would lose what another window saved meanwhile.
  FileBytes m_bytesRead;
  // The date of the row "Bearbeiten" brought into the fields.
  std::optional<DayNumber> m_editedFrom;
};
