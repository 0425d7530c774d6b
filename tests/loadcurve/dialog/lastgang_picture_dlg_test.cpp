// The Lastgang's pictures through their real window: the year picture's
// cells of a 100-quarter-hour day and its hatched gaps, the day curve with
// the load profile's line (the October hour twice, the March hour left out)
// moved by the arrow keys, the base load's nights and sentence at the
// Tarife.csv price, what a screen reader hears, and the printed page.
#include "loadcurve/dialog/lastgang_picture_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "billing/tariffs/tariff_file.h"
#include "loadcurve/dialog/base_load_picture.h"
#include "loadcurve/dialog/base_load_price.h"
#include "loadcurve/dialog/day_curve_picture.h"
#include "loadcurve/dialog/year_picture.h"
#include "market/quarter_hour_profile.h"
#include "platform/drawing/printing.h"
#include "readings/zaehlerbuch_file.h"
#include "record/data_folders.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"
#include "tests/support/qt_dialog_user.h"
#include "tests/support/qt_pdf_pages.h"
#include "tests/support/qt_temp_home.h"

namespace {

namespace fs = std::filesystem;
using platform::ColorRef;
using platform::IDOK;
using User = testsupport::DialogUser;
namespace rec = platform::rec;

LastgangRow Row(DayNumber day, int index, MicroKwh energy) {
  LastgangRow row;
  row.interval.start = GermanDayBeginUtc(day) + 15 * index;
  row.interval.minutes = 15;
  row.interval.energy = energy;
  row.source = "export.csv";
  return row;
}

// A rectangle with the brush and pen it was drawn with.
struct Drawn {
  rec::Rectangle rect;
  ColorRef brush;
  platform::PenSpec pen;
};

std::vector<Drawn> RectanglesOf(const platform::RecordingCanvas& dc) {
  std::vector<Drawn> found;
  ColorRef brush = platform::Rgb(255, 255, 255);
  platform::PenSpec pen{0, 0};
  for (const rec::Call& call : dc.Calls()) {
    if (const auto* b = std::get_if<rec::SelectBrush>(&call)) brush = b->color;
    if (const auto* p = std::get_if<rec::SelectPen>(&call)) pen = p->pen;
    if (const auto* r = std::get_if<rec::Rectangle>(&call)) found.push_back({*r, brush, pen});
  }
  return found;
}

// The points of every line drawn with `pen`: a MoveTo starts a new one.
std::vector<std::vector<std::pair<int, int>>> LinesOf(const platform::RecordingCanvas& dc,
                                                      platform::PenSpec wanted) {
  std::vector<std::vector<std::pair<int, int>>> lines;
  platform::PenSpec pen{0, 0};
  for (const rec::Call& call : dc.Calls()) {
    if (const auto* p = std::get_if<rec::SelectPen>(&call)) pen = p->pen;
    if (!(pen == wanted)) continue;
    if (const auto* m = std::get_if<rec::MoveTo>(&call)) lines.push_back({{m->x, m->y}});
    if (const auto* l = std::get_if<rec::LineTo>(&call); l != nullptr && !lines.empty())
      lines.back().push_back({l->x, l->y});
  }
  return lines;
}

bool HasText(const platform::RecordingCanvas& dc, const std::string& text) {
  const auto texts = dc.CallsOf<rec::TextOut>();
  return std::any_of(texts.begin(), texts.end(),
                     [&](const rec::TextOut& t) { return t.text == text; });
}

std::string Heard(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible != nullptr ? accessible->text(QAccessible::Description).toStdString()
                               : std::string();
}

class LastgangPictureTest : public ::testing::Test {
 protected:
  LastgangPictureTest() {
    resources::InstallDialogTemplates();
    SetDataFolderPaths(DataFolderPathsFromEnvironment());
    fs::create_directories(GetDataFolderPaths().primary);
  }
  ~LastgangPictureTest() override { platform::SetPrintDialogResponder({}); }

  // Opens the picture of `lastgang` as the "Lastgang..." dialog does.
  void Open(LastgangPicture kind, const Lastgang& lastgang,
            const std::function<void(CLastgangPictureDlg&, User&)>& actions) {
    CLastgangPictureDlg dialog(kind, LastgangPictureDataOf(lastgang, DataFolder::Primary));
    testsupport::RunDialog(dialog, [&](QDialog&) {
      User user(dialog);
      ASSERT_NE(dialog.Picture(), nullptr);
      actions(dialog, user);
      user.Press(IDOK);
    });
  }

