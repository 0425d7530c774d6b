// Printing as the user meets it: the report ("Drucken"), the chart's standard
// print with and without the print dialog, its preview and the printer setup.
// The printouts go to PDF files, as "print to file" in Qt's dialog does, and
// are read back with poppler's tools.
#include "platform/drawing/printing.h"

#include <QAbstractButton>
#include <QAction>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <vector>

#include "platform/base/qt_translations.h"
#include "platform/command_surface/command_surface.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"
#include "tests/support/qt_pdf_pages.h"

namespace {

using platform::PrintDialogKind;
using testsupport::PdfLines;
using testsupport::PdfPageCount;

class PrintingTest : public AppTest {
 protected:
  PrintingTest() {
    platform::InstallGermanQtTranslations();
    platform::ResetApplicationPrinter();
  }
  ~PrintingTest() override {
    platform::SetPrintDialogResponder({});
    platform::ResetApplicationPrinter();
  }

  QString HomeFile(const char* name) const {
    return QString::fromStdString((home.root() / name).string());
  }

  // Every print dialog chooses "print to file" into path, as a user would in
  // Qt's dialog, and is confirmed; or cancelled after all, when whatever the
  // printer holds must not be printed.
  void PrintDialogsWriteTo(const QString& path, bool confirm = true) {
    platform::SetPrintDialogResponder(
        [this, path, confirm](QPrinter& printer, PrintDialogKind kind) {
          dialogs.push_back(kind);
          printer.setOutputFormat(QPrinter::PdfFormat);
          printer.setOutputFileName(path);
          layout = printer.pageLayout();
          resolution = printer.resolution();
          return confirm;
        });
  }

  // A window as wide as on a desktop screen, where the chart has room for
  // the month texts at its left (the offscreen screen is small).
  bool WidenWindow() {
    // Not maximized any more, or the offscreen screen would size it back.
    Frame().showNormal();
    Frame().resize(1500, 850);
    return WaitUntil([&] { return View().width() > 1400; });
  }

  // Waits for what the event loop has to do, up to a deadline.
  template <class Condition>
  bool WaitUntil(Condition condition) {
    QDeadlineTimer deadline(10000);
    while (!condition()) {
      if (deadline.hasExpired()) return false;
      QTest::qWait(10);
    }
    return true;
  }

