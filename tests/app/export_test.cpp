// "Exportieren..." as the user meets it: the save dialog with its four types,
// and the files it writes: the year as CSV, the report as PDF, the chart as
// PNG and SVG.
#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <optional>
#include <vector>

#include "app/chart_export.h"
#include "platform/base/modal_driver.h"
#include "platform/base/qt_translations.h"
#include "platform/command_surface/command_surface.h"
#include "platform/dialogs/message_box.h"
#include "platform/frame/file_dialog.h"
#include "platform/frame/save_as_type_dialog.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"
#include "tests/support/qt_pdf_pages.h"

namespace {

using platform::SaveAsTypeAnswer;
using platform::SaveAsTypeRequest;

// These values are handed back as the chosen type index, so their order must match the four
// filters the save dialog is given: CSV, PDF, PNG, SVG.
enum Type { kCsv, kPdf, kPng, kSvg };

// The bar colours, January first, as red, green, blue.
const QColor kBarColors[12] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {255, 255, 0},
                               {0, 255, 255}, {255, 0, 255}, {255, 120, 0}, {33, 120, 87},
                               {183, 120, 0}, {117, 58, 0},  {120, 0, 112}, {0, 10, 0}};

// Month m with 210 + 40 m kWh: every bar wide enough to be seen, none on the
// large scale.
double MonthKwh(int m) {
  // Ranges from 210 kWh for January to 650 kWh for December, in steps of 40.
  return 210 + 40 * m;
}

// The middle of month m's bar in a 1600 x 1200 picture: 1.2 pixels a unit,
// the axis at pixel column 500, logical y 0 at pixel row 600.
QPoint BarMiddle(int m) {
  // Bars are 70 logical units apart, going down. For m = 0 this gives x = 500 + 1.2 * 210 / 2 =
  // 626 and y = 600 - 1.2 * 350 = 180. For m = 11 it gives x = 890 and y = 600 + 504 = 1104.
  const double length = MonthKwh(m);
  return QPoint(static_cast<int>(500 + 1.2 * length / 2),
                static_cast<int>(600 - 1.2 * (350 - 70 * m)));
}

class ExportTest : public AppTest {
 protected:
  // German Qt translations are installed so that Qt's own dialog texts are German. The destructor
  // clears the save responder so that a later test is not answered by a lambda that captured this
  // fixture.
  ExportTest() { platform::InstallGermanQtTranslations(); }
  ~ExportTest() override { platform::SetSaveAsTypeResponder({}); }

  // Builds a path in the test's home folder; HomeFile("") gives the folder itself, which the
  // cancel test lists.
  QString HomeFile(const char* name) const {
    return QString::fromStdString((home.root() / name).string());
  }

  // A year of twelve months, opened from jahr.kwh.
  void StartWithFullYear() {
    // Each month m gets MonthKwh(m) kWh and 70 + 10 m euro, so all twelve bars are drawn.
    CPelmo1Doc doc = SampleYear({{0, MonthKwh(0), 70},
                                 {1, MonthKwh(1), 80},
                                 {2, MonthKwh(2), 90},
                                 {3, MonthKwh(3), 100},
                                 {4, MonthKwh(4), 110},
                                 {5, MonthKwh(5), 120},
                                 {6, MonthKwh(6), 130},
                                 {7, MonthKwh(7), 140},
                                 {8, MonthKwh(8), 150},
                                 {9, MonthKwh(9), 160},
                                 {10, MonthKwh(10), 170},
                                 {11, MonthKwh(11), 180}});
    ASSERT_TRUE(Start({WriteKwh("jahr.kwh", doc)}));
  }

  // The save dialog answers with path and type, and remembers what it was
  // asked.
  void DialogAnswers(const QString& path, int type) {
    // Path and type are captured by value. Each request is recorded before the fixed answer is
    // returned, so tests can check both what the dialog was asked and what was then written.
    platform::SetSaveAsTypeResponder([this, path, type](const SaveAsTypeRequest& request) {
      requests.push_back(request);
      return SaveAsTypeAnswer{path, type};
    });
  }