  testsupport::QtTempHome m_home;
  testsupport::MessageBoxRecorder m_boxes;
};

// 28.10.2023 has values for 00:00–11:45 only (quarter-hours 0..47 of 96, each
// 0.001 kWh); 29.10.2023, the day of 100, holds (q + 1) × 0.001 kWh in
// quarter-hour q, the period's largest 0.100 kWh at the end; 30.10.2023 all
// 96 at 0.001 kWh.
Lastgang OctoberDays() {
  Lastgang lastgang;
  const DayNumber first = DayOf(2023, 10, 28);
  for (int q = 0; q < 48; ++q) lastgang.rows.push_back(Row(first, q, 1000));
  for (int q = 0; q < 100; ++q) lastgang.rows.push_back(Row(first + 1, q, (q + 1) * 1000));
  for (int q = 0; q < 96; ++q) lastgang.rows.push_back(Row(first + 2, q, 1000));
  return lastgang;
}

TEST_F(LastgangPictureTest, TheYearPictureSplitsEachDayIntoItsQuarterHours) {
  Open(LastgangPicture::Jahresbild, OctoberDays(), [&](CLastgangPictureDlg& dialog, User& user) {
    platform::RecordingCanvas dc;
    dialog.Picture()->Draw(dc, QRect(0, 0, 2000, 1000));
    const std::vector<Drawn> rects = RectanglesOf(dc);

    // Three columns over 100..1900: 100–700, 700–1300, 1300–1900.
    std::vector<Drawn> october;
    for (const Drawn& d : rects)
      if (d.rect.x1 == 700 && d.rect.x2 == 1300) october.push_back(d);
    ASSERT_EQ(october.size(), 100u);
    for (int q = 0; q < 100; ++q) {
      // 800 units / 100 cells = 8 each, from 80 at the top.
      EXPECT_EQ(october[q].rect.y1, 80 + 8 * q) << q;
      EXPECT_EQ(october[q].rect.y2, 88 + 8 * q) << q;
    }
    // Step = kWh × 20 / 0.100 kWh: q 0 (0.001) → 0, light yellow; q 49
    // (0.050) → 10, orange; q 99 (0.100) → 20, the last step 19, dark red.
    EXPECT_EQ(october[0].brush, platform::Rgb(255, 255, 204));
    EXPECT_EQ(october[49].brush, platform::Rgb(253, 141, 60));
    EXPECT_EQ(october[99].brush, platform::Rgb(128, 0, 38));
    EXPECT_EQ(october[99].pen.color, october[99].brush);  // no seam between cells
    EXPECT_EQ(october[4].brush, YearStepColor(1));        // 0.005 × 20 / 0.1 = 1

    // 28.10.: cells 48..95 have no value and are hatched: grey ground and a
    // line from corner to corner; cell 48 of 96 spans 80 + 48 × 800 / 96 =
    // 480 to 80 + 49 × 800 / 96 = 488 (408.3 cut).
    std::vector<Drawn> first;
    for (const Drawn& d : rects)
      if (d.rect.x1 == 100 && d.rect.x2 == 700) first.push_back(d);
    ASSERT_EQ(first.size(), 96u);
    for (int q = 0; q < 96; ++q) EXPECT_EQ(first[q].brush == kMissingGround, q >= 48) << q;
    EXPECT_EQ(first[48].rect.y1, 480);
    EXPECT_EQ(first[48].rect.y2, 488);
    const auto hatches = LinesOf(dc, {0, kMissingHatch});
    ASSERT_EQ(hatches.size(), 49u);  // 48 cells and the legend's sample
    EXPECT_EQ(hatches[0], (std::vector<std::pair<int, int>>{{100, 480}, {700, 488}}));

    // The legend: 20 steps from 0 to the largest quarter-hour.
    int legend = 0;
    for (const Drawn& d : rects)
      if (d.rect.y1 == 920 && d.rect.y2 == 950 && d.brush != kMissingGround) ++legend;
    EXPECT_EQ(legend, kYearColorSteps);
    EXPECT_TRUE(HasText(dc, "0 kWh"));
    EXPECT_TRUE(HasText(dc, "0.100 kWh je Viertelstunde"));
    EXPECT_TRUE(HasText(dc, "Jahresbild 28.10.2023 bis 30.10.2023"));

    EXPECT_EQ(Heard(dialog.Picture()),
              "Jahresbild 28.10.2023 bis 30.10.2023; größte Viertelstunde: 0.100 kWh am "
              "29.10.2023 um 23:45; kleinste Viertelstunde: 0.001 kWh am 28.10.2023 um 00:00; "
              "48 Viertelstunden fehlen");
    EXPECT_EQ(user.AccessibleName(IDC_LG_PICTURE_PRINT), "Drucken");
  });
}

TEST_F(LastgangPictureTest, TheColourScaleHasTwentyEqualSteps) {
  struct Case {
    MicroKwh energy;
    MicroKwh largest;
    int step;
  };
  // 20 × energy / largest, cut, the largest itself in step 19.
  for (const Case& c : {Case{0, 100, 0}, Case{4, 100, 0}, Case{5, 100, 1}, Case{99, 100, 19},
                        Case{100, 100, 19}, Case{50, 100, 10}, Case{7, 0, 0}})
    EXPECT_EQ(YearColorStep(c.energy, c.largest), c.step) << c.energy << "/" << c.largest;
}

// All values 0.01 kWh: the line is each weight's share of 100 × 0.01 = 1 kWh.
TEST_F(LastgangPictureTest, TheProfileLineFollowsTheClockOfTheDay) {
  struct Case {
    DayNumber day;
    std::size_t quarters;
    int month;
  };
  for (const Case& c : {Case{DayOf(2023, 10, 29), 100, 10}, Case{DayOf(2024, 3, 31), 92, 3}}) {
    LastgangDay day = EmptyLastgangDay(c.day);
    std::fill(day.energy.begin(), day.energy.end(), 10000);
    std::fill(day.sources.begin(), day.sources.end(), QuarterSource::Quarter);
    const std::vector<double> line =
        DayProfileLine(day, QuarterHourWeights(LoadProfile::H25, c.day));
    ASSERT_EQ(line.size(), c.quarters);
    double sum = 0;
    for (double value : line) sum += value;
    EXPECT_NEAR(sum, 10000.0 * static_cast<double>(c.quarters), 1e-6);
    // Both days are Sundays: the table's Feiertag column of the month.
    const std::vector<double>& table =
        QuarterHourTable(LoadProfile::H25, c.month, DayType::Holiday);
    const double scale = line[0] / table[0];
    if (c.quarters == 100) {
      // 02:00–02:45 in summer time, then again in winter time.
      for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(line[8 + k], table[8 + k] * scale, 1e-9);
        EXPECT_NEAR(line[12 + k], table[8 + k] * scale, 1e-9);
      }
      EXPECT_NEAR(line[16], table[12] * scale, 1e-9);  // 03:00
    } else {
      // After 01:45 comes 03:00: the table's 02:00–02:45 are left out.
      EXPECT_NEAR(line[7], table[7] * scale, 1e-9);
      EXPECT_NEAR(line[8], table[12] * scale, 1e-9);
      EXPECT_NEAR(line[91], table[95] * scale, 1e-9);
    }
  }
}

