#pragma once

// The import preview of "Lastgang...": the chosen file read as a Lastgang
// and what taking it would do, shown before anything is written. A file no
// layout and no stored mapping fits gets its columns chosen here (time,
// clock, value, unit, start or end, decimal separator, OBIS), and the
// preview follows every choice. "Übernehmen" asks first when the file
// names another Zählpunkt than the stored rows and when it would change
// stored values; then it writes Lastgang.csv under the data folder's lock,
// the mapping into Lastgang-Spalten.csv and the Zählpunkt into
// Lastgang.ini. "Abbrechen", a refused file and a "Nein" write nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "loadcurve/dialog/lastgang_preview.h"
#include "loadcurve/lastgang_file.h"
#include "loadcurve/lastgang_mapping.h"
#include "loadcurve/lastgang_merge.h"
#include "loadcurve/lastgang_reader.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/list_control.h"
#include "record/data_folders.h"
#include "record/guarded_file.h"

class QWidget;

// Asks for the file, shows the preview and writes what the household takes;
// true when Lastgang.csv was written. A file that is no Lastgang is named in
// a message and nothing is written.
bool RunLastgangImport(QWidget* parent, DataFolder folder);

class CLastgangImportDlg : public platform::Dialog {
 public:
  // `bytes`: the file's content; `path`: where it was read from.
  CLastgangImportDlg(DataFolder folder, std::string bytes, std::filesystem::path path);

  // Not empty: the stored files cannot be read, and nothing may be written.
  const std::string& StoredMessage() const { return m_storedMessage; }
  const LastgangReading& Reading() const { return m_reading; }
  // Whether the columns are the household's to choose.
  bool AsksForColumns() const { return m_mapping.has_value(); }

  std::string m_strFile;
  std::string m_strFormat;
  std::string m_strMapHint;
  platform::ListControl m_listPreview;

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;
  // "Übernehmen".
  void OnOK() override;

 private:
  void ReadStored();
  // The Zählpunkt the stored rows belong to; empty when unknown or none.
  std::string StoredZaehlpunkt() const;
  void Parse();
  void ShowPreview();
  void FillColumnChoices();
  void OnColumnChosen(int controlId, int index);
  // Writes what the preview shows; false when nothing was.
  bool Take();
  void Tell(const std::string& message);
  bool Ask(const std::string& question);

  DataFolder m_folder;
  std::string m_bytes;
  std::filesystem::path m_path;
  std::vector<std::string> m_columns;  // the header's titles, for a mapping

  FileBytes m_storedBytes;
  Lastgang m_stored;
  FileBytes m_mappingBytes;
  std::vector<LastgangMapping> m_mappings;
  FileBytes m_settingsBytes;
  std::string m_storedMessage;

  std::optional<LastgangMapping> m_mapping;  // the one being chosen
  LastgangReading m_reading;
  LastgangMerge m_merged;
  ChangedValues m_changed;
};