  // Filled only by the responder set through DialogAnswers.
  std::vector<SaveAsTypeRequest> requests;
};

TEST_F(ExportTest, TheApplicationMenusLastEntryExportiert) {
  ASSERT_TRUE(Start());
  // An empty path with type -1 is used where only the request matters, not a written file.
  DialogAnswers(QString(), -1);
  platform::CommandSurface* surface = Frame().GetCommandSurface();
  ASSERT_NE(surface, nullptr);
  surface->openApplicationMenu();
  const QList<QAbstractButton*> buttons = surface->applicationMenuButtons();
  ASSERT_FALSE(buttons.isEmpty());
  QAbstractButton* entry = buttons.last();
  EXPECT_TRUE(entry->text().startsWith(QStringLiteral("Exportieren...")))
      << entry->text().toStdString();
  EXPECT_TRUE(entry->accessibleName().startsWith(QStringLiteral("Exportieren")))
      << entry->accessibleName().toStdString();
  ASSERT_TRUE(entry->isEnabled());
  // A real mouse click must reach the save dialog, which shows up as one recorded request.
  QTest::mouseClick(entry, Qt::LeftButton);
  EXPECT_EQ(requests.size(), 1u) << "the save dialog opens";
}

TEST_F(ExportTest, TheSaveDialogStartsBesideTheYearWithItsNameAndFourTypes) {
  StartWithFullYear();
  DialogAnswers(QString(), -1);
  EXPECT_TRUE(Command(ID_EXPORT));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].caption, QStringLiteral("Exportieren"));
  // Both folders are compared by their canonical paths, so different spellings of the same home
  // folder still match.
  EXPECT_EQ(QDir(requests[0].folder).canonicalPath(),
            QDir(QString::fromStdString(home.root().string())).canonicalPath());
  // The proposed name is the open file's name without its .kwh suffix.
  EXPECT_EQ(requests[0].baseName, QStringLiteral("jahr"));
  EXPECT_EQ(requests[0].filters,
            QStringList({QStringLiteral("CSV für Tabellenkalkulationen (*.csv)"),
                         QStringLiteral("PDF (*.pdf)"), QStringLiteral("PNG (*.png)"),
                         QStringLiteral("SVG (*.svg)")}));
  EXPECT_EQ(requests[0].suffixes, QStringList({QStringLiteral("csv"), QStringLiteral("pdf"),
                                               QStringLiteral("png"), QStringLiteral("svg")}));
  EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(ExportTest, CsvHoldsTheMonthsAndTheirTotalWithDecimalCommas) {
  ASSERT_TRUE(Start({WriteKwh("jahr.kwh", SampleYear({{0, 300, 90.2}, {11, 45.5, 20}}))}));
  const QString csv = HomeFile("jahr.csv");
  DialogAnswers(csv, kCsv);
  EXPECT_TRUE(Command(ID_EXPORT));
  const std::string bytes = ReadBytes(csv);
  // The file starts with the three-byte UTF-8 byte order mark.
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  // The 37 bytes are the 16-byte header line plus the 21-byte January line.
  EXPECT_EQ(bytes.substr(3, 37), "Monat;kWh;Euro\r\nJanuar;300,00;90,20\r\n");
  // A month without data keeps its row, with both fields left empty.
  EXPECT_NE(bytes.find("\r\nFebruar;;\r\n"), std::string::npos);
  // The total row adds the months: 300 + 45.5 = 345.5 kWh and 90.2 + 20 = 110.2 €.
  EXPECT_NE(bytes.find("\r\nDezember;45,50;20,00\r\nGesamt;345,50;110,20\r\n"), std::string::npos);
  EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(ExportTest, PngIsTheChartAt1600By1200WithTheTwelveBarColoursInTheirRows) {
  StartWithFullYear();
  const QString png = HomeFile("jahr.png");
  DialogAnswers(png, kPng);
  EXPECT_TRUE(Command(ID_EXPORT));
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(1600, 1200));
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(image.pixelColor(BarMiddle(m)), kBarColors[m]) << "month " << m;
    // Right of the bar's end the row is white again (the grid aside).
    const QPoint beyond(static_cast<int>(500 + 1.2 * MonthKwh(m)) + 5, BarMiddle(m).y());
    EXPECT_EQ(image.pixelColor(beyond), QColor(Qt::white)) << "month " << m;
  }
  // 1.2 * 470 is 564, so the pixel checked is column 500, row 1164.
  EXPECT_EQ(image.pixelColor(500, 600 + static_cast<int>(1.2 * 470)), QColor(0, 0, 255))
      << "the blue axis at the bottom left corner";
  // The window of that size shows the same picture.
  View().resize(kExportPictureSize);
  // Both images are converted to RGB32 so that only the pixels are compared, not the image
  // formats.
  EXPECT_TRUE(View().grab().toImage().convertToFormat(QImage::Format_RGB32) ==
              image.convertToFormat(QImage::Format_RGB32));
}