TEST_F(LastgangPictureTest, TheDayAxisEndsOnFiveRoundSteps) {
  struct Case {
    MicroKwh largest;
    MicroKwh top;
  };
  // 587,500 µkWh: 5 × 100,000 is short, 5 × 200,000 reaches; 2.35 kW as
  // 2,350,000: 5 × 500,000; exactly 500,000: 5 × 100,000.
  for (const Case& c : {Case{587500, 1000000}, Case{2350000, 2500000}, Case{500000, 500000},
                        Case{0, 5}, Case{6, 10}})
    EXPECT_EQ(DayAxisTop(c.largest), c.top) << c.largest;
}

TEST_F(LastgangPictureTest, TheDayCurveMovesByTheArrowKeys) {
  Open(LastgangPicture::Tagesverlauf, OctoberDays(), [&](CLastgangPictureDlg& dialog, User& user) {
    LastgangPictureWidget* picture = dialog.Picture();
    // It opens on the last day, with the focus for the arrow keys.
    EXPECT_EQ(picture->dayIndex(), 2);
    EXPECT_TRUE(picture->hasFocus());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Chart);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(),
              "Tagesverlauf (← und → wechseln den Tag):");
    // 30.10.: 96 × 0.001 = 0.096 kWh, the first of the equal ones the peak.
    EXPECT_EQ(Heard(picture), "30.10.2023: Summe: 0.096 kWh, Spitze: 0.00 kW um 00:00");
    QTest::keyClick(picture, Qt::Key_Left);
    EXPECT_EQ(picture->dayIndex(), 1);
    // 29.10.: 0.001 × (1 + … + 100) = 5.050 kWh, the peak 0.100 × 4 = 0.40 kW.
    EXPECT_EQ(Heard(picture), "29.10.2023: Summe: 5.050 kWh, Spitze: 0.40 kW um 23:45");

    platform::RecordingCanvas dc;
    picture->Draw(dc, QRect(0, 0, 2000, 1000));
    // 100 bars of 17.5 units from 150 on, each value's height against the
    // axis top: 0.100 kWh (and a line below 0.1) → 5 × 0.02 = 0.100 kWh.
    std::vector<Drawn> bars;
    for (const Drawn& d : RectanglesOf(dc))
      if (d.brush == kDayBarColor && d.rect.y2 == 880) bars.push_back(d);
    ASSERT_EQ(bars.size(), 100u);
    EXPECT_EQ(bars[1].rect.x1, 167);  // 150 + 17.5 cut
    EXPECT_EQ(bars[99].rect.x2, 1900);
    // 0.050 kWh of 0.100: 760 × 0.5 = 380 above 880.
    EXPECT_EQ(bars[49].rect.y1, 500);
    EXPECT_EQ(bars[99].rect.y1, 120);
    // The H25 line: one point per quarter-hour at the bar's middle, the
    // repeated hour's table values twice.
    const auto lines = LinesOf(dc, {4, kDayLineColor});
    ASSERT_FALSE(lines.empty());
    const auto& line = lines[0];
    ASSERT_EQ(line.size(), 100u);
    EXPECT_EQ(line[0].first, (150 + 167) / 2);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(line[8 + k].second, line[12 + k].second) << k;
    EXPECT_TRUE(HasText(dc, "H25, auf die Tagessumme umgerechnet"));
    EXPECT_TRUE(HasText(dc, "Viertelstunden in kWh"));
    // The hours every three, where each first shows: 03:00 after both 02:00.
    const auto texts = dc.CallsOf<rec::TextOut>();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const rec::TextOut& t) { return t.text == "03:00"; }),
              1);
    EXPECT_TRUE(HasText(dc, "03:00"));
    EXPECT_EQ(std::find_if(texts.begin(), texts.end(),
                           [](const rec::TextOut& t) { return t.text == "03:00"; })
                  ->x,
              150 + 16 * 1750 / 100 - 30);
    EXPECT_TRUE(HasText(dc, "0.100 kWh"));

    QTest::keyClick(picture, Qt::Key_Left);
    QTest::keyClick(picture, Qt::Key_Left);  // stays on the first day
    EXPECT_EQ(picture->dayIndex(), 0);
    EXPECT_EQ(Heard(picture),
              "28.10.2023: Summe: 0.048 kWh, Spitze: 0.00 kW um 00:00; 48 Viertelstunden fehlen");
    QTest::keyClick(picture, Qt::Key_Right);
    EXPECT_EQ(picture->dayIndex(), 1);

    // In kW the bars are the kWh × 4: the axis ends at 0.40 × … = 0.50 kW.
    user.Press(IDC_LG_PICTURE_KW);
    EXPECT_EQ(picture->unit(), DayUnit::Kw);
    dc.Clear();
    picture->Draw(dc, QRect(0, 0, 2000, 1000));
    EXPECT_TRUE(HasText(dc, "Viertelstunden in kW"));
    EXPECT_TRUE(HasText(dc, "0.50 kW"));
    EXPECT_EQ(user.AccessibleName(IDC_LG_PICTURE_KW), "Leistung in kW");
  });
}

