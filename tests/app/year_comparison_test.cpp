// "Jahre vergleichen..." and "Vergleich beenden" in the running program:
// other years' files picked at once, drawn beside the open year, and gone
// again without a trace in the document, its file or the report.
#include "chart/year_comparison.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_accessible.h"
#include "platform/dialogs/message_box.h"
#include "platform/drawing/canvas.h"
#include "platform/frame/file_dialog.h"
#include "record/kwh_archive.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

using platform::RecordingCanvas;
namespace rec = platform::rec;

const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kLavender = qRgb(150, 140, 210);
const QRgb kRose = qRgb(230, 170, 190);
const QRgb kWhite = qRgb(255, 255, 255);
const std::string kMinus = "\xE2\x88\x92";

class YearComparisonTest : public AppTest {
 protected:
  void TearDown() override { platform::SetFileNamesDialogResponder({}); }

  // The file dialog picks these files (or is cancelled with nullopt).
  void Pick(std::optional<QStringList> paths) {
    platform::SetFileNamesDialogResponder([this, paths](const platform::FileNamesRequest& r) {
      requests.push_back(r);
      return paths;
    });
  }

  // A window as wide as on a desktop screen, where the chart has room right
  // of its bars (the offscreen screen is small).
  bool WidenWindow() {
    Frame().showNormal();
    Frame().resize(1500, 850);
    QDeadlineTimer deadline(10000);
    while (View().width() <= 1400) {
      if (deadline.hasExpired()) return false;
      QTest::qWait(10);
    }
    return true;
  }

  QImage Shot() { return View().grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // The pixel of a chart point in the view, as the drawing maps it.
  QRgb ChartPixel(const QImage& shot, double x, double y) {
    const int w = View().width();
    const int h = View().height();
    const double unit = std::min(w, h) / 1000.0;
    return shot.pixel(static_cast<int>((w / 2 - 300) + x * unit),
                      static_cast<int>(h / 2 - y * unit));
  }

  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const ComparedYear& year : View().m_comparison.years) titles.push_back(year.title);
    return titles;
  }

  RecordingCanvas DrawnChart() {
    RecordingCanvas dc;
    View().OnDraw(dc);
    return dc;
  }

  bool Enabled(int id) { return Frame().StateOf(id).enabled; }

  std::vector<platform::FileNamesRequest> requests;
};

// The open year and three others, each 100 kWh in January to March, some
// months left out.
CPelmo1Doc Open2025() {
  return SampleYear({{0, 112, 40}, {1, 95, 30}, {2, 100, 31}, {3, 80, 25}});
}
CPelmo1Doc Year2024() {
  return SampleYear({{0, 100, 30}, {1, 100, 30}, {2, 100, 30}, {5, 90, 28}});
}
CPelmo1Doc Year2023() {
  return SampleYear({{0, 300, 90}, {1, 300, 90}});
}
CPelmo1Doc Year2022() {
  return SampleYear({{0, 500, 150}, {2, 500, 150}});
}