// With other years beside the open one, the picture is still the window's:
// their thin bars, the changes and the legend come along.
TEST_F(ExportTest, ThePictureShowsTheOtherYearsAsTheWindowDoes) {
  StartWithFullYear();
  const QString other = WriteKwh("jahr 2024.kwh", SampleYear({{0, 300, 90}, {1, 150, 50}}));
  // The responder is cleared right after the comparison so that no later file-name request gets
  // the other year.
  platform::SetFileNamesDialogResponder(
      [other](const platform::FileNamesRequest&) { return std::optional(QStringList{other}); });
  EXPECT_TRUE(Command(ID_COMPARE_YEARS));
  platform::SetFileNamesDialogResponder({});
  ASSERT_TRUE(View().m_comparison.IsShown());

  const QString png = HomeFile("vergleich.png");
  DialogAnswers(png, kPng);
  EXPECT_TRUE(Command(ID_EXPORT));
  const QImage image(png);
  ASSERT_EQ(image.size(), QSize(1600, 1200));
  View().resize(kExportPictureSize);
  EXPECT_TRUE(View().grab().toImage().convertToFormat(QImage::Format_RGB32) ==
              image.convertToFormat(QImage::Format_RGB32));
}

// rsvg-convert's picture of the SVG shows the bars where the PNG has them.
TEST_F(ExportTest, SvgIsValidXmlWithTheChartsTextsAndRendersAsTheChart) {
  StartWithFullYear();
  // The marker holds an ampersand, angle brackets and the control character 0x01; the reader is
  // expected to give back "Tom & Jerry <>", so the control character must be dropped and the rest
  // escaped.
  View().m_strMarker = "Tom & Jerry <\x01>";  // a text that XML must escape or leave out
  const QString svg = HomeFile("jahr.svg");
  DialogAnswers(svg, kSvg);
  EXPECT_TRUE(Command(ID_EXPORT));

  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QStringList texts;
  QString width;
  QString height;
  // Walks every start element: the svg element supplies the width and height, and each text
  // element adds its content to texts.
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("svg")) {
      width = xml.attributes().value(QLatin1String("width")).toString();
      height = xml.attributes().value(QLatin1String("height")).toString();
    }
    if (xml.name() == QLatin1String("text")) texts << xml.readElementText();
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(width, QStringLiteral("1600"));
  EXPECT_EQ(height, QStringLiteral("1200"));
  for (const char* text : {"Januar", "Dezember", "800 kWh", "210.00 kWh", "Tom & Jerry <>"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
  }

  const QString converter = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
  // The test fails rather than skips when the converter is not on the PATH.
  ASSERT_FALSE(converter.isEmpty()) << "rsvg-convert (librsvg2-bin) is needed";
  const QString rendered = HomeFile("gerendert.png");
  QProcess process;
  process.start(converter, {QStringLiteral("-o"), rendered, svg});
  // The converter is given up to 60 seconds.
  ASSERT_TRUE(process.waitForFinished(60000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QImage image(rendered);
  ASSERT_EQ(image.size(), QSize(1600, 1200));
  for (int m = 0; m < 12; ++m) {
    // Only rgb() is compared, so the alpha channel of the rendered image is ignored.
    EXPECT_EQ(image.pixelColor(BarMiddle(m)).rgb(), kBarColors[m].rgb()) << "month " << m;
  }
}

TEST_F(ExportTest, PdfIsTheReportOnOneA4Page) {
  ASSERT_TRUE(Start({WriteKwh("jahr2014.kwh", SampleYear({{0, 120, 40}, {11, 95.5, 31.25}}))}));
  const QString pdf = HomeFile("bericht.pdf");
  DialogAnswers(pdf, kPdf);
  EXPECT_TRUE(Command(ID_EXPORT));
  EXPECT_EQ(testsupport::PdfPageCount(pdf), 1);
  EXPECT_TRUE(testsupport::PdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("A4")))
      << testsupport::PdfInfo(pdf, QStringLiteral("Page size")).toStdString();
  const QStringList lines = testsupport::PdfLines(pdf);
  SCOPED_TRACE(lines.join(QLatin1Char('\n')).toStdString());
  const QStringList expected = {QStringLiteral("ZUZUVIRODOROVU - jahr2014.kwh"),
                                QStringLiteral("Januar: 40.00 € 120.00 kWh"),
                                QStringLiteral("Februar:"),
                                QStringLiteral("Dezember: 31.25 € 95.50 kWh"),
                                QStringLiteral("Gesamt: 215.50 kWh"),
                                QStringLiteral("Gesamt: 71.25 €")};
  qsizetype previous = -1;
  // indexOf gives -1 for a missing line, which is never greater than previous, so a missing line
  // fails as well as one out of order.
  for (const QString& line : expected) {
    const qsizetype at = lines.indexOf(line);
    EXPECT_GT(at, previous) << line.toStdString();
    previous = at;
  }
  // The date is the day of the run, so only its form dd.mm.20yy is checked.
  EXPECT_TRUE(lines.indexOf(QRegularExpression(
                  QStringLiteral("^Datum: [0-3][0-9]\\.[01][0-9]\\.20[0-9][0-9]$"))) >= 0);
}

TEST_F(ExportTest, TheDemoDisplayIsExportedAsItIsSeen) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Command(ID_DEMO_DISPLAY));
  const QString csv = HomeFile("demo.csv");
  DialogAnswers(csv, kCsv);
  EXPECT_TRUE(Command(ID_EXPORT));
  // The export takes the shown demo values, January's 50 kWh and 8 €, written with decimal commas.
  EXPECT_NE(ReadBytes(csv).find("\r\nJanuar;50,00;8,00\r\n"), std::string::npos) << ReadBytes(csv);
}