TEST_F(LastgangPictureTest, SolarReadingsGiveTheP25Line) {
  Zaehlerbuch book;
  Reading feedIn;
  feedIn.day = DayOf(2023, 1, 1);
  feedIn.reg = Register::Einspeisung;
  feedIn.value = 1000;
  book.readings = {feedIn};
  ASSERT_TRUE(WriteZaehlerbuch(ZaehlerbuchPath(DataFolder::Primary), book));
  const LastgangPictureData data = LastgangPictureDataOf(OctoberDays(), DataFolder::Primary);
  EXPECT_EQ(data.profile, LoadProfile::P25);
  EXPECT_EQ(data.days.size(), 3u);
}

// Ten January nights: 00:00–05:00 at 0.030 kWh a quarter-hour, the 02:00
// hour lower: 70, 80, 84, 85, 85, 90, 95 and 100 Wh on 1..8 January; 9 and
// 10 January lack 01:00. Sorted, the middle two are 85 and 85: 85 W;
// 85 × 8.76 = 744.6 kWh × 0.35 (the HT price in force on 10.01.) = 260.61 €.
Lastgang JanuaryNights() {
  Lastgang lastgang;
  const MicroKwh low[] = {17500, 20000, 21000, 21250, 21250, 22500, 23750, 25000, 10000, 10000};
  for (int d = 0; d < 10; ++d) {
    const DayNumber day = DayOf(2024, 1, 1) + d;
    for (int q = 0; q < 96; ++q) {
      if (d >= 8 && q == 4) continue;
      lastgang.rows.push_back(Row(day, q, q >= 8 && q < 12 ? low[d] : 30000));
    }
  }
  return lastgang;
}

