// Start-up, File New / Open / Save through the program's commands, the
// caption, and what the chart shows after each.
#include <QAccessible>
#include <QImage>
#include <QTest>
#include <cmath>
#include <limits>

#include "platform/dialogs/message_box.h"
#include "platform/drawing/canvas.h"
#include "platform/frame/file_dialog.h"
#include "record/kwh_archive.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

// The texts the chart draws, in drawing order.
std::vector<std::string> DrawnTexts(CPelmo1View& view) {
  // Draws into a recording canvas instead of the screen and keeps only the text calls. Lines and
  // fills are dropped.
  platform::RecordingCanvas canvas;
  view.OnDraw(canvas);
  std::vector<std::string> texts;
  for (const platform::rec::TextOut& call : canvas.CallsOf<platform::rec::TextOut>())
    texts.push_back(call.text);
  return texts;
}

// Matches whole strings only. "800 kWh" does not match "1600 kWh".
bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A start without a file gives an untitled year with the default price of 0.16. It creates both
// Verbraucherliste files in the primary folder without falling back, and shows no message box.
TEST_F(AppTest, StartsWithAnEmptyUntitledYearAndPreparesTheDataFolder) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Frame().windowTitle(), "Unbenannt - Wattimo");
  EXPECT_TRUE(Frame().isVisible());
  EXPECT_EQ(View().m_strMarker, "") << "the construction value Demo is never seen";
  EXPECT_EQ(g_strFirstStart, "Aus");
  EXPECT_FALSE(View().m_bFallbackFolder);
  EXPECT_TRUE(std::filesystem::exists(PrimaryFile("Verbraucherliste.dat")));
  EXPECT_TRUE(std::filesystem::exists(PrimaryFile("Verbraucherliste1.dat")));
  EXPECT_EQ(Doc().m_dPrice, 0.16);
  EXPECT_TRUE(boxes.requests().empty());
}

// The first picture needs nothing from the data folders: they are made
// right after it, as is the recovery copies' watch.
TEST_F(AppTest, TheDataFoldersFollowTheFirstPaint) {
  // StartWithoutWaiting returns before start-up has finished, so the recovery watch does not exist
  // yet.
  ASSERT_TRUE(StartWithoutWaiting());
  EXPECT_TRUE(Frame().isVisible());
  EXPECT_EQ(App().Recovery(), nullptr);
  // Whether the folder stood when the chart was painted for the first time.
  struct FirstPaint : QObject {
    std::filesystem::path list;
    int paints = 0;
    bool folderThen = true;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint && paints++ == 0)
        folderThen = std::filesystem::exists(list);
      return false;
    }
  } firstPaint;
  // The path has to be set before the filter is installed, because the filter reads it at the
  // first paint.
  firstPaint.list = PrimaryFile("Verbraucherliste.dat");
  View().installEventFilter(&firstPaint);
  QTRY_VERIFY_WITH_TIMEOUT(App().IsStartFinished(), 20000);
  View().removeEventFilter(&firstPaint);
  EXPECT_GT(firstPaint.paints, 0);
  EXPECT_FALSE(firstPaint.folderThen) << "nothing is made before the first paint";
  EXPECT_TRUE(std::filesystem::exists(PrimaryFile("Verbraucherliste.dat")));
  EXPECT_TRUE(std::filesystem::exists(PrimaryFile("Verbraucherliste1.dat")));
  EXPECT_FALSE(View().m_bFallbackFolder);
  EXPECT_NE(App().Recovery(), nullptr);
  EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(AppTest, StartingWithAFileShowsItsYear) {
  // Each entry gives a month index, kWh and €, with 0 for January and 11 for December. The totals
  // are 300 + 45.5 = 345.50 kWh and 90.20 + 20 = 110.20 €.
  const QString path = WriteKwh("jahr.kwh", SampleYear({{0, 300, 90.20}, {11, 45.5, 20}}));
  ASSERT_TRUE(Start({path}));
  EXPECT_EQ(Frame().windowTitle(), "jahr.kwh - Wattimo");
  EXPECT_EQ(g_chartLabels.kwh[0], "300.00 kWh");
  EXPECT_EQ(g_chartLabels.euro[11], "20.00 €");
  EXPECT_EQ(g_chartLabels.totalKwh, "Gesamt: 345.50 kWh");
  EXPECT_EQ(View().m_dKwh[0], 300);
  const std::vector<std::string> texts = DrawnTexts(View());
  EXPECT_TRUE(Contains(texts, "Gesamt: 110.20 €"));
}

TEST_F(AppTest, ADamagedFileOnTheCommandLineIsReportedAndTheProgramEnds) {
  const std::string good = StoreDocument(SampleYear({{2, 100, 30}}));
  // Keeping only the first 40 bytes of a valid file makes it unreadable.
  const QString path = WriteBytes("kaputt.kwh", good.substr(0, 40));
  // Start returns false: after the warning the program ends instead of showing a window.
  EXPECT_FALSE(Start({path}));
  ASSERT_EQ(boxes.requests().size(), 1u);
  EXPECT_EQ(boxes.requests()[0].text, "Unerwartetes Dateiformat.");
  EXPECT_EQ(boxes.requests()[0].icon, platform::MessageIcon::Warning);
}