TEST_F(ExportTest, AnExistingFileIsReplacedWhole) {
  ASSERT_TRUE(Start({WriteKwh("jahr.kwh", SampleYear({{0, 300, 90.2}}))}));
  // The old file is far longer than the export, so any leftover x would show that it was
  // overwritten in place rather than replaced.
  const QString csv = WriteBytes("jahr.csv", std::string(100000, 'x'));
  DialogAnswers(csv, kCsv);
  EXPECT_TRUE(Command(ID_EXPORT));
  const std::string bytes = ReadBytes(csv);
  EXPECT_EQ(bytes.find('x'), std::string::npos);
  // The last 21 bytes are the total row, so the new content ends the file.
  EXPECT_EQ(bytes.substr(bytes.size() - 21), "Gesamt;300,00;90,20\r\n");
}

TEST_F(ExportTest, ATargetThatCannotBeWrittenIsReportedAndNothingIsLeftBehind) {
  ASSERT_TRUE(Start({WriteKwh("jahr.kwh", SampleYear({{0, 300, 90.2}}))}));
  const QString folder = HomeFile("ordner.png");
  ASSERT_TRUE(QDir().mkpath(folder));
  struct Case {
    QString target;
    int type;
  };
  // One target lies in a folder that does not exist, and the other is itself a folder named like a
  // PNG file.
  const Case cases[] = {{HomeFile("fehlt/jahr.pdf"), kPdf}, {folder, kPng}};
  for (const Case& c : cases) {
    boxes.clear();
    DialogAnswers(c.target, c.type);
    EXPECT_TRUE(Command(ID_EXPORT));
    ASSERT_EQ(boxes.requests().size(), 1u) << c.target.toStdString();
    const auto& box = boxes.requests()[0];
    EXPECT_EQ(box.text,
              QStringLiteral("%1\nDie Datei kann nicht geschrieben werden.\nÜberprüfen "
                             "Sie, ob der Ordner existiert und Sie darin schreiben dürfen.")
                  .arg(c.target)
                  .toStdString());
    EXPECT_EQ(box.caption, "Pelmo1");
    EXPECT_EQ(box.icon, platform::MessageIcon::Warning);
  }
  // The failed export must not create the missing folder, and it must leave the existing folder
  // empty.
  EXPECT_FALSE(QFileInfo::exists(HomeFile("fehlt")));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(ExportTest, CancellingTheDialogWritesNothing) {
  ASSERT_TRUE(Start());
  // Returning nullopt stands for a cancelled dialog; the home folder's file list must not change
  // and no box must appear.
  platform::SetSaveAsTypeResponder([](const SaveAsTypeRequest&) { return std::nullopt; });
  const QStringList before = QDir(HomeFile("")).entryList(QDir::Files);
  EXPECT_TRUE(Command(ID_EXPORT));
  EXPECT_EQ(QDir(HomeFile("")).entryList(QDir::Files), before);
  EXPECT_TRUE(boxes.requests().empty());
}

// The real dialog: choosing another type gives the typed name its extension,
// and that type is written.
TEST_F(ExportTest, TheRealDialogWritesTheTypeTheUserChooses) {
  ASSERT_TRUE(Start({WriteKwh("jahr.kwh", SampleYear({{0, 300, 90.2}}))}));
  QString shownTitle;
  QStringList shownFilters;
  QString nameAfterChoice;
  platform::PushModalDriver([&](QDialog& dialog) {
    // The driver works on the real QFileDialog and finds the name field and the type box by the
    // object names Qt gives them.
    auto* fileDialog = qobject_cast<QFileDialog*>(&dialog);
    ASSERT_NE(fileDialog, nullptr);
    shownTitle = dialog.windowTitle();
    shownFilters = fileDialog->nameFilters();
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(types, nullptr);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("bericht"));
    types->setFocus();
    // Moving from the first filter to PDF must change the typed name to bericht.pdf before Return
    // accepts it.
    QTest::keyClick(types, Qt::Key_Down);  // CSV -> PDF
    nameAfterChoice = name->text();
    QTest::keyClick(name, Qt::Key_Return);
  });
  EXPECT_TRUE(Command(ID_EXPORT));
  // No driver may be left pending, which shows that the dialog really opened and consumed it.
  EXPECT_EQ(platform::PendingModalDrivers(), 0u);
  EXPECT_EQ(shownTitle, QStringLiteral("Exportieren"));
  EXPECT_EQ(shownFilters.size(), 4);
  EXPECT_EQ(nameAfterChoice, QStringLiteral("bericht.pdf"));
  EXPECT_EQ(ReadBytes(HomeFile("bericht.pdf")).substr(0, 5), "%PDF-");
  EXPECT_FALSE(QFileInfo::exists(HomeFile("bericht.csv")));
}

}  // namespace
