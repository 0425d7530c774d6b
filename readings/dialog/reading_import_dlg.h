#pragma once

// "Importieren...": readings from a CSV file as spreadsheets and meter apps
// write it. The household picks the file; a preview shows the readings
// recognised (and which of them the Zählerbuch holds already), the lines
// refused with their number and reason, and a proposed Zählerwechsel where a
// series falls, which the household may fill in as "Zählerwechsel..." asks
// it (the day of the exchange, the old meter's last reading, the new
// meter's number and first reading). When the file leaves the decimal
// separator open, the preview asks for it in words, with what each choice
// makes of the first reading in question. Readings and kWh are written as
// the Zählerbuch writes them, with a decimal comma. Nothing is written
// here: the caller stores the book that "Importieren" returns.

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/dialog.h"
#include "platform/dialogs/list_control.h"
#include "readings/reading_import.h"

class QWidget;

// Asks for the file, shows the preview and returns the book with the file's
// new readings (MergeImport) after "Importieren"; nullopt when the household
// cancels, or when the file cannot be read or holds no table of readings
// (after a message that says so). `book` in the order of ReadingBefore.
std::optional<std::vector<Reading>> RunReadingImport(QWidget* parent,
                                                     const std::vector<Reading>& book);

class CReadingImportDlg : public platform::Dialog {
 public:
  // `bytes`: the file's content; `path`: its name as shown.
  CReadingImportDlg(const std::vector<Reading>& book, std::string bytes, std::string path);

  // The file read as the preview shows it now.
  const ImportResult& Result() const { return m_result; }

  std::string m_strFile;
  // "Komma (,)" or "Punkt (.)"; while the household is asked, "Komma: …"
  // or "Punkt: …" with the reading in question.
  std::string m_strDecimal;
  platform::ListControl m_listReadings;
  platform::ListControl m_listRefused;
  platform::ListControl m_listExchanges;
  std::string m_strExchangeDate;
  std::string m_strOldLast;
  std::string m_strNewMeter;
  std::string m_strNewFirst = "0";
  std::string m_strSummary;

  std::optional<platform::ControlColors> OnCtlColor(int controlId) override;

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  // Reads the file again with the household's choices so far.
  void Parse();
  void ShowResult();
  void OnDecimalChosen();
  void OnTakeExchange();
  // The decimal choice: a question about the file's first reading that
  // reads two ways, or the separator the file settled.
  void ShowDecimalChoice();
  void Tell(const std::string& message);
  // The message, then the focus on the field to correct.
  void Refuse(const std::string& message, int fieldId);

  const std::vector<Reading>& m_book;
  std::string m_bytes;
  ImportOptions m_options;
  ImportResult m_result;
  // The file left the decimal separator open at the first reading; the
  // choice stays offered after it is made.
  bool m_bDecimalOpen = false;
};