TEST_F(YearComparisonTest, ThreeYearsBesideTheOpenOne) {
  const QString open = WriteKwh("2025.kwh", Open2025());
  const QString y2022 = WriteKwh("2022.kwh", Year2022());
  const QString y2024 = WriteKwh("2024.kwh", Year2024());
  const QString y2023 = WriteKwh("Strom 2023.kwh", Year2023());
  ASSERT_TRUE(Start({open}));
  ASSERT_TRUE(WidenWindow());
  const ChartLabels labels = g_chartLabels;
  const std::string stored = ReadBytes(open);

  EXPECT_FALSE(Enabled(ID_END_COMPARISON));
  Pick(QStringList{y2022, y2024, y2023});
  EXPECT_TRUE(Command(ID_COMPARE_YEARS));

  // The dialog: several .kwh files at once, in the open file's folder.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].directory, QString::fromStdString(home.root().string()));
  EXPECT_EQ(requests[0].filter, QStringLiteral("Wattimo Files (*.kwh)"));
  EXPECT_EQ(requests[0].caption, QStringLiteral("Jahre vergleichen"));
  EXPECT_TRUE(boxes.requests().empty());

  // Newest first, whatever order they were picked in.
  EXPECT_EQ(Titles(), (std::vector<std::string>{"2024.kwh", "Strom 2023.kwh", "2022.kwh"}));
  EXPECT_TRUE(Enabled(ID_END_COMPARISON));

  // January's row: the year's red bar on top, then one thin bar per year,
  // each as long as its January (100, 300, 500 kWh).
  const QImage shot = Shot();
  EXPECT_EQ(ChartPixel(shot, 50, 368), qRgb(255, 0, 0));
  EXPECT_EQ(ChartPixel(shot, 50, 350), kGrey);
  EXPECT_EQ(ChartPixel(shot, 50, 338), kLavender);
  EXPECT_EQ(ChartPixel(shot, 50, 326), kRose);
  EXPECT_EQ(ChartPixel(shot, 90, 350), kGrey);
  EXPECT_EQ(ChartPixel(shot, 110, 350), kWhite) << "2024's January ends at 100";
  EXPECT_EQ(ChartPixel(shot, 290, 338), kLavender);
  EXPECT_EQ(ChartPixel(shot, 310, 338), kWhite);
  EXPECT_EQ(ChartPixel(shot, 490, 326), kRose);
  // June: only 2024 has it.
  EXPECT_EQ(ChartPixel(shot, 50, 380 - 350 - 30), kGrey);
  EXPECT_EQ(ChartPixel(shot, 50, 380 - 350 - 42), kWhite);

  // The changes against 2024 where both years have the month.
  std::vector<rec::TextOut> changes;
  for (const rec::TextOut& text : DrawnChart().CallsOf<rec::TextOut>()) {
    if (text.x == 820 && text.y < 400 && !text.text.empty()) changes.push_back(text);
  }
  const std::vector<rec::TextOut> expected = {
      {820, 362, "+12 %"}, {820, 292, kMinus + "5 %"}, {820, 222, "0 %"}};
  EXPECT_EQ(changes, expected);
  // Drawn where they stand, right of the bars; and told to a screen reader.
  bool inked = false;
  for (int x = 822; x < 870; x += 2) inked = inked || ChartPixel(shot, x, 350) != kWhite;
  EXPECT_TRUE(inked) << "January's change is drawn";
  const QString description = ChartDescription(View());
  EXPECT_TRUE(
      description.contains(QStringLiteral("Vergleich mit 2024.kwh, Strom 2023.kwh, 2022.kwh")))
      << description.toStdString();
  EXPECT_TRUE(description.contains(QStringLiteral("Änderung Januar: +12 %")));
  EXPECT_TRUE(description.contains(QStringLiteral("Änderung Februar: \u22125 %")));

  // Nothing of it in the document, the label table or the file.
  EXPECT_FALSE(Frame().IsModified());
  EXPECT_EQ(StoreDocument(Doc()), stored);
  EXPECT_EQ(g_chartLabels.kwh, labels.kwh);
  EXPECT_EQ(g_chartLabels.euro, labels.euro);
  EXPECT_EQ(g_chartLabels.totalKwh, labels.totalKwh);
  EXPECT_EQ(g_chartLabels.totalEuro, labels.totalEuro);
  EXPECT_TRUE(Command(ID_FILE_SAVE));
  EXPECT_EQ(ReadBytes(open), stored);
}

TEST_F(YearComparisonTest, EndingTheComparisonRestoresThePlainChart) {
  const QString open = WriteKwh("2025.kwh", Open2025());
  const QString y2024 = WriteKwh("2024.kwh", Year2024());
  ASSERT_TRUE(Start({open}));
  ASSERT_TRUE(WidenWindow());
  const QImage plain = Shot();

  Pick(QStringList{y2024});
  EXPECT_TRUE(Command(ID_COMPARE_YEARS));
  const QImage compared = Shot();
  EXPECT_NE(compared, plain);
  EXPECT_EQ(ChartPixel(compared, 50, 330), kGrey) << "one other year: 20 units below 40";

  EXPECT_TRUE(Command(ID_END_COMPARISON));
  EXPECT_FALSE(View().m_comparison.IsShown());
  EXPECT_EQ(Shot(), plain) << "pixel for pixel";
  EXPECT_FALSE(Enabled(ID_END_COMPARISON));
  EXPECT_TRUE(Enabled(ID_COMPARE_YEARS));
}

