// "Tagesverlauf..." of the dynamic tariff's dialog through its real widgets:
// the day of the dearest interval opened, its bars and price line as a
// recording canvas gets them, ← and → within the period, what a screen
// reader hears and the printed page, against hand computations; a day
// with a gap in its prices and a negative one drawn alone.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPrinter>
#include <QTest>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "billing/tariffs/tariff_file.h"
#include "loadcurve/lastgang_file.h"
#include "market/dialog/dynamic_day_report.h"
#include "market/dialog/dynamischer_tarif_dlg.h"
#include "market/exchange_price_file.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/printing.h"
#include "record/data_folders.h"
#include "record/safe_file.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"
#include "tests/support/qt_dialog_user.h"
#include "tests/support/qt_pdf_pages.h"
#include "tests/support/qt_temp_home.h"

namespace {

namespace fs = std::filesystem;
namespace rec = platform::rec;
using platform::IDOK;
using User = testsupport::DialogUser;

const std::string kTermsHead =
    "\xEF\xBB\xBF"
    "G\xC3\xBCltig ab;Gebiet;Aufschlag netto;Faktor;Mehrwertsteuer;Grundpreis pro Monat;"
    "Obergrenze;Untergrenze\r\n";

// 2024 with 0.1 kWh every quarter-hour of a Lastgang, the fixed tariff at
// 30 ct/kWh, and hourly exchange prices of 100 €/MWh but 300 €/MWh from
// 16:00 to 19:00 UTC on 05.03.2024 (17:00 to 20:00 MEZ) and from 01:00 to
// 02:00 UTC on 27.10.2024 (the second 02:00, MEZ). With A = 15 ct and 20 %
// VAT: p = (10 + 15) × 1.2 = 30 ct/kWh, or (30 + 15) × 1.2 = 54 ct/kWh.
// The dear hours cost 0.4 kWh × 54 = 21.6 ct each, every other 12 ct: the
// dearest interval is the earliest of them, 05.03.2024 17:00.
class DynamicDayTest : public testsupport::DialogTest<CDynamischerTarifDlg> {
 protected:
  DynamicDayTest() {
    resources::InstallDialogTemplates();
    SetDataFolderPaths(DataFolderPathsFromEnvironment());
    fs::create_directories(GetDataFolderPaths().primary);
    TariffFile tariffs;
    TariffRow row;
    row.validFrom = DayOf(2020, 1, 1);
    row.price = 0.30;
    tariffs.rows = {row};
    EXPECT_TRUE(WriteTariffFile(TariffFilePath(DataFolder::Primary), tariffs));
    const UtcMinutes begin = GermanDayBeginUtc(DayOf(2024, 1, 1));
    const UtcMinutes end = GermanDayEndUtc(DayOf(2024, 12, 31));
    Lastgang lastgang;
    for (UtcMinutes q = begin; q < end; q += 15)
      lastgang.rows.push_back(
          {{q, 15, LoadRegister::Bezug, 100000, LoadQuality::Gemessen}, "zaehler.csv"});
    EXPECT_TRUE(WriteLastgang(LastgangPath(DataFolder::Primary), lastgang));
    const UtcMinutes march = GermanDayBeginUtc(DayOf(2024, 3, 5)) + 17 * 60;     // 16:00 UTC
    const UtcMinutes october = GermanDayBeginUtc(DayOf(2024, 10, 27)) + 3 * 60;  // 01:00 UTC
    ExchangePriceFile prices;
    for (UtcMinutes h = begin; h < end; h += 60) {
      const bool dear = (h >= march && h < march + 3 * 60) || h == october;
      prices.prices.push_back({h, 60, PriceRegion::DeLu, dear ? 300.0 : 100.0});
    }
    EXPECT_TRUE(WriteExchangePriceFile(ExchangePriceFilePath(DataFolder::Primary), prices));
    EXPECT_TRUE(ReplaceFileContents(DynamicTariffFilePath(DataFolder::Primary),
                                    kTermsHead + "01.01.2024;DE-LU;15;0;20;;;\r\n"));
    m_dialog.m_openYear = 2024;
  }

  // Opens the day with the button, runs `look` on its window, closes it.
  void OpenDay(User& user, const std::function<void(CDynamicDayDlg&, User&)>& look) {
    bool opened = false;
    platform::PushModalDriver([&](QDialog&) {
      opened = true;
      User day(m_dialog.m_dlgDay);
      look(m_dialog.m_dlgDay, day);
      day.Press(IDOK);
    });
    user.Press(IDC_DYN_DAY);
    EXPECT_TRUE(opened);
  }