  std::vector<PrintDialogKind> dialogs;
  QPageLayout layout;
  int resolution = 0;
};

// pdftotext spaces the words of a line as it sees fit ("8 €" may come out
// as "8€"); lines are compared without their blanks.
QString WithoutBlanks(QString text) {
  return text.remove(QLatin1Char(' '));
}

int IndexOfLine(const QStringList& lines, const QString& line) {
  for (int i = 0; i < lines.size(); ++i) {
    if (WithoutBlanks(lines[i]) == WithoutBlanks(line)) return i;
  }
  return -1;
}

bool HasLine(const QStringList& lines, const QString& line) {
  return IndexOfLine(lines, line) >= 0;
}

// ---------------------------------------------------------------------------
// The report

TEST_F(PrintingTest, ReportOfTheDemoYearOnOnePage) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Command(ID_DEMO_DISPLAY));
  const QString pdf = HomeFile("bericht.pdf");
  PrintDialogsWriteTo(pdf);
  EXPECT_TRUE(Command(ID_PRINT_REPORT));

  EXPECT_EQ(dialogs, std::vector<PrintDialogKind>{PrintDialogKind::Print});
  ASSERT_TRUE(QFileInfo::exists(pdf));
  EXPECT_EQ(PdfPageCount(pdf), 1);
  EXPECT_EQ(testsupport::PdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Wattimo"))
      << "the job's name";
  const QStringList lines = PdfLines(pdf);
  SCOPED_TRACE(lines.join(QLatin1Char('\n')).toStdString());
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines[0], QStringLiteral("ZUZUVIRODOROVU - Unbenannt"));
  EXPECT_TRUE(lines.indexOf(QRegularExpression(
                  QStringLiteral("^Datum: [0-3][0-9]\\.[01][0-9]\\.20[0-9][0-9]$"))) >= 0);
  EXPECT_TRUE(
      lines.indexOf(QRegularExpression(QStringLiteral("^Uhrzeit: [0-2][0-9]:[0-5][0-9]$"))) >= 0);
  // One row per month: name, euro text, kWh text, from top to bottom.
  const char* rows[12] = {
      "Januar: 8 € 50 kWh",    "Februar: 16 € 100 kWh",   "März: 24 € 150 kWh",
      "April: 32 € 200 kWh",   "Mai: 40 € 250 kWh",       "Juni: 48 € 300 kWh",
      "Juli: 56 € 350 kWh",    "August: 64 € 400 kWh",    "September: 80 € 500 kWh",
      "Oktober: 96 € 600 kWh", "November: 112 € 700 kWh", "Dezember: 128 € 800 kWh"};
  int previous = -1;
  for (const char* row : rows) {
    const int at = IndexOfLine(lines, QString::fromUtf8(row));
    EXPECT_GT(at, previous) << row;
    previous = at;
  }
  const int totalKwh = IndexOfLine(lines, QStringLiteral("Gesamt: 4400 kWh"));
  const int totalEuro = IndexOfLine(lines, QStringLiteral("Gesamt: 704 €"));
  EXPECT_GT(totalKwh, previous);
  EXPECT_GT(totalEuro, totalKwh);
  EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(PrintingTest, ReportTitleNamesTheOpenedFile) {
  ASSERT_TRUE(Start({WriteKwh("jahr2014.kwh", SampleYear({{0, 120, 40}, {11, 95.5, 31.25}}))}));
  const QString pdf = HomeFile("jahr.pdf");
  PrintDialogsWriteTo(pdf);
  EXPECT_TRUE(Command(ID_PRINT_REPORT));
  const QStringList lines = PdfLines(pdf);
  SCOPED_TRACE(lines.join(QLatin1Char('\n')).toStdString());
  EXPECT_TRUE(HasLine(lines, QStringLiteral("ZUZUVIRODOROVU - jahr2014.kwh")));
  EXPECT_TRUE(HasLine(lines, QStringLiteral("Januar: 40.00 € 120.00 kWh")));
  EXPECT_TRUE(HasLine(lines, QStringLiteral("Februar:"))) << "an empty month keeps its name";
  EXPECT_TRUE(HasLine(lines, QStringLiteral("Dezember: 31.25 € 95.50 kWh")));
  EXPECT_TRUE(HasLine(lines, QStringLiteral("Gesamt: 215.50 kWh")));
  EXPECT_TRUE(HasLine(lines, QStringLiteral("Gesamt: 71.25 €")));
}

TEST_F(PrintingTest, NothingIsPrintedWhenTheDialogIsCancelledOrTheJobCannotStart) {
  ASSERT_TRUE(Start());
  struct Case {
    const char* name;
    QString file;
    bool confirm;
  };
  const Case cases[] = {
      {"cancelled", HomeFile("abgebrochen.pdf"), false},
      {"a folder that does not exist", HomeFile("fehlt/bericht.pdf"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int command : {ID_PRINT_REPORT, ID_FILE_PRINT}) {
      PrintDialogsWriteTo(c.file, c.confirm);
      EXPECT_TRUE(Command(command));
      EXPECT_FALSE(QFileInfo::exists(c.file));
    }
  }
  EXPECT_TRUE(boxes.requests().empty()) << "nothing is said";
  // And the next printout comes out as usual.
  const QString pdf = HomeFile("danach.pdf");
  PrintDialogsWriteTo(pdf);
  EXPECT_TRUE(Command(ID_PRINT_REPORT));
  EXPECT_EQ(PdfPageCount(pdf), 1);
}

// ---------------------------------------------------------------------------
// The chart's standard print

// Where a logical point of the chart lands in a rendering of the page at
// dotsPerInch, for the view's window fitted to the printable area.
struct PagePicture {
  double left, top;  // printable area, in image pixels
  double scale;      // image pixels per device unit
  double fit;        // device units per window pixel
  int clientWidth, clientHeight;

  double Unit() const {
    return std::min(std::lround(clientWidth * fit), std::lround(clientHeight * fit)) / 1000.0;
  }
  double X(double logical) const {
    return left + scale * (std::lround((clientWidth / 2 - 300) * fit) + logical * Unit());
  }
  double Y(double logical) const {
    return top + scale * (std::lround((clientHeight / 2) * fit) - logical * Unit());
  }
};

bool Near(const QImage& image, double x, double y, QColor color) {
  // The rasterizer may shift an edge by a pixel; look at the 3 x 3 pixels
  // around the point.
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const QColor seen = image.pixelColor(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
      if (std::abs(seen.red() - color.red()) < 60 && std::abs(seen.green() - color.green()) < 60 &&
          std::abs(seen.blue() - color.blue()) < 60) {
        return true;
      }
    }
  }
  return false;
}