TEST_F(AppTest, OpeningADamagedFileResetsTheDocumentButTheChartKeepsWhatItShowed) {
  const QString good = WriteKwh("gut.kwh", SampleYear({{3, 250, 80}}));
  const std::string bytes = StoreDocument(SampleYear({{5, 10, 3}}));
  // Only the last byte is cut off, so the file fails late in loading.
  const QString bad = WriteBytes("kaputt.kwh", bytes.substr(0, bytes.size() - 1));
  ASSERT_TRUE(Start({good}));

  // The file dialog is answered with the damaged path, without anyone at the keyboard.
  platform::SetFileDialogResponder([&](const platform::FileDialogRequest&) { return bad; });
  EXPECT_TRUE(Command(ID_FILE_OPEN));
  ASSERT_EQ(boxes.texts(), std::vector<std::string>{"Unerwartetes Dateiformat."});
  EXPECT_EQ(Frame().windowTitle(), "Unbenannt - Wattimo");
  // After the failed open, the document is back to untitled with price 0.16 and an empty March.
  // The view's m_dKwh and the chart labels still hold the 250 kWh of the earlier file.
  EXPECT_EQ(Doc().m_strKwh[3], "") << "no partly loaded document survives";
  EXPECT_EQ(Doc().m_dPrice, 0.16);
  EXPECT_EQ(g_chartLabels.kwh[3], "250.00 kWh") << "the chart keeps what it showed";
  EXPECT_EQ(View().m_dKwh[3], 250);
}

TEST_F(AppTest, TheScaleMarkerOfAFileSwitchesTheLabelsUntilFileNew) {
  CPelmo1Doc large = SampleYear({{0, 1200, 300}});
  // The marker "OK" switches the axis to the 1600 kWh scale. File New returns to the 800 kWh scale
  // and clears the month labels.
  large.m_strScale = "OK";
  const QString path = WriteKwh("gross.kwh", large);
  ASSERT_TRUE(Start({path}));
  std::vector<std::string> texts = DrawnTexts(View());
  EXPECT_TRUE(Contains(texts, "1600 kWh"));
  EXPECT_FALSE(Contains(texts, "100 kWh"));

  EXPECT_TRUE(Command(ID_FILE_NEW));
  texts = DrawnTexts(View());
  EXPECT_TRUE(Contains(texts, "800 kWh"));
  EXPECT_FALSE(Contains(texts, "1600 kWh"));
  EXPECT_EQ(g_chartLabels.kwh[0], "");
}

TEST_F(AppTest, SaveWritesTheYearAndReopensAsTheSameDocument) {
  const QString path = WriteKwh("jahr.kwh", SampleYear({{6, 123.45, 40.1}}));
  ASSERT_TRUE(Start({path}));
  const QString copy = QString::fromStdString((home.root() / "kopie.kwh").string());
  platform::SetFileDialogResponder([&](const platform::FileDialogRequest&) { return copy; });
  // Save As writes bytes identical to the loaded file, so loading and saving lose nothing. The
  // caption and the first recent file follow the new name.
  EXPECT_TRUE(Command(ID_FILE_SAVE_AS));
  EXPECT_EQ(ReadBytes(copy), ReadBytes(path));
  EXPECT_EQ(Frame().windowTitle(), "kopie.kwh - Wattimo");
  EXPECT_EQ(Frame().RecentFiles().value(0), copy);
}

TEST_F(AppTest, TheSavePromptGuardsTheModifiedYearOnNewAndExit) {
  ASSERT_TRUE(Start());
  // A month value is set and the modified flag is raised by hand, so the prompt has something to
  // guard.
  Doc().m_strKwh[0] = "1.00 kWh";
  Frame().SetModifiedFlag(true);

  // Answers are queued one per prompt and used in order. Abbrechen on New and on Exit keeps
  // everything, and Nein on Exit closes without saving.
  boxes.QueueAnswer(platform::IDCANCEL);
  EXPECT_TRUE(Command(ID_FILE_NEW));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Änderungen in Unbenannt speichern?"});
  EXPECT_EQ(Doc().m_strKwh[0], "1.00 kWh") << "Abbrechen keeps everything";

  boxes.QueueAnswer(platform::IDCANCEL);
  EXPECT_TRUE(Command(ID_APP_EXIT));
  EXPECT_TRUE(Frame().isVisible()) << "Abbrechen keeps the program running";

  boxes.QueueAnswer(platform::IDNO);
  EXPECT_TRUE(Command(ID_APP_EXIT));
  EXPECT_FALSE(Frame().isVisible());
}