TEST_F(YearComparisonTest, AFileThatCannotBeReadIsLeftOutWithItsMessage) {
  const std::string whole = StoreDocument(Year2023());
  // A 64-bit text length of 2^31 right at the start.
  const std::string badLength("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x00\x00\x00\x80\x00\x00\x00\x00", 15);
  struct Case {
    const char* what;
    const char* name;
    std::optional<std::string> bytes;  // nullopt: no such file
    std::string message;
  };
  const std::string missingPath = (home.root() / "fehlt.kwh").string();
  const Case cases[] = {
      {"truncated", "kaputt.kwh", whole.substr(0, 40),
       (home.root() / "kaputt.kwh").string() + "\nUnerwartetes Dateiformat."},
      {"a length no file can have", "falsch.kwh", badLength,
       (home.root() / "falsch.kwh").string() + "\nFehler beim Öffnen des Dokuments."},
      {"missing", "fehlt.kwh", std::nullopt,
       missingPath +
           "\nDie Datei kann nicht gefunden werden.\nÜberprüfen Sie, ob der korrekte Pfad und "
           "Dateiname angegeben wurde."},
  };
  const QString open = WriteKwh("2025.kwh", Open2025());
  const QString y2024 = WriteKwh("2024.kwh", Year2024());
  const QString y2022 = WriteKwh("2022.kwh", Year2022());
  ASSERT_TRUE(Start({open}));
  ASSERT_TRUE(WidenWindow());
  const std::string document = StoreDocument(Doc());
  const QString title = Frame().GetTitle();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path =
        c.bytes ? WriteBytes(c.name, *c.bytes) : QString::fromStdString(missingPath);
    boxes.clear();
    Pick(QStringList{y2024, path, y2022});
    EXPECT_TRUE(Command(ID_COMPARE_YEARS));

    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, c.message);
    EXPECT_EQ(boxes.requests()[0].caption, "Pelmo1");
    EXPECT_EQ(boxes.requests()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(boxes.requests()[0].buttons, platform::MessageButtons::Ok);

    // The others still show; the open year is untouched.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"2024.kwh", "2022.kwh"}));
    const QImage shot = Shot();
    EXPECT_EQ(ChartPixel(shot, 50, 380 - 30 - 7), kGrey);
    EXPECT_EQ(ChartPixel(shot, 50, 380 - 30 - 22), kLavender);
    int rose = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) rose += shot.pixel(x, y) == kRose ? 1 : 0;
    }
    EXPECT_EQ(rose, 0) << "no third year";
    EXPECT_EQ(StoreDocument(Doc()), document);
    EXPECT_EQ(Frame().GetTitle(), title);
    EXPECT_FALSE(Frame().IsModified());
    EXPECT_EQ(g_chartLabels.kwh[0], "112.00 kWh");
  }
}

TEST_F(YearComparisonTest, AtMostThreeYears) {
  ASSERT_TRUE(Start({WriteKwh("2025.kwh", Open2025())}));
  Pick(QStringList{WriteKwh("2021.kwh", Year2022()), WriteKwh("2022.kwh", Year2022()),
                   WriteKwh("2023.kwh", Year2023()), WriteKwh("2024.kwh", Year2024())});
  EXPECT_TRUE(Command(ID_COMPARE_YEARS));
  ASSERT_EQ(boxes.requests().size(), 1u);
  EXPECT_EQ(boxes.requests()[0].text,
            "Es können höchstens drei Jahre verglichen werden.\n"
            "Gezeigt werden die ersten drei gewählten Dateien.");
  EXPECT_EQ(boxes.requests()[0].caption, "Jahre vergleichen...");
  EXPECT_EQ(boxes.requests()[0].icon, platform::MessageIcon::Information);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"2023.kwh", "2022.kwh", "2021.kwh"}));
}

TEST_F(YearComparisonTest, WithoutAYearInTheNameTheLastChangedIsTheNewest) {
  ASSERT_TRUE(Start({WriteKwh("2025.kwh", Open2025())}));
  const QString older = WriteKwh("alt.kwh", Year2023());
  const QString newer = WriteKwh("neu.kwh", Year2024());
  const auto now = std::filesystem::file_time_type::clock::now();
  std::filesystem::last_write_time(newer.toStdString(), now - std::chrono::hours(24 * 30));
  std::filesystem::last_write_time(older.toStdString(), now - std::chrono::hours(24 * 400));
  Pick(QStringList{older, newer});
  EXPECT_TRUE(Command(ID_COMPARE_YEARS));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"neu.kwh", "alt.kwh"}));
}

