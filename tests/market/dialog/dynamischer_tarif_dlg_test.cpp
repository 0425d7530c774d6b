// The dynamic tariff's dialog through its real widgets: the terms typed,
// refused with nothing stored or kept in DynamischerTarif.csv; the adders
// summed from their parts; a download imported into Boersenpreise.csv;
// the year line, the month lines and the chart of a year's Lastgang
// against hand computations.
#include "market/dialog/dynamischer_tarif_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QPrinter>
#include <QTableView>
#include <ctime>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "billing/period/period_settings_file.h"
#include "billing/tariffs/tariff_file.h"
#include "loadcurve/lastgang_file.h"
#include "market/comparison_texts.h"
#include "market/dialog/tariff_chart.h"
#include "market/dialog/tariff_report.h"
#include "market/exchange_price_file.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/printing.h"
#include "platform/frame/file_dialog.h"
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
const std::string kPricesHead =
    "\xEF\xBB\xBF"
    "Beginn;Zeit;Minuten;Gebiet;Euro pro MWh\r\n";

std::string Fixture(const char* name) {
  return std::string(WATTIMO_MARKET_FIXTURES) + "/" + name;
}

// The fixed tariff of every test: 30 ct/kWh from 2020 on, no base fee.
class DynamicTariffDialogTest : public testsupport::DialogTest<CDynamischerTarifDlg> {
 protected:
  DynamicTariffDialogTest() {
    resources::InstallDialogTemplates();
    SetDataFolderPaths(DataFolderPathsFromEnvironment());
    fs::create_directories(GetDataFolderPaths().primary);
    TariffFile tariffs;
    TariffRow row;
    row.validFrom = DayOf(2020, 1, 1);
    row.price = 0.30;
    tariffs.rows = {row};
    EXPECT_TRUE(WriteTariffFile(TariffFilePath(DataFolder::Primary), tariffs));
  }
  ~DynamicTariffDialogTest() override { platform::SetFileDialogResponder({}); }

  static fs::path Terms() { return DynamicTariffFilePath(DataFolder::Primary); }
  static fs::path Prices() { return ExchangePriceFilePath(DataFolder::Primary); }
  std::vector<std::string> Told() const { return m_boxes.texts(); }
  static std::vector<std::string> Lines(User& user) {
    std::vector<std::string> lines;
    auto* view = qobject_cast<QTableView*>(user.Item(IDC_DYN_LINES));
    for (int r = 0; r < view->model()->rowCount(); ++r)
      lines.push_back(view->model()->index(r, 0).data().toString().toStdString());
    return lines;
  }

  testsupport::QtTempHome m_home;
};