TEST_F(AppTest, EditingKeysDoNothingInTheMainWindow) {
  ASSERT_TRUE(Start());
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  const std::string before = StoreDocument(Doc());
  // Copy, paste, cut and undo, their older key forms, and F6. None of them may show a box, change
  // the stored bytes or set the modified flag.
  const QKeyCombination keys[] = {Qt::CTRL | Qt::Key_C,        Qt::CTRL | Qt::Key_V,
                                  Qt::CTRL | Qt::Key_X,        Qt::CTRL | Qt::Key_Z,
                                  Qt::ALT | Qt::Key_Backspace, Qt::SHIFT | Qt::Key_Delete,
                                  Qt::CTRL | Qt::Key_Insert,   Qt::SHIFT | Qt::Key_Insert,
                                  QKeyCombination(Qt::Key_F6), Qt::SHIFT | Qt::Key_F6};
  for (const QKeyCombination key : keys) {
    QTest::keyClick(&View(), key.key(), key.keyboardModifiers());
  }
  EXPECT_TRUE(boxes.requests().empty());
  EXPECT_EQ(StoreDocument(Doc()), before);
  EXPECT_FALSE(Frame().IsModified());

  // The same way in, Ctrl+N reaches File New: the prompt proves it.
  Frame().SetModifiedFlag(true);
  // Abbrechen is queued so that the prompt caused by Ctrl+N does not throw the year away.
  boxes.QueueAnswer(platform::IDCANCEL);
  QTest::keyClick(&View(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Änderungen in Unbenannt speichern?"});
}

// The real view's pixels at 1200 x 800: the geometry a person sees.
TEST_F(AppTest, TheViewDrawsTheChartGeometryAt1200By800) {
  const QString path = WriteKwh("jahr.kwh", SampleYear({{0, 300, 90}, {11, 800, 200}}));
  ASSERT_TRUE(Start({path}));
  // The size is set before rendering so that the chart is laid out for 1200 × 800.
  View().resize(1200, 800);
  QImage image(1200, 800, QImage::Format_RGB32);
  View().render(&image);

  // The probes imply 0.8 pixels per kWh from x = 300. January: 300 × 0.8 = 240, so its bar ends at
  // 540. December: 800 × 0.8 = 640, so its bar ends at 940. December's colour differs from
  // January's red.
  const QColor blue(0, 0, 255), red(255, 0, 0), december(0, 10, 0);
  struct Probe {
    int x, y;
    QColor color;
  };
  const Probe probes[] = {
      {300, 80, blue},      {300, 400, blue},     {300, 776, blue},  // vertical axis
      {320, 100, red},      {500, 140, red},                         // January: 0..300 -> 300..540
      {320, 740, december}, {800, 740, december},                    // December: 0..800 -> 300..940
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(image.pixelColor(p.x, p.y), p.color) << p.x << "," << p.y;
  }
  // Points just beyond the ends of the axis must not be blue, which bounds its length.
  EXPECT_NE(image.pixelColor(300, 70), blue);
  EXPECT_NE(image.pixelColor(300, 790), blue);
  EXPECT_NE(image.pixelColor(560, 140), red) << "January ends at 300 kWh";
}

TEST_F(AppTest, AnyBitPatternAsAMonthValueDrawsAndTheProgramKeepsRunning) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  CPelmo1Doc odd;
  const double values[12] = {std::nan(""),
                             inf,
                             -inf,
                             1e300,
                             -1e300,
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             -0.0,
                             1600.5,
                             -5,
                             2e9};
  for (int m = 0; m < 12; ++m) odd.m_dKwh[m] = values[m];
  // The 1600 kWh scale is set so that 1600.5 and the huge values lie above the top of the chart.
  odd.m_strScale = "OK";
  ASSERT_TRUE(Start({WriteKwh("seltsam.kwh", odd)}));
  View().resize(1200, 800);
  QImage image(1200, 800, QImage::Format_RGB32);
  View().render(&image);
  // Month 3 holds 1e300 and month 9 holds 1600.5. Both are read back as 1600 after drawing, while
  // the NaN in month 0 stays NaN.
  EXPECT_EQ(View().m_dKwh[3], 1600) << "values above 1600 are lowered while drawing";
  EXPECT_EQ(View().m_dKwh[9], 1600);
  EXPECT_TRUE(std::isnan(View().m_dKwh[0]));
  // File New after drawing shows that the program still answers commands.
  EXPECT_TRUE(Command(ID_FILE_NEW));
}

}  // namespace

namespace {

// The description lists the totals, then only the months that have values (here March), then the
// scale. It reads 0 to 800 because the file has no scale marker.
TEST_F(AppTest, ScreenReadersGetTheChartAsText) {
  ASSERT_TRUE(Start({WriteKwh("jahr.kwh", SampleYear({{2, 154.5, 53.26}}))}));
  QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(&View());
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->role(), QAccessible::Chart);
  EXPECT_EQ(chart->text(QAccessible::Name), "Verbrauchsdiagramm");
  EXPECT_EQ(chart->text(QAccessible::Description),
            "Gesamt: 154.50 kWh, Gesamt: 53.26 €; März: 154.50 kWh, 53.26 €; Skala 0 bis 800 kWh");
}

}  // namespace