TEST_F(YearComparisonTest, CancellingKeepsWhatIsShownAndANewYearEndsIt) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(requests.empty());
  Pick(std::nullopt);
  EXPECT_TRUE(Command(ID_COMPARE_YEARS));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].directory.isEmpty()) << "an untitled year has no folder";
  EXPECT_FALSE(View().m_comparison.IsShown());

  Pick(QStringList{WriteKwh("2024.kwh", Year2024())});
  EXPECT_TRUE(Command(ID_COMPARE_YEARS));
  ASSERT_TRUE(View().m_comparison.IsShown());
  Pick(std::nullopt);
  EXPECT_TRUE(Command(ID_COMPARE_YEARS));
  EXPECT_EQ(Titles(), std::vector<std::string>{"2024.kwh"}) << "cancelled: nothing changes";

  EXPECT_TRUE(Command(ID_FILE_NEW));
  EXPECT_FALSE(View().m_comparison.IsShown()) << "the comparison was with the year before";
  EXPECT_FALSE(Enabled(ID_END_COMPARISON));
}

TEST_F(YearComparisonTest, ThePrintedChartShowsTheComparison) {
  const QString open = WriteKwh("2025.kwh", Open2025());
  ASSERT_TRUE(Start({open}));
  const auto brushes = [this] {
    RecordingCanvas dc;
    View().OnPrint(dc, QSize(4000, 5000));
    std::vector<platform::ColorRef> colors;
    for (const rec::SelectBrush& brush : dc.CallsOf<rec::SelectBrush>())
      colors.push_back(brush.color);
    return colors;
  };
  const std::vector<platform::ColorRef> plain = brushes();
  Pick(QStringList{WriteKwh("2024.kwh", Year2024()), WriteKwh("2023.kwh", Year2023())});
  EXPECT_TRUE(Command(ID_COMPARE_YEARS));
  std::vector<platform::ColorRef> expected = plain;
  expected.insert(expected.end(), {ComparedYearColor(0), ComparedYearColor(1), ComparedYearColor(0),
                                   ComparedYearColor(1)});  // and legend
  EXPECT_EQ(brushes(), expected);
}