TEST_F(DynamicTariffDialogTest, TermsAreCheckedAndOnlyWholeRowsAreStored) {
  struct Case {
    const char* adders;
    const char* vat;
    const char* cap;
    const char* floor;
    const char* told;
  };
  const Case refused[] = {
      {"", "19", "", "", "Aufschlag netto"},
      {"15", "120", "", "", "Mehrwertsteuer"},
      {"15", "19", "10", "20", "Obergrenze"},
  };
  Run([&](User& user) {
    user.Type(IDC_DYN_VALID_FROM, "01.01.2024");
    for (const Case& c : refused) {
      SCOPED_TRACE(c.told);
      user.Type(IDC_DYN_ADDERS, c.adders);
      user.Type(IDC_DYN_VAT, c.vat);
      user.Type(IDC_DYN_CAP, c.cap);
      user.Type(IDC_DYN_FLOOR, c.floor);
      const std::size_t before = m_boxes.requests().size();
      user.Press(IDC_DYN_ADD);
      ASSERT_EQ(m_boxes.requests().size(), before + 1);
      EXPECT_NE(m_boxes.texts().back().find(c.told), std::string::npos) << m_boxes.texts().back();
      EXPECT_FALSE(fs::exists(Terms())) << "nothing stored";
    }
    // A whole row: 15 ct net, 20 % VAT, a cap of 40 ct, an Austrian one
    // from July on.
    user.Type(IDC_DYN_ADDERS, "15");
    user.Type(IDC_DYN_VAT, "20");
    user.Type(IDC_DYN_CAP, "40");
    user.Type(IDC_DYN_FLOOR, "");
    user.Press(IDC_DYN_ADD);
    EXPECT_EQ(user.Shown(IDC_DYN_REGION_NOTE), "");
    user.Type(IDC_DYN_VALID_FROM, "01.07.2024");
    user.Type(IDC_DYN_REGION, "AT");
    user.Type(IDC_DYN_CAP, "");
    user.Type(IDC_DYN_BASE_FEE, "4,5");
    user.Press(IDC_DYN_ADD);
    EXPECT_EQ(user.Shown(IDC_DYN_REGION_NOTE),
              "Gebiet AT: Tarife.csv muss dann nur den Energiepreis enthalten, weil das Netz in "
              "\xC3\x96sterreich getrennt abgerechnet wird.");
    user.Press(IDOK);
  });
  EXPECT_EQ(ReadWholeFile(Terms()), kTermsHead +
                                        "01.01.2024;DE-LU;15,00;0,00;20,00;;40,00;\r\n"
                                        "01.07.2024;AT;15,00;0,00;20,00;4,50;;\r\n");
  // Opened again: the rows listed; one brought into the fields and deleted
  // after the question.
  Run([&](User& user) {
    ASSERT_EQ(m_dialog.m_terms.rows.size(), 2u);
    m_dialog.m_listTerms.SelectItem(1);
    user.Press(IDC_DYN_EDIT);
    EXPECT_EQ(user.Shown(IDC_DYN_VALID_FROM), "01.07.2024");
    EXPECT_EQ(user.Shown(IDC_DYN_REGION), "AT");
    m_boxes.QueueAnswer(platform::IDYES);
    user.Press(IDC_DYN_DELETE);
    user.Press(IDOK);
  });
  EXPECT_EQ(ReadWholeFile(Terms()), kTermsHead + "01.01.2024;DE-LU;15,00;0,00;20,00;;40,00;\r\n");
}

TEST_F(DynamicTariffDialogTest, TheAddersAreSummedFromTheirParts) {
  // 2027 is after the latest figures: those of 2026. Supplier 10 + grid 9 +
  // Stromsteuer 2.05 + KWKG 0.446 + Offshore 0.941 + Netznutzung 1.559 +
  // Konzessionsabgabe up to 25,000 inhabitants 1.32 = 25.316 ct/kWh net.
  Run([&](User& user) {
    user.Type(IDC_DYN_VALID_FROM, "01.01.2027");
    bool opened = false;
    platform::PushModalDriver([&](QDialog&) {
      opened = true;
      User adders(m_dialog.m_dlgAdders);
      EXPECT_EQ(adders.Shown(IDC_ADD_YEAR), "2027");
      adders.Type(IDC_ADD_MARKUP, "10");
      adders.Type(IDC_ADD_GRID, "9");
      adders.Press(IDC_ADD_CALCULATE);
      EXPECT_EQ(adders.Shown(IDC_ADD_NOTE), "Werte von 2026");
      auto* view = qobject_cast<QTableView*>(adders.Item(IDC_ADD_PARTS));
      ASSERT_EQ(view->model()->rowCount(), 8);
      EXPECT_EQ(view->model()->index(7, 1).data().toString().toStdString(), "25,3160");
      adders.Press(IDOK);
    });
    user.Press(IDC_DYN_ADDER_PARTS);
    EXPECT_TRUE(opened);
    EXPECT_EQ(user.Shown(IDC_DYN_ADDERS), "25.316");
    user.Press(IDOK);
  });
  EXPECT_TRUE(Told().empty());
  EXPECT_FALSE(fs::exists(Terms())) << "the sum only goes into the field";
}