  static std::string Heard(DynamicDayChart* chart) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(chart);
    return face != nullptr ? face->text(QAccessible::Description).toStdString() : std::string();
  }

  // The price line's points: the MoveTo and LineTo calls drawn with its pen.
  static std::vector<QPoint> PriceLine(const platform::RecordingCanvas& canvas) {
    std::vector<QPoint> points;
    bool pricePen = false;
    for (const rec::Call& call : canvas.Calls()) {
      if (const auto* pen = std::get_if<rec::SelectPen>(&call))
        pricePen = pen->pen.color == kDynamicDayPriceColor;
      if (!pricePen) continue;
      if (const auto* move = std::get_if<rec::MoveTo>(&call)) points.push_back({move->x, move->y});
      if (const auto* line = std::get_if<rec::LineTo>(&call)) points.push_back({line->x, line->y});
    }
    // The legend's stroke closes the list.
    if (points.size() >= 2) points.resize(points.size() - 2);
    return points;
  }

  testsupport::QtTempHome m_home;
};

// 05.03.2024: 96 × 0.1 = 9.600 kWh; 84 × 0.1 × 30 = 252 ct and 12 × 0.1 ×
// 54 = 64.8 ct, 316.8 ct → 3.17 €.
const char kMarchDay[] =
    "05.03.2024: 9.600 kWh, dynamisch 3.17 \xE2\x82\xAC, teuerste Viertelstunde 17:00 mit "
    "54.00 ct/kWh";

TEST_F(DynamicDayTest, TheButtonOpensTheDayOfTheDearestIntervalAndTheArrowsMoveIt) {
  Run([&](User& user) {
    ASSERT_TRUE(m_dialog.m_result);
    OpenDay(user, [&](CDynamicDayDlg& dlg, User&) {
      DynamicDayChart* chart = dlg.Chart();
      ASSERT_NE(chart, nullptr);
      EXPECT_EQ(chart->day(), DayOf(2024, 3, 5));
      EXPECT_EQ(Heard(chart), kMarchDay);
      EXPECT_EQ(
          chart->accessibleName().toStdString(),
          "Verbrauch und dynamischer Preis (\xE2\x86\x90 und \xE2\x86\x92 wechseln den Tag):");
      // The day after: 30 ct throughout, 96 × 0.1 × 30 = 288 ct; its
      // dearest quarter-hour the first of equal ones.
      QTest::keyClick(chart, Qt::Key_Right);
      EXPECT_EQ(Heard(chart),
                "06.03.2024: 9.600 kWh, dynamisch 2.88 \xE2\x82\xAC, teuerste Viertelstunde "
                "00:00 mit 30.00 ct/kWh");
      QTest::keyClick(chart, Qt::Key_Left);
      QTest::keyClick(chart, Qt::Key_Left);
      EXPECT_EQ(chart->day(), DayOf(2024, 3, 4));
      // Neither arrow leaves the compared year.
      chart->SetDay(DayOf(2024, 12, 31));
      QTest::keyClick(chart, Qt::Key_Right);
      EXPECT_EQ(chart->day(), DayOf(2024, 12, 31));
      chart->SetDay(DayOf(2024, 1, 1));
      QTest::keyClick(chart, Qt::Key_Left);
      EXPECT_EQ(chart->day(), DayOf(2024, 1, 1));
    });
    user.Press(IDOK);
  });
  EXPECT_TRUE(m_boxes.texts().empty());
}

