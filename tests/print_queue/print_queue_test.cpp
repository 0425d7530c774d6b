// Printing through a real print queue, as on a household's desktop: the
// test command runs a CUPS daemon of its own whose default queue is a PDF
// printer (cups-pdf, writing to the folder "out" beside the daemon's socket
// $CUPS_SERVER) and a second queue that refuses every job.
#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <vector>

#include "platform/command_surface/command_surface.h"
#include "platform/drawing/printing.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"
#include "tests/support/qt_pdf_pages.h"

namespace {

using platform::PrintDialogKind;
using testsupport::PdfLines;
using testsupport::PdfPageCount;

constexpr int kPrintTimeoutMs = 60000;

QString Squeezed(const QStringList& lines) {
  return lines.join(QString()).remove(QLatin1Char(' '));
}

class PrintQueueTest : public AppTest {
 protected:
  PrintQueueTest() { platform::ResetApplicationPrinter(); }
  ~PrintQueueTest() override {
    platform::SetPrintDialogResponder({});
    platform::ResetApplicationPrinter();
  }

  void SetUp() override {
    ASSERT_TRUE(QFileInfo::exists(qEnvironmentVariable("CUPS_SERVER")))
        << "run by ctest, which starts the print queue";
    // The PDF printer names its files after the job and overwrites older ones.
    for (const QString& pdf : testsupport::PdfsIn(out)) QFile::remove(pdf);
  }

  // The print dialog is confirmed with queue chosen, or the default queue
  // when it is empty; chosen records what the dialog offered first.
  void PrintDialogsChoose(const QString& queue) {
    platform::SetPrintDialogResponder([this, queue](QPrinter& printer, PrintDialogKind) {
      offered << printer.printerName();
      if (!queue.isEmpty()) printer.setPrinterName(queue);
      return true;
    });
  }

  bool WidenWindow() {
    Frame().showNormal();
    Frame().resize(1500, 850);
    const QDeadlineTimer deadline(10000);
    while (View().width() < 1400 && !deadline.hasExpired()) QTest::qWait(10);
    return View().width() >= 1400;
  }

  const QString out =
      QFileInfo(qEnvironmentVariable("CUPS_SERVER")).absolutePath() + QStringLiteral("/out");
  QStringList offered;
};

TEST_F(PrintQueueTest, TheDefaultQueueIsThePdfPrinter) {
  EXPECT_EQ(QPrinterInfo::defaultPrinterName(), QStringLiteral("WattimoPDF"));
  EXPECT_TRUE(QPrinterInfo::availablePrinterNames().contains(QStringLiteral("Abweisend")));
}

TEST_F(PrintQueueTest, QuickPrintButtonPrintsTheChartOnTheDefaultQueue) {
  ASSERT_TRUE(Start({WriteKwh("jahr.kwh", SampleYear({{0, 300, 90}, {6, 520.5, 150.25}}))}));
  ASSERT_TRUE(WidenWindow());
  const QStringList before = testsupport::PdfsIn(out);
  QAbstractButton* quickPrint = Frame().GetCommandSurface()->barButtonFor(ID_FILE_PRINT_DIRECT);
  ASSERT_NE(quickPrint, nullptr);
  testsupport::Click(quickPrint);

  const QString pdf = testsupport::WaitForNewPdf(out, before, kPrintTimeoutMs);
  ASSERT_FALSE(pdf.isEmpty()) << "no printout in " << out.toStdString();
  EXPECT_EQ(PdfPageCount(pdf), 1);
  const QString text = Squeezed(PdfLines(pdf));
  SCOPED_TRACE(text.toStdString());
  for (const char* expected : {"Januar", "Juli", "Dezember", "800kWh", "520.50kWh", "150.25€",
                               "Gesamt:820.50kWh", "Gesamt:240.25€"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  }
  EXPECT_TRUE(offered.isEmpty()) << "no print dialog";
  EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(PrintQueueTest, ReportOnTheDefaultQueue) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Command(ID_DEMO_DISPLAY));
  const QStringList before = testsupport::PdfsIn(out);
  PrintDialogsChoose(QString());
  EXPECT_TRUE(Command(ID_PRINT_REPORT));
  EXPECT_EQ(offered, QStringList{QStringLiteral("WattimoPDF")});

  const QString pdf = testsupport::WaitForNewPdf(out, before, kPrintTimeoutMs);
  ASSERT_FALSE(pdf.isEmpty()) << "no printout in " << out.toStdString();
  EXPECT_EQ(PdfPageCount(pdf), 1);
  const QStringList lines = PdfLines(pdf);
  SCOPED_TRACE(lines.join(QLatin1Char('\n')).toStdString());
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines[0], QStringLiteral("ZUZUVIRODOROVU - Unbenannt"));
  const QString text = Squeezed(lines);
  for (const char* expected : {"Januar:8€50kWh", "März:24€150kWh", "Dezember:128€800kWh",
                               "Gesamt:4400kWh", "Gesamt:704€", "Datum:", "Uhrzeit:"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  }
}

TEST_F(PrintQueueTest, AQueueThatRefusesTheJobLeavesTheProgramRunningAndSilent) {
  ASSERT_TRUE(Start());
  const QStringList before = testsupport::PdfsIn(out);
  PrintDialogsChoose(QStringLiteral("Abweisend"));
  EXPECT_TRUE(Command(ID_PRINT_REPORT));
  EXPECT_TRUE(Command(ID_FILE_PRINT));
  EXPECT_TRUE(boxes.requests().empty()) << "nothing is said";

  // The program goes on: the demo shows, and a report on the PDF queue
  // comes out as the only printout.
  EXPECT_TRUE(Command(ID_DEMO_DISPLAY));
  EXPECT_EQ(View().m_strMarker, "Demo");
  PrintDialogsChoose(QString());
  EXPECT_TRUE(Command(ID_PRINT_REPORT));
  const QString pdf = testsupport::WaitForNewPdf(out, before, kPrintTimeoutMs);
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_TRUE(Squeezed(PdfLines(pdf)).contains(QStringLiteral("Januar:8€50kWh")));
  EXPECT_EQ(testsupport::PdfsIn(out).size(), before.size() + 1);
  EXPECT_TRUE(boxes.requests().empty());
}

}  // namespace