TEST_F(PrintingTest, ChartFillsThePrintedPageAsOnTheScreen) {
  ASSERT_TRUE(Start({WriteKwh("jahr.kwh", SampleYear({{0, 300, 90}, {1, 700, 200}}))}));
  ASSERT_TRUE(WidenWindow());
  const QString pdf = HomeFile("diagramm.pdf");
  PrintDialogsWriteTo(pdf);
  EXPECT_TRUE(Command(ID_FILE_PRINT));
  EXPECT_EQ(dialogs, std::vector<PrintDialogKind>{PrintDialogKind::Print});
  ASSERT_EQ(PdfPageCount(pdf), 1);
  EXPECT_EQ(testsupport::PdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("jahr.kwh"));
  const QStringList lines = PdfLines(pdf);
  const QString all = WithoutBlanks(lines.join(QString()));
  SCOPED_TRACE(all.toStdString());
  for (const char* text : {"Januar", "Dezember", "800 kWh", "300.00 kWh", "90.00 €",
                           "Gesamt: 1000.00 kWh", "Gesamt: 290.00 €"}) {
    EXPECT_TRUE(all.contains(WithoutBlanks(QString::fromUtf8(text)))) << text;
  }

  const int dpi = 150;
  const QImage page = testsupport::PdfPageImage(pdf, dpi);
  ASSERT_FALSE(page.isNull());
  const QRect area = layout.paintRectPixels(resolution);
  const QRectF areaPoints = layout.paintRect(QPageLayout::Point);
  PagePicture picture;
  picture.left = areaPoints.left() * dpi / 72.0;
  picture.top = areaPoints.top() * dpi / 72.0;
  picture.scale = static_cast<double>(dpi) / resolution;
  picture.clientWidth = View().width();
  picture.clientHeight = View().height();
  picture.fit = std::min(static_cast<double>(area.width()) / picture.clientWidth,
                         static_cast<double>(area.height()) / picture.clientHeight);
  SCOPED_TRACE(testing::Message() << "window " << picture.clientWidth << " x "
                                  << picture.clientHeight << ", page " << area.width() << " x "
                                  << area.height());
  // The window's picture fills the printable width or height.
  EXPECT_TRUE(std::abs(picture.clientWidth * picture.fit - area.width()) < 1 ||
              std::abs(picture.clientHeight * picture.fit - area.height()) < 1);

  const QColor blue(0, 0, 255), red(255, 0, 0), green(0, 255, 0), white(255, 255, 255);
  // The blue axis from top to bottom and the blue bottom line to 800 kWh.
  for (int y : {390, 0, -300, -460}) {
    EXPECT_TRUE(Near(page, picture.X(0), picture.Y(y), blue)) << "axis at y " << y;
  }
  for (int x : {50, 450, 790}) {
    EXPECT_TRUE(Near(page, picture.X(x), picture.Y(-470), blue)) << "bottom line at x " << x;
  }
  // January's red bar ends at 300 kWh, February's green one at 700 kWh.
  EXPECT_TRUE(Near(page, picture.X(150), picture.Y(350), red));
  EXPECT_TRUE(Near(page, picture.X(290), picture.Y(350), red));
  EXPECT_TRUE(Near(page, picture.X(350), picture.Y(350), white));
  EXPECT_TRUE(Near(page, picture.X(650), picture.Y(280), green));
  EXPECT_TRUE(Near(page, picture.X(750), picture.Y(280), white));
}