TEST_F(DynamicTariffDialogTest, ADownloadIsImportedIntoBoersenpreiseOnce) {
  std::string answer;
  platform::SetFileDialogResponder(
      [&](const platform::FileDialogRequest&) { return QString::fromStdString(answer); });
  // The hourly download of 31.03.2024 (the March row with its wrong end read
  // by its start); then the quarter-hour download of the same hours, which
  // gives the same prices and so changes no byte.
  const std::string stored = kPricesHead +
                             "31.03.2024 00:00;MEZ;60;DE-LU;10,50\r\n"
                             "31.03.2024 01:00;MEZ;60;DE-LU;8,25\r\n"
                             "31.03.2024 03:00;MESZ;60;DE-LU;5,00\r\n"
                             "31.03.2024 04:00;MESZ;60;DE-LU;-0,75\r\n";
  Run([&](User& user) {
    answer = Fixture("grosshandel-stunden-maerz-2024.csv");
    user.Press(IDC_DYN_IMPORT);
    EXPECT_EQ(ReadWholeFile(Prices()), stored);
    EXPECT_EQ(user.Shown(IDC_DYN_PRICES),
              "B\xC3\xB6rsenpreise: Deutschland/Luxemburg 31.03.2024 - 31.03.2024");
    answer = Fixture("grosshandel-viertelstunden-maerz-2024.csv");
    user.Press(IDC_DYN_IMPORT);
    EXPECT_EQ(ReadWholeFile(Prices()), stored);
    // A file that is no price download says what it is; nothing changes.
    answer = Fixture("../../loadcurve/fixtures/does-not-exist.csv");
    user.Press(IDC_DYN_IMPORT);
    user.Press(IDOK);
  });
  const std::vector<std::string> told = Told();
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0].rfind("4 Preise f\xC3\xBC"
                          "r Deutschland/Luxemburg gelesen, 4 davon neu oder ge\xC3\xA4ndert.",
                          0),
            0u)
      << told[0];
  EXPECT_EQ(told[1].rfind("4 Preise f\xC3\xBC"
                          "r Deutschland/Luxemburg gelesen, 0 davon neu oder ge\xC3\xA4ndert.",
                          0),
            0u)
      << told[1];
  EXPECT_EQ(told[2].rfind("Die Datei l\xC3\xA4sst sich nicht lesen", 0), 0u) << told[2];
  EXPECT_EQ(ReadWholeFile(Prices()), stored);
}

// A year of a Lastgang, 0.1 kWh every quarter-hour of 2024, priced hourly at
// 200 €/MWh in January and 100 €/MWh after, with A = 15 ct and 20 % VAT:
// p = (20 + 15) × 1.2 = 42 ct in January, (10 + 15) × 1.2 = 30 ct after,
// which is the fixed Arbeitspreis.
//   kWh: 31-day months 297.6, 30-day 288.0, February 278.4, March (a day
//   of 92 quarters) 297.2, October (100) 298.0; the year 35136 × 0.1 =
//   3513.6.
//   January: dynamic 297.6 × 42 = 12499.2 → 124.99 €, fixed × 30 = 89.28 €.
//   Every other month both kWh × 30: February 8352 ct.
//   Year: fixed 3513.6 × 30 = 1054.08 €; dynamic 1054.08 − 89.28 + 124.99 =
//   1089.79 €; difference 35.71 € = 3.39 % of the fixed cost.
//   Exchange price: (2976 × 200 + 32160 × 100) / 35136 = 108.47 €/MWh =
//   10.85 ct/kWh, plain and weighted alike under a constant load.
class DynamicTariffYearTest : public DynamicTariffDialogTest {
 protected:
  DynamicTariffYearTest() {
    Lastgang lastgang;
    for (UtcMinutes q = GermanDayBeginUtc(DayOf(2024, 1, 1));
         q < GermanDayEndUtc(DayOf(2024, 12, 31)); q += 15)
      lastgang.rows.push_back(
          {{q, 15, LoadRegister::Bezug, 100000, LoadQuality::Gemessen}, "zaehler.csv"});
    EXPECT_TRUE(WriteLastgang(LastgangPath(DataFolder::Primary), lastgang));
    ExchangePriceFile prices;
    const UtcMinutes february = GermanDayBeginUtc(DayOf(2024, 2, 1));
    for (UtcMinutes h = GermanDayBeginUtc(DayOf(2024, 1, 1));
         h < GermanDayEndUtc(DayOf(2024, 12, 31)); h += 60)
      prices.prices.push_back({h, 60, PriceRegion::DeLu, h < february ? 200.0 : 100.0});
    EXPECT_TRUE(WriteExchangePriceFile(Prices(), prices));
    EXPECT_TRUE(ReplaceFileContents(Terms(), kTermsHead + "01.01.2024;DE-LU;15;0;20;;;\r\n"));
    m_dialog.m_openYear = 2024;
  }
};