TEST_F(LastgangPictureTest, TheBaseLoadShowsItsNightsAndTheSentence) {
  TariffFile tariffs;
  TariffRow old;
  old.validFrom = DayOf(2023, 1, 1);
  old.price = 0.30;
  TariffRow now;
  now.validFrom = DayOf(2024, 1, 1);
  now.price = 0.35;
  now.priceNt = 0.25;
  tariffs.rows = {old, now};
  ASSERT_TRUE(WriteTariffFile(TariffFilePath(DataFolder::Primary), tariffs));

  // Opened as the "Lastgang..." dialog opens it.
  testsupport::ModalTestScope modal;
  bool driven = false;
  platform::PushModalDriver([&](QDialog& window) {
    driven = true;
    auto* picture = window.findChild<LastgangPictureWidget*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(window.windowTitle().toStdString(), "Grundlast");
    platform::RecordingCanvas dc;
    picture->Draw(dc, QRect(0, 0, 2000, 1000));
    EXPECT_TRUE(HasText(dc, "Grundlast: 85 W, im Jahr etwa 744.6 kWh oder 260.61 €"));
    // Eight bars over ten day columns of 175 units; the axis ends at 100 W
    // (5 × 20): 70 W stands 740 × 0.7 = 518 above 880.
    std::vector<Drawn> nights;
    for (const Drawn& d : RectanglesOf(dc))
      if (d.brush == kNightColor && d.rect.y2 == 880) nights.push_back(d);
    ASSERT_EQ(nights.size(), 8u);
    EXPECT_EQ(nights[0].rect, (rec::Rectangle{150, 362, 325, 880}));
    EXPECT_EQ(nights[7].rect, (rec::Rectangle{1375, 140, 1550, 880}));
    // The period's 85 W as a level: 880 − 740 × 0.85 = 251.
    const auto level = LinesOf(dc, {2, kBaseLevelColor});
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0], (std::vector<std::pair<int, int>>{{150, 251}, {1900, 251}}));
    EXPECT_EQ(Heard(picture),
              "Grundlast: 85 W, im Jahr etwa 744.6 kWh oder 260.61 €; 8 vollständige Nächte; "
              "01.2024: 85 W");
    for (auto* button : window.findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("Schließen") && button->isVisible())
        testsupport::Click(button);
  });
  ShowLastgangPicture(nullptr, LastgangPicture::Grundlast, JanuaryNights(), DataFolder::Primary);
  EXPECT_TRUE(driven);
}

TEST_F(LastgangPictureTest, FewNightsGiveNoFigure) {
  Lastgang lastgang = JanuaryNights();
  // Only 1..5 January stay: five nights.
  std::erase_if(lastgang.rows, [](const LastgangRow& row) {
    return GermanDay(row.interval.start) > DayOf(2024, 1, 5);
  });
  Open(LastgangPicture::Grundlast, lastgang, [&](CLastgangPictureDlg& dialog, User&) {
    EXPECT_EQ(Heard(dialog.Picture()),
              "Grundlast: zu wenige vollständige Nächte; 5 vollständige Nächte; 01.2024: zu "
              "wenige Nächte");
  });
}

