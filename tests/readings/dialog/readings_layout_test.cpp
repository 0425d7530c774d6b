// Nothing of the Zählerbuch's dialogs is cut off: every button, label and
// choice shows its whole text, every table column its whole cells, the
// import's result reads from its beginning, and each dialog fits a screen
// of 1024 × 768. With WATTIMO_SCREENSHOTS naming a folder, each dialog is
// saved there as a picture to look at (run under a real X server of the
// size in question).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/frame/file_dialog.h"
#include "readings/dialog/reading_import_dlg_testing.h"
#include "readings/dialog/zaehlerbuch_dlg.h"
#include "tests/readings/dialog/zaehlerbuch_dlg_fixture.h"

namespace {

using namespace zaehlerbuch_testing;

// The smallest screen the program is made for, less a title bar.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768 - 32;

// What of the window's controls does not show whole, one text each.
std::vector<std::string> CutOff(const QWidget& window) {
  std::vector<std::string> cut;
  const auto report = [&](const QWidget* widget, const QString& what) {
    cut.push_back(widget->metaObject()->className() + std::string(" ") + what.toStdString());
  };
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QCheckBox*>(widget)) {
      const auto* button = qobject_cast<const QAbstractButton*>(widget);
      if (button->sizeHint().width() > button->width() ||
          button->sizeHint().height() > button->height()) {
        report(button, button->text());
      }
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      if (!label->wordWrap() && label->sizeHint().width() > label->width())
        report(label, label->text());
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
      // The box is as wide as its longest entry wants.
      if (combo->sizeHint().width() > combo->width()) report(combo, combo->currentText());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
      if (group->fontMetrics().horizontalAdvance(group->title()) > group->width() - 16)
        report(group, group->title());
    } else if (const auto* table = qobject_cast<const QTableView*>(widget)) {
      const QHeaderView* header = table->horizontalHeader();
      // A table that breaks its texts into lines shows each row whole.
      for (int row = 0; table->wordWrap() && row < table->model()->rowCount(); ++row) {
        if (table->rowHeight(row) <
            static_cast<const QAbstractItemView*>(table)->sizeHintForRow(row))
          report(table, table->model()->index(row, 0).data().toString());
      }
      for (int column = 0; !table->wordWrap() && column < header->count(); ++column) {
        const int needed =
            std::max(static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(column),
                     header->sectionSizeHint(column));
        if (header->sectionSize(column) < needed) {
          report(table, table->model()->headerData(column, Qt::Horizontal).toString());
        }
      }
    }
  }
  return cut;
}

// A read-only result shows its text whole and from its beginning.
void ExpectShownWhole(const QWidget* widget) {
  const auto* edit = qobject_cast<const QLineEdit*>(widget);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->cursorPosition(), 0) << edit->text().toStdString();
  const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
  EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()) + 2 * frame + 4, edit->width())
      << edit->text().toStdString();
}

void Check(QWidget& window, const char* name) {
  SCOPED_TRACE(name);
  EXPECT_LE(window.width(), kScreenWidth);
  EXPECT_LE(window.height(), kScreenHeight);
  EXPECT_EQ(CutOff(window), std::vector<std::string>{});
  if (const char* folder = std::getenv("WATTIMO_SCREENSHOTS")) {
    QCoreApplication::processEvents();  // scroll bars come with the layout's next round
    const QString path = QString::fromLocal8Bit(folder) + "/" + name + ".png";
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(folder)));
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
  }
}

// A book whose hints are long: a reading after today that also falls, a
// long meter number, a damaged line.
const std::string kTroubledBook =
    kHeader +
    "06.01.2026;1EBZ0100123456789;Bezug;10420,5;;Jahresablesung im Keller\r\n"
    "06.02.2026;1EBZ0100123456789;Bezug;10900,75;Abrechnung;\r\n"
    "20.03.2026;1EBZ0100123456789;Bezug;10800,125;;\r\n"
    "31.02.2026;1EBZ0100123456789;Bezug;5;;\r\n";

using ReadingsLayoutTest = ZaehlerbuchDialogTest;

TEST_F(ReadingsLayoutTest, TheZaehlerbuchAndItsEntriesShowEveryTextWhole) {
  WriteBook(kTroubledBook);
  CZaehlerstandDlg& reading = m_dialog.m_dlgReading;
  CZaehlerwechselDlg& exchange = m_dialog.m_dlgExchange;
  Run([&](User& user) {
    ASSERT_EQ(Row(2)[8], "Datum in der Zukunft; Stand sinkt am 20.03.2026");
    Check(*m_dialog.window(), "zaehlerstaende");
    Select(1);
    platform::PushModalDriver([&](QDialog& window) {
      Check(window, "zaehlerstand-bearbeiten");
      EXPECT_EQ(testsupport::TextOf(reading.GetDlgItem(IDC_ZB_VALUE)), "10900,75");
      Click(reading.GetDlgItem(platform::IDCANCEL));
    });
    user.Press(IDC_ZB_EDIT);
    platform::PushModalDriver([&](QDialog& window) {
      Check(window, "zaehlerwechsel");
      Click(exchange.GetDlgItem(platform::IDCANCEL));
    });
    user.Press(IDC_ZB_EXCHANGE);
    Close(user);
  });
}

TEST_F(ReadingsLayoutTest, TheImportShowsEveryTextWholeAndItsResultFromTheBeginning) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      // Refused lines, a proposed exchange and the longest result.
      {"import-wechsel",
       "Datum;Stand;Notiz\r\n06.01.2026;1000;\r\n31.02.2026;1100;kein Tag\r\n07.02.2026;abc;\r\n"
       "06.02.2026;1310;\r\n15.02.2026;0,3;neuer Zähler\r\n20.02.2026;12;\r\n"},
      // The decimal separator asked in words.
      {"import-dezimal", "Datum;Stand\r\n31.12.2025;12.345\r\n31.01.2026;12.500\r\n"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = home.root() / "import.csv";
    std::ofstream(file, std::ios::binary) << c.bytes;
    platform::SetFileDialogResponder([&](const platform::FileDialogRequest&) {
      return std::optional<QString>(QString::fromStdString(file.string()));
    });
    Run([&](User& user) {
      platform::PushModalDriver([&](QDialog& window) {
        CReadingImportDlg* preview = readings_testing::OpenReadingImportDialog();
        ASSERT_NE(preview, nullptr);
        Check(window, c.name);
        ExpectShownWhole(preview->GetDlgItem(IDC_IMPORT_SUMMARY));
        Click(preview->GetDlgItem(platform::IDCANCEL));
      });
      user.Press(IDC_ZB_IMPORT);
      Close(user);
    });
  }
  platform::SetFileDialogResponder({});
}

}  // namespace