TEST_F(DynamicTariffYearTest, TheYearLineAndTheMonthsAddUpAsComputedByHand) {
  Run([&](User& user) {
    const std::string year =
        "Jahr 2024: 3513.60 kWh, B\xC3\xB6rsenpreis 10.85 ct/kWh, gewichtet 10.85 ct/kWh, "
        "dynamisch 1089.79 \xE2\x82\xAC, fest 1054.08 \xE2\x82\xAC, Unterschied 35.71 "
        "\xE2\x82\xAC (3.4 %)";
    EXPECT_EQ(user.Shown(IDC_DYN_YEAR_LINE), year + "\nGrundlage: Lastgang");
    const std::vector<std::string> lines = Lines(user);
    ASSERT_EQ(lines.size(), 1u + 12 + 2 + 1 + 10);
    EXPECT_EQ(lines[0],
              "B\xC3\xB6rsenpreise: Deutschland/Luxemburg, 8784 Stunden, 01.01.2024 - "
              "31.12.2024");
    EXPECT_EQ(lines[1],
              "01.2024: 297.60 kWh, B\xC3\xB6rsenpreis 20.00 ct/kWh, gewichtet 20.00 "
              "ct/kWh, dynamisch 124.99 \xE2\x82\xAC, fest 89.28 \xE2\x82\xAC");
    EXPECT_EQ(lines[2],
              "02.2024: 278.40 kWh, B\xC3\xB6rsenpreis 10.00 ct/kWh, gewichtet 10.00 "
              "ct/kWh, dynamisch 83.52 \xE2\x82\xAC, fest 83.52 \xE2\x82\xAC");
    EXPECT_EQ(lines[3].substr(0, 17), "03.2024: 297.20 k");
    EXPECT_EQ(lines[10].substr(0, 17), "10.2024: 298.00 k");
    EXPECT_EQ(lines[13], year);
    EXPECT_EQ(lines[14], "Grundlage: Lastgang");
    // The dearest hours: January's, 0.4 kWh × 42 ct = 16.8 ct each, the
    // earliest first.
    EXPECT_EQ(lines[16].substr(0, 16), "01.01.2024 00:00");
    // The screen reader hears the year line first.
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(m_dialog.Chart());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->text(QAccessible::Description).section(QLatin1Char('\n'), 0, 0).toStdString(),
              year);
    user.Press(IDOK);
  });
  EXPECT_TRUE(Told().empty());
}