TEST_F(PrintingTest, QuickPrintButtonPrintsWithoutTheDialog) {
  ASSERT_TRUE(Start({WriteKwh("jahr.kwh", SampleYear({{3, 250, 80}}))}));
  ASSERT_TRUE(WidenWindow());
  platform::CommandSurface* surface = Frame().GetCommandSurface();
  QAbstractButton* quickPrint = surface->barButtonFor(ID_FILE_PRINT_DIRECT);
  ASSERT_NE(quickPrint, nullptr);
  EXPECT_TRUE(quickPrint->isEnabled());
  EXPECT_EQ(quickPrint->accessibleName().toStdString(), "Schnelldruck");
  EXPECT_TRUE(quickPrint->toolTip().contains(QStringLiteral("Schnelldruck")));

  // No print system here: the shared printer is pointed at a file, as a
  // print dialog would point it for one job.
  const QString pdf = HomeFile("schnell.pdf");
  platform::ApplicationPrinter().setOutputFileName(pdf);
  platform::SetPrintDialogResponder([](QPrinter&, PrintDialogKind) {
    ADD_FAILURE() << "the quick print shows no dialog";
    return false;
  });
  testsupport::Click(quickPrint);
  ASSERT_EQ(PdfPageCount(pdf), 1);
  EXPECT_TRUE(
      WithoutBlanks(PdfLines(pdf).join(QString())).contains(QStringLiteral("Gesamt:250.00kWh")));

  // A file is for one job only: the next quick print does not overwrite it.
  QFile::remove(pdf);
  testsupport::Click(quickPrint);
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(PrintingTest, PrinterSetupChangesTheLaterPrintouts) {
  ASSERT_TRUE(Start());
  platform::SetPrintDialogResponder([this](QPrinter& printer, PrintDialogKind kind) {
    dialogs.push_back(kind);
    printer.setPageOrientation(QPageLayout::Landscape);
    return true;
  });
  EXPECT_TRUE(Command(ID_FILE_PRINT_SETUP));
  EXPECT_EQ(dialogs, std::vector<PrintDialogKind>{PrintDialogKind::Setup});

  const QString pdf = HomeFile("quer.pdf");
  PrintDialogsWriteTo(pdf);
  EXPECT_TRUE(Command(ID_FILE_PRINT));
  EXPECT_TRUE(testsupport::PdfInfo(pdf, QStringLiteral("Page size"))
                  .startsWith(QStringLiteral("842 x 595")))
      << testsupport::PdfInfo(pdf, QStringLiteral("Page size")).toStdString();
}

// ---------------------------------------------------------------------------
// The preview

TEST_F(PrintingTest, PreviewShowsTheChartAndClosesByItsCommand) {
  ASSERT_TRUE(Start());
  EXPECT_FALSE(Frame().StateOf(ID_FILE_PRINT_PREVIEW).checked);
  EXPECT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
  ASSERT_TRUE(Frame().IsInPrintPreview());
  QPrintPreviewDialog* preview = Frame().PrintPreview();
  ASSERT_TRUE(WaitUntil([&] { return preview->isVisible(); }));
  EXPECT_EQ(preview->windowTitle().toStdString(), "Druckvorschau: Unbenannt");
  auto* pages = preview->findChild<QPrintPreviewWidget*>();
  ASSERT_NE(pages, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return pages->pageCount() > 0; }));
  EXPECT_EQ(pages->pageCount(), 1);
  EXPECT_TRUE(Frame().StateOf(ID_FILE_PRINT_PREVIEW).checked);

  // The preview command closes it once the current event is done.
  EXPECT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
  ASSERT_TRUE(WaitUntil([&] { return !Frame().IsInPrintPreview(); }));
  EXPECT_FALSE(Frame().StateOf(ID_FILE_PRINT_PREVIEW).checked);
  // The view serves the chart's commands again.
  EXPECT_TRUE(Command(ID_DEMO_DISPLAY));
  EXPECT_EQ(View().m_strMarker, "Demo");
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(PrintingTest, PrintingFromThePreviewClosesItAndAsksForThePrinter) {
  ASSERT_TRUE(Start({WriteKwh("jahr.kwh", SampleYear({{5, 410, 120}}))}));
  ASSERT_TRUE(WidenWindow());
  // Print and quick print alike: from the preview both go through the dialog.
  for (int command : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT}) {
    SCOPED_TRACE(command);
    dialogs.clear();
    const QString pdf = HomeFile(command == ID_FILE_PRINT ? "vorschau1.pdf" : "vorschau2.pdf");
    PrintDialogsWriteTo(pdf);
    EXPECT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
    ASSERT_TRUE(Frame().IsInPrintPreview());
    EXPECT_TRUE(Command(command));
    ASSERT_TRUE(WaitUntil([&] { return !Frame().IsInPrintPreview(); }));
    EXPECT_EQ(dialogs, std::vector<PrintDialogKind>{PrintDialogKind::Print});
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_TRUE(
        WithoutBlanks(PdfLines(pdf).join(QString())).contains(QStringLiteral("Gesamt:410.00kWh")));
  }
}