TEST_F(DynamicDayTest, TheBarsAndThePriceLineAreDrawnAsComputedByHand) {
  // The kWh scale: five steps of 0.02 kWh reach 0.1 kWh, so every bar
  // spans the frame's 120 to 880. Bar q of 96 from 150 + q × 1750 / 96:
  // the first 150–168, the last 1881–1900.
  // The price scale: five steps of 20 ct reach 54 ct, so 100 ct at the
  // top: 30 ct at 880 − 30 × 760 / 100 = 652, 54 ct at 880 − 410.4 = 470.
  // Through the middle of each bar: the first at 159; quarter-hour 67
  // (16:45) at (1371 + 1389) / 2 = 1380, 68 (17:00) at 1398, 79 (19:45) at
  // (1590 + 1608) / 2 = 1599, 80 (20:00) at 1617.
  Run([&](User& user) {
    OpenDay(user, [&](CDynamicDayDlg& dlg, User&) {
      platform::RecordingCanvas canvas;
      dlg.Chart()->Draw(canvas);
      const auto boxes = canvas.CallsOf<rec::Rectangle>();
      ASSERT_EQ(boxes.size(), 1u + 96 + 1);
      EXPECT_EQ(boxes[0], (rec::Rectangle{150, 120, 1900, 880}));
      EXPECT_EQ(boxes[1], (rec::Rectangle{150, 120, 168, 880}));
      EXPECT_EQ(boxes[96], (rec::Rectangle{1881, 120, 1900, 880}));
      const std::vector<QPoint> line = PriceLine(canvas);
      ASSERT_EQ(line.size(), 96u);
      EXPECT_EQ(line[0], QPoint(159, 652));
      EXPECT_EQ(line[67], QPoint(1380, 652));
      EXPECT_EQ(line[68], QPoint(1398, 470));
      EXPECT_EQ(line[79], QPoint(1599, 470));
      EXPECT_EQ(line[80], QPoint(1617, 652));
      int dear = 0;
      for (const QPoint& point : line) dear += point.y() == 470;
      EXPECT_EQ(dear, 12);
      std::vector<std::string> texts;
      for (const rec::TextOut& text : canvas.CallsOf<rec::TextOut>()) texts.push_back(text.text);
      EXPECT_EQ(texts[0], std::string("Tagesverlauf ") + kMarchDay);
      for (const char* label : {"0.100 kWh", "0.020 kWh", "100 ct", "20 ct", "0 ct"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
    });
    user.Press(IDOK);
  });
}

TEST_F(DynamicDayTest, TheOctoberNightIsPricedByItsUtcHours) {
  // 27.10.2024 has 100 quarter-hours; its fourth hour, 01:00 UTC, is the
  // second 02:00 (MEZ): quarter-hours 12 to 15 at 54 ct, bars of 1750 / 100
  // = 17.5 units, quarter-hour 12 from 360 to 377, its middle 368.
  // 100 × 0.1 = 10.000 kWh; 96 × 0.1 × 30 + 4 × 0.1 × 54 = 309.6 ct →
  // 3.10 €.
  Run([&](User& user) {
    OpenDay(user, [&](CDynamicDayDlg& dlg, User&) {
      DynamicDayChart* chart = dlg.Chart();
      chart->SetDay(DayOf(2024, 10, 27));
      EXPECT_EQ(Heard(chart),
                "27.10.2024: 10.000 kWh, dynamisch 3.10 \xE2\x82\xAC, teuerste Viertelstunde "
                "02:00 MEZ mit 54.00 ct/kWh");
      platform::RecordingCanvas canvas;
      chart->Draw(canvas);
      EXPECT_EQ(canvas.CallsOf<rec::Rectangle>().size(), 1u + 100 + 1);
      const std::vector<QPoint> line = PriceLine(canvas);
      ASSERT_EQ(line.size(), 100u);
      EXPECT_EQ(line[11].y(), 652);
      EXPECT_EQ(line[12], QPoint(368, 470));
      EXPECT_EQ(line[15].y(), 470);
      EXPECT_EQ(line[16].y(), 652);
    });
    user.Press(IDOK);
  });
}

TEST_F(DynamicDayTest, DruckenPrintsTheDayOnOnePage) {
  const QString pdf = QString::fromStdString((m_home.root() / "tag.pdf").string());
  platform::SetPrintDialogResponder([&](QPrinter& printer, platform::PrintDialogKind) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  Run([&](User& user) {
    OpenDay(user, [&](CDynamicDayDlg& dlg, User& day) {
      EXPECT_EQ(day.AccessibleName(IDC_DYN_DAY_PRINT), "Drucken");
      // The page's lines in 0.1 mm down from the top, before the chart maps
      // its own.
      platform::RecordingCanvas page;
      DrawDynamicDayReport(page, QSize(4960, 7016), dlg.Chart()->Shown(), std::tm{});
      std::vector<rec::TextOut> texts;
      for (const rec::Call& call : page.Calls()) {
        if (std::holds_alternative<rec::SetIsotropicMapping>(call)) break;
        if (const auto* text = std::get_if<rec::TextOut>(&call)) texts.push_back(*text);
      }
      ASSERT_EQ(texts.size(), 4u);
      EXPECT_EQ(texts[0].text, "Dynamischer Tarif: Tagesverlauf 05.03.2024");
      EXPECT_EQ(texts[2].text, "05.03.2024: 9.600 kWh, dynamisch 3.17 \xE2\x82\xAC");
      EXPECT_EQ(texts[3].text, "teuerste Viertelstunde 17:00 mit 54.00 ct/kWh");
      for (const rec::TextOut& text : texts) EXPECT_GT(text.y, -2970 + 100) << text.text;
      day.Press(IDC_DYN_DAY_PRINT);
    });
    user.Press(IDOK);
  });
  platform::SetPrintDialogResponder({});
  EXPECT_EQ(testsupport::PdfPageCount(pdf), 1);
  const QString text = testsupport::PdfLines(pdf).join(u'\n');
  for (const char* expected :
       {"Dynamischer Tarif: Tagesverlauf 05.03.2024", "dynamisch 3.17 \xE2\x82\xAC"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                            << text.toStdString();
}

TEST_F(DynamicDayTest, WithoutAComparisonNoDayOpens) {
  ASSERT_TRUE(ReplaceFileContents(DynamicTariffFilePath(DataFolder::Primary), kTermsHead));
  Run([&](User& user) {
    EXPECT_EQ(user.AccessibleName(IDC_DYN_DAY), "Tagesverlauf...");
    // Modal windows need a driver here: one that opened would fail the test.
    user.Press(IDC_DYN_DAY);
    EXPECT_EQ(m_dialog.m_dlgDay.Chart(), nullptr);
    ASSERT_EQ(m_boxes.texts().size(), 1u);
    EXPECT_EQ(m_boxes.texts()[0].rfind("Es ist kein dynamischer Tarif eingetragen", 0), 0u)
        << m_boxes.texts()[0];
    user.Press(IDOK);
  });
}

// A day of the series alone, with p = s / 10 (no adders, no VAT): 0.2 kWh
// every quarter-hour of 04.06.2024 (MESZ, from 22:00 UTC), its first hour
// at −50 €/MWh = −5 ct/kWh, its second without a price, the rest at
// 10 ct/kWh. Cost: 4 × 0.2 × −5 + 88 × 0.2 × 10 = −4 + 176 = 172 ct; the
// hour without a price costs nothing and breaks the line. The price scale
// reaches from −5 ct (one step of 1 ct, five of them) to 10 ct (2 ct
// steps): 10 ct at the frame's top 120, −5 ct at its bottom 880.
TEST(DynamicDay, AnHourWithoutAPriceBreaksTheLineAndANegativePriceLowersTheScale) {
  const DayNumber day = DayOf(2024, 6, 4);
  ComparisonInput input;
  input.from = input.to = day;
  DynamicTariffRow terms;
  terms.validFrom = DayOf(2024, 1, 1);
  terms.vatPercent = 0;
  input.terms = {terms};
  const UtcMinutes begin = GermanDayBeginUtc(day);
  for (UtcMinutes q = begin; q < GermanDayEndUtc(day); q += 15) {
    input.consumption.push_back({q, 0.2, ConsumptionBasis::Lastgang});
    if ((q - begin) % 60 == 0 && q != begin + 60)
      input.prices.push_back({q, 60, PriceRegion::DeLu, q == begin ? -50.0 : 100.0});
  }
  const DynamicDay shown = DynamicDayOf(input, day);
  ASSERT_EQ(shown.quarters.size(), 96u);
  EXPECT_EQ(shown.quarters[4].priceCents, std::nullopt);
  EXPECT_EQ(DynamicDayCents(shown), 172);
  EXPECT_EQ(DynamicDaySummary(shown),
            "04.06.2024: 19.200 kWh, dynamisch 1.72 \xE2\x82\xAC, teuerste Viertelstunde 02:00 "
            "mit 10.00 ct/kWh");
  const PriceScale scale = PriceScaleOf(shown);
  EXPECT_EQ(scale.low, -5);
  EXPECT_EQ(scale.top, 10);

  platform::RecordingCanvas canvas;
  DrawDynamicDay(canvas, shown, QRect(0, 0, 2000, 1000));
  std::vector<rec::Call> line;
  bool pricePen = false;
  for (const rec::Call& call : canvas.Calls()) {
    if (const auto* pen = std::get_if<rec::SelectPen>(&call))
      pricePen = pen->pen.color == kDynamicDayPriceColor;
    if (pricePen &&
        (std::holds_alternative<rec::MoveTo>(call) || std::holds_alternative<rec::LineTo>(call)))
      line.push_back(call);
  }
  // Quarter-hours 0–3 and 8–95, then the legend's stroke.
  ASSERT_EQ(line.size(), 4u + 88 + 2);
  EXPECT_EQ(std::get<rec::MoveTo>(line[0]).y, 880);
  EXPECT_EQ(std::get<rec::LineTo>(line[3]).y, 880);
  EXPECT_EQ(std::get<rec::MoveTo>(line[4]).y, 120) << "a new start after the gap";
  EXPECT_EQ(std::get<rec::LineTo>(line[5]).y, 120);

  // Without any price: the kWh alone, no line.
  input.prices.clear();
  EXPECT_EQ(DynamicDaySummary(DynamicDayOf(input, day)),
            "04.06.2024: 19.200 kWh, keine B\xC3\xB6rsenpreise");
}

}  // namespace