TEST_F(DynamicTariffYearTest, TheChartDrawsTheMonthsBarsAndTheWeightedPrice) {
  // The scale's top is January's dynamic 12499 ct; a slot of 960 / 12 = 80
  // units holds two bars of 32 from 8 units in. January fixed: 8928 / 12499
  // × 600 = 428.6 → 429 units high; February both 8352 / 12499 × 600 =
  // 400.9 → 401. The price line: January's 20 ct at the top (y 80),
  // February's 10 ct half way (y 380).
  Run([&](User& user) {
    platform::RecordingCanvas canvas;
    m_dialog.Chart()->Draw(canvas);
    const auto boxes = canvas.CallsOf<rec::Rectangle>();
    ASSERT_EQ(boxes.size(), 1u + 2 * 12);
    EXPECT_EQ(boxes[0], (rec::Rectangle{120, 80, 1080, 680}));
    EXPECT_EQ(boxes[1], (rec::Rectangle{128, 80, 160, 680}));
    EXPECT_EQ(boxes[2], (rec::Rectangle{160, 251, 192, 680}));
    EXPECT_EQ(boxes[3], (rec::Rectangle{208, 279, 240, 680}));
    EXPECT_EQ(boxes[4], (rec::Rectangle{240, 279, 272, 680}));
    const auto moves = canvas.CallsOf<rec::MoveTo>();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], (rec::MoveTo{160, 80}));
    const auto lines = canvas.CallsOf<rec::LineTo>();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], (rec::LineTo{240, 380}));
    user.Press(IDOK);
  });
}

TEST_F(DynamicTariffYearTest, ThePageHoldsTheLinesTheChartAndTheDearestHours) {
  Run([&](User& user) {
    ASSERT_TRUE(m_dialog.m_result);
    platform::RecordingCanvas page;  // A4
    DrawTariffReport(page, QSize(4960, 7016), *m_dialog.m_result, PriceRegion::DeLu, std::tm{});
    // The texts in 0.1 mm down from the top, before the chart maps its own.
    std::vector<rec::TextOut> texts;
    for (const rec::Call& call : page.Calls()) {
      if (std::holds_alternative<rec::SetIsotropicMapping>(call)) break;
      if (const auto* text = std::get_if<rec::TextOut>(&call)) texts.push_back(*text);
    }
    ASSERT_EQ(texts.size(), 2u + 15 + 1 + 10);
    EXPECT_EQ(texts[0].text, "Dynamischer Tarif: Jahr 2024");
    EXPECT_EQ(texts[2 + 13].text, YearLine(*m_dialog.m_result));
    EXPECT_EQ(texts[2 + 14].text, "Grundlage: Lastgang");
    EXPECT_EQ(texts[2 + 15].text, "Die teuersten Zeiten:");
    for (const rec::TextOut& text : texts) {
      EXPECT_LT(text.y, 0) << text.text;
      EXPECT_GT(text.y, -2970 + 100) << text.text << ": on the page";
    }
    EXPECT_EQ(page.CallsOf<rec::Rectangle>().size(), 1u + 2 * 12) << "the chart as in the dialog";
    user.Press(IDOK);
  });
}

TEST_F(DynamicTariffYearTest, TheBillingPeriodIsComparedByItsDays) {
  // 01.02.–31.03.2024: February 278.4 + March 297.2 = 575.6 kWh at 30 ct on
  // both sides, 17268 ct each.
  BillPeriodSettings settings;
  settings.from = DayOf(2024, 2, 1);
  settings.to = DayOf(2024, 3, 31);
  ASSERT_TRUE(WriteBillPeriodSettings(settings));
  Run([&](User& user) {
    user.Type(IDC_DYN_YEAR, "20x4");
    user.Press(IDC_DYN_COMPARE);
    EXPECT_FALSE(m_dialog.m_result) << "a year that is none computes nothing";
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_EQ(Told()[0],
              "Jahr: \xE2\x80\x9E"
              "20x4\xE2\x80\x9C ist kein Jahr von 2015 bis 2100.");
    testsupport::ChooseFromList(qobject_cast<QComboBox*>(user.Item(IDC_DYN_PERIOD)), 1);
    user.Press(IDC_DYN_COMPARE);
    ASSERT_TRUE(m_dialog.m_result);
    EXPECT_EQ(user.Shown(IDC_DYN_YEAR_LINE),
              "01.02.2024 - 31.03.2024: 575.60 kWh, B\xC3\xB6rsenpreis 10.00 ct/kWh, gewichtet "
              "10.00 ct/kWh, dynamisch 172.68 \xE2\x82\xAC, fest 172.68 \xE2\x82\xAC, Unterschied "
              "0.00 \xE2\x82\xAC (0.0 %)\nGrundlage: Lastgang");
    EXPECT_EQ(Lines(user).size(), 1u + 2 + 2 + 1 + 10);
    user.Press(IDOK);
  });
}