TEST_F(PrintingTest, ThePreviewsOwnPrintButtonPrintsLikeThePrintCommand) {
  ASSERT_TRUE(Start());
  const QString pdf = HomeFile("knopf.pdf");
  PrintDialogsWriteTo(pdf);
  EXPECT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
  QPrintPreviewDialog* preview = Frame().PrintPreview();
  ASSERT_NE(preview, nullptr);
  QAction* print = nullptr;
  for (QAction* action : preview->findChildren<QAction*>()) {
    if (action->text() == QStringLiteral("Drucken")) print = action;
  }
  ASSERT_NE(print, nullptr) << "the preview's print button, in German";
  print->trigger();
  ASSERT_TRUE(WaitUntil([&] { return !Frame().IsInPrintPreview(); }));
  EXPECT_EQ(dialogs, std::vector<PrintDialogKind>{PrintDialogKind::Print});
  EXPECT_EQ(PdfPageCount(pdf), 1);
}

// ---------------------------------------------------------------------------
// The command surface and Qt's own dialogs

TEST_F(PrintingTest, PrintEntriesAreEnabled) {
  ASSERT_TRUE(Start());
  platform::CommandSurface* surface = Frame().GetCommandSurface();
  surface->openApplicationMenu();
  EXPECT_TRUE(surface->buttonFor(ID_PRINT_REPORT)->isEnabled());
  EXPECT_TRUE(surface->subMenuButtonFor(ID_PRINT_REPORT)->isEnabled());
  testsupport::Click(surface->subMenuButtonFor(ID_PRINT_REPORT));
  ASSERT_TRUE(WaitUntil([&] { return surface->subMenuFor(ID_PRINT_REPORT)->isVisible(); }));
  EXPECT_TRUE(surface->buttonFor(ID_FILE_PRINT_SETUP)->isEnabled());
  EXPECT_TRUE(surface->barButtonFor(ID_FILE_PRINT_DIRECT)->isEnabled());
  surface->closeMenus();
}

TEST_F(PrintingTest, QtsPrintDialogsSpeakGerman) {
  ASSERT_TRUE(Start());
  struct Seen {
    QString title;
    QStringList buttons;
  };
  const auto look = [](Seen& seen) {
    return [&seen](QDialog& dialog) {
      seen.title = dialog.windowTitle();
      for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisible()) seen.buttons << button->text();
      }
      dialog.reject();
    };
  };
  Seen print, setup;
  platform::PushModalDriver(look(print));
  EXPECT_TRUE(Command(ID_PRINT_REPORT));
  platform::PushModalDriver(look(setup));
  EXPECT_TRUE(Command(ID_FILE_PRINT_SETUP));

  EXPECT_EQ(print.title, QStringLiteral("Drucken"));
  EXPECT_TRUE(print.buttons.contains(QStringLiteral("&Drucken")))
      << print.buttons.join(", ").toStdString();
  EXPECT_TRUE(print.buttons.contains(QStringLiteral("Abbrechen")))
      << print.buttons.join(", ").toStdString();
  EXPECT_EQ(setup.title, QStringLiteral("Seite einrichten"));
  EXPECT_TRUE(setup.buttons.contains(QStringLiteral("Abbrechen")))
      << setup.buttons.join(", ").toStdString();
}

}  // namespace