// Choosing the open file among the others would make every change "0 %": it
// is left out with a message, however its path is written.
TEST_F(YearComparisonTest, TheOpenFileIsNeverComparedWithItself) {
  const QString open = WriteKwh("2025.kwh", Open2025());
  const QString y2024 = WriteKwh("2024.kwh", Year2024());
  std::filesystem::create_directories(home.root() / "unter");
  ASSERT_TRUE(Start({open}));
  const QString sameFile =
      QString::fromStdString((home.root() / "unter" / ".." / "2025.kwh").string());
  for (const QString& chosen : {open, sameFile}) {
    SCOPED_TRACE(chosen.toStdString());
    boxes.clear();
    Pick(QStringList{chosen, y2024});
    EXPECT_TRUE(Command(ID_COMPARE_YEARS));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text,
              "„2025.kwh“ ist die geöffnete Datei.\n"
              "Ein Jahr wird nicht mit sich selbst verglichen.");
    EXPECT_EQ(boxes.requests()[0].caption, "Jahre vergleichen...");
    EXPECT_EQ(boxes.requests()[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(Titles(), std::vector<std::string>{"2024.kwh"});
    EXPECT_EQ(ChangeReferenceText(View().m_comparison), "Änderung gegenüber 2024");
  }
  std::vector<std::string> changes;
  for (const rec::TextOut& text : DrawnChart().CallsOf<rec::TextOut>()) {
    if (text.x == 820 && text.y < 400 && !text.text.empty()) changes.push_back(text.text);
  }
  EXPECT_EQ(changes, (std::vector<std::string>{"+12 %", kMinus + "5 %", "0 %"}));
}

// The changes refer to the newest year before the open one, and the legend
// says which; a long file name is shortened in the legend only.
TEST_F(YearComparisonTest, TheChangesReferToTheNewestYearBeforeTheOpenOne) {
  const QString open = WriteKwh("2025.kwh", Open2025());
  const QString later = WriteKwh("2026.kwh", Year2023());
  const QString y2024 = WriteKwh("2024.kwh", Year2024());
  const std::string longName = "Stromverbrauch Familie Mustermann 2023.kwh";
  const QString y2023 = WriteKwh(longName, Year2023());
  ASSERT_TRUE(Start({open}));
  ASSERT_TRUE(WidenWindow());
  Pick(QStringList{y2023, later, y2024});
  EXPECT_TRUE(Command(ID_COMPARE_YEARS));
  EXPECT_TRUE(boxes.requests().empty());
  EXPECT_EQ(Titles(), (std::vector<std::string>{"2026.kwh", "2024.kwh", longName}));
  EXPECT_EQ(View().m_comparison.reference, 1u);

  std::vector<rec::TextOut> changes;
  std::vector<std::string> legend;
  std::string heading;
  for (const rec::TextOut& text : DrawnChart().CallsOf<rec::TextOut>()) {
    if (text.x == 820 && text.y == 415) heading = text.text;
    if (text.x == 820 && text.y < 400 && !text.text.empty()) changes.push_back(text);
    if (text.x == 960) legend.push_back(text.text);
  }
  // Against 2024 (100 kWh), not against 2026 (300 kWh, which gave −63 %).
  const std::vector<rec::TextOut> expectedChanges = {
      {820, 362, "+12 %"}, {820, 292, kMinus + "5 %"}, {820, 222, "0 %"}};
  EXPECT_EQ(changes, expectedChanges);
  EXPECT_EQ(heading, "Änderung gegenüber 2024");
  // The long name keeps its beginning and its year, shortened to the window.
  ASSERT_EQ(legend.size(), 3u);
  EXPECT_EQ(legend[0], "2026.kwh");
  EXPECT_EQ(legend[2].rfind("Stromverb", 0), 0u) << legend[2];
  EXPECT_NE(legend[2].find("…"), std::string::npos) << legend[2];
  EXPECT_EQ(legend[2].substr(legend[2].size() - 9), " 2023.kwh") << legend[2];
  // The heading stands on the screen above the changes.
  const QImage shot = Shot();
  bool inked = false;
  for (int x = 822; x < 1000; x += 2) inked = inked || ChartPixel(shot, x, 402) != kWhite;
  EXPECT_TRUE(inked);
  // A screen reader hears the whole name and what the changes refer to.
  const QString description = ChartDescription(View());
  EXPECT_TRUE(description.contains(QString::fromStdString(longName))) << description.toStdString();
  EXPECT_TRUE(description.contains(QStringLiteral("Änderung gegenüber 2024")));
  EXPECT_TRUE(description.contains(QStringLiteral("Änderung Januar: +12 %")));
}

// The damaged file goes first: of four chosen files with one damaged, the
// three good ones are shown and none is lost to the cut; with five, the
// first three good ones.
TEST_F(YearComparisonTest, FilesThatCannotBeReadAreLeftOutBeforeTheCutToThree) {
  ASSERT_TRUE(Start({WriteKwh("2025.kwh", Open2025())}));
  const QString damaged = WriteBytes("kaputt.kwh", StoreDocument(Year2023()).substr(0, 40));
  const QString y2021 = WriteKwh("2021.kwh", Year2022());
  const QString y2022 = WriteKwh("2022.kwh", Year2022());
  const QString y2023 = WriteKwh("2023.kwh", Year2023());
  const QString y2024 = WriteKwh("2024.kwh", Year2024());

  Pick(QStringList{y2021, damaged, y2022, y2023});
  EXPECT_TRUE(Command(ID_COMPARE_YEARS));
  EXPECT_EQ(boxes.texts(),
            std::vector<std::string>{damaged.toStdString() + "\nUnerwartetes Dateiformat."});
  EXPECT_EQ(Titles(), (std::vector<std::string>{"2023.kwh", "2022.kwh", "2021.kwh"}));

  boxes.clear();
  Pick(QStringList{damaged, y2024, y2021, y2022, y2023});
  EXPECT_TRUE(Command(ID_COMPARE_YEARS));
  ASSERT_EQ(boxes.requests().size(), 2u);
  EXPECT_EQ(boxes.requests()[1].text,
            "Es können höchstens drei Jahre verglichen werden.\n"
            "Gezeigt werden die ersten drei gewählten Dateien.");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"2024.kwh", "2022.kwh", "2021.kwh"}));
}

}  // namespace