TEST_F(DynamicTariffYearTest, DruckenPrintsOnePageAndEveryControlIsNamed) {
  const QString pdf = QString::fromStdString((m_home.root() / "tarif.pdf").string());
  platform::SetPrintDialogResponder([&](QPrinter& printer, platform::PrintDialogKind) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  Run([&](User& user) {
    const std::pair<int, const char*> names[] = {
        {IDC_DYN_VALID_FROM, "G\xC3\xBCltig ab:"},
        {IDC_DYN_REGION, "Gebiet:"},
        {IDC_DYN_ADDERS, "Aufschlag netto (ct/kWh):"},
        {IDC_DYN_FACTOR, "Faktor:"},
        {IDC_DYN_VAT, "Mehrwertsteuer (%):"},
        {IDC_DYN_BASE_FEE, "Grundpreis pro Monat (\xE2\x82\xAC):"},
        {IDC_DYN_CAP, "Obergrenze (ct/kWh):"},
        {IDC_DYN_FLOOR, "Untergrenze (ct/kWh):"},
        {IDC_DYN_PERIOD, "Zeitraum:"},
        {IDC_DYN_YEAR, "Jahr:"},
        {IDC_DYN_IMPORT, "B\xC3\xB6rsenpreise importieren..."},
        {IDC_DYN_ADDER_PARTS, "Aufschlag berechnen..."},
    };
    // A combo box's accessible name is its text; its label names the box.
    for (const auto& [id, name] : names) {
      const bool combo = qobject_cast<QComboBox*>(user.Item(id)) != nullptr;
      EXPECT_EQ(combo ? user.Item(id)->accessibleName().toStdString() : user.AccessibleName(id),
                name)
          << id;
    }
    EXPECT_EQ(m_dialog.Chart()->accessibleName().toStdString(), "Monate:");
    user.Press(IDC_DYN_PRINT);
    user.Press(IDOK);
  });
  platform::SetPrintDialogResponder({});
  EXPECT_EQ(testsupport::PdfPageCount(pdf), 1);
  const QString text = testsupport::PdfLines(pdf).join(u'\n');
  for (const char* expected : {"Dynamischer Tarif: Jahr 2024", "Grundlage: Lastgang",
                               "dynamisch 1089.79 \xE2\x82\xAC, fest 1054.08 \xE2\x82\xAC"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                            << text.toStdString();
}

TEST_F(DynamicTariffYearTest, MissingPricesComputeNothing) {
  // Without December's prices the first quarter-hour without one is named.
  ExchangePriceFile prices = ReadExchangePriceFile(Prices()).file;
  const UtcMinutes december = GermanDayBeginUtc(DayOf(2024, 12, 1));
  std::erase_if(prices.prices, [&](const ExchangePrice& p) { return p.start >= december; });
  ASSERT_TRUE(WriteExchangePriceFile(Prices(), prices));
  Run([&](User& user) {
    EXPECT_FALSE(m_dialog.m_result);
    EXPECT_EQ(user.Shown(IDC_DYN_YEAR_LINE)
                  .rfind("F\xC3\xBCr die Viertelstunde ab 01.12.2024 00:00 MEZ fehlt der "
                         "B\xC3\xB6rsenpreis",
                         0),
              0u)
        << user.Shown(IDC_DYN_YEAR_LINE);
    EXPECT_TRUE(Lines(user).empty());
    user.Press(IDOK);
  });
}

}  // namespace