TEST_F(LastgangPictureTest, ThePriceIsTheOneInForceOnTheLastDay) {
  TariffRow old;
  old.validFrom = DayOf(2023, 1, 1);
  old.price = 0.30;
  TariffRow two;
  two.validFrom = DayOf(2024, 6, 1);
  two.price = 0.35;
  two.priceNt = 0.25;
  struct Case {
    std::vector<TariffRow> rows;
    double settings;
    DayNumber last;
    std::optional<double> price;
  };
  const Case cases[] = {
      {{old, two}, 0.40, DayOf(2024, 5, 31), 0.30},
      {{old, two}, 0.40, DayOf(2024, 6, 1), 0.35},  // the HT price of two tariffs
      {{two}, 0.40, DayOf(2024, 5, 31), std::nullopt},
      {{}, 0.40, DayOf(2024, 5, 31), 0.40},  // no rows: the settings' price
      {{}, 0.0, DayOf(2024, 5, 31), std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BaseLoadPrice(c.rows, c.settings, c.last), c.price) << GermanDate(c.last);
}

TEST_F(LastgangPictureTest, DruckenPrintsThePictureOnOnePage) {
  struct Case {
    LastgangPicture kind;
    Lastgang lastgang;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {LastgangPicture::Jahresbild,
       OctoberDays(),
       {"Lastgang: Jahresbild", "Jahresbild 28.10.2023 bis 30.10.2023",
        "größte Viertelstunde: 0.100 kWh am 29.10.2023 um 23:45", "48 Viertelstunden fehlen",
        "0.100 kWh je Viertelstunde"}},
      {LastgangPicture::Tagesverlauf,
       OctoberDays(),
       {"Lastgang: Tagesverlauf 30.10.2023",
        "30.10.2023: Summe: 0.096 kWh, Spitze: 0.00 kW um 00:00", "Viertelstunden in kWh"}},
      // The nights of the base load test, without its Tarife.csv.
      {LastgangPicture::Grundlast,
       JanuaryNights(),
       {"Lastgang: Grundlast", "Grundlast: 85 W, im Jahr etwa 744.6 kWh", "8 vollständige Nächte",
        "01.2024: 85 W"}},
  };
  int number = 0;
  for (const Case& c : cases) {
    const QString pdf = QString::fromStdString(
        (m_home.root() / ("bild" + std::to_string(++number) + ".pdf")).string());
    platform::SetPrintDialogResponder([&](QPrinter& printer, platform::PrintDialogKind) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    Open(c.kind, c.lastgang,
         [&](CLastgangPictureDlg&, User& user) { user.Press(IDC_LG_PICTURE_PRINT); });
    EXPECT_EQ(testsupport::PdfPageCount(pdf), 1);
    const QString text = testsupport::PdfLines(pdf).join(u'\n');
    for (const char* expected : c.lines)
      EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                              << text.toStdString();
  }
}

// Nothing stored, or only feed-in: each picture opens and says so.
TEST_F(LastgangPictureTest, WithoutBezugEveryPictureSaysSo) {
  Lastgang feedIn;
  feedIn.rows.push_back(Row(DayOf(2024, 1, 1), 0, 1000));
  feedIn.rows.back().interval.reg = LoadRegister::Einspeisung;
  struct Case {
    LastgangPicture kind;
    const char* heard;
  };
  const Case cases[] = {
      {LastgangPicture::Tagesverlauf, "Tagesverlauf: keine Viertelstunden gespeichert"},
      {LastgangPicture::Jahresbild, "Jahresbild: keine Viertelstunden gespeichert"},
      {LastgangPicture::Grundlast, "Grundlast: keine Viertelstunden gespeichert"},
  };
  for (const Lastgang& lastgang : {Lastgang{}, feedIn}) {
    for (const Case& c : cases) {
      Open(c.kind, lastgang, [&](CLastgangPictureDlg& dialog, User&) {
        EXPECT_EQ(Heard(dialog.Picture()), c.heard);
        QTest::keyClick(dialog.Picture(), Qt::Key_Left);
        EXPECT_EQ(dialog.Picture()->dayIndex(), 0);
        platform::RecordingCanvas dc;
        dialog.Picture()->Draw(dc, QRect(0, 0, 2000, 1000));
        EXPECT_TRUE(HasText(dc, c.heard));
      });
    }
  }
}

}  // namespace
