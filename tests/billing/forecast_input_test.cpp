// What the forecast accepts: the settings texts read strictly, the year, the
// tariff and the year files beside the open one, each bad input stopped with
// its message; the forecast's texts; and the one request that the dialog and
// the chart both compute from.
#include "billing/forecast/forecast_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "billing/forecast/forecast_request.h"
#include "billing/forecast/forecast_texts.h"
#include "record/kwh_archive.h"
#include "record/pelmo1_doc.h"
#include "record/safe_file.h"
#include "tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

// Texts that CheckBillingTexts accepts. In order they are advance, advance count, first month,
// price-change month, new price and new base fee, and each failing case below changes exactly one
// of them.
BillingTexts GoodTexts() {
  return {"85", "12", "Januar", "keine", "", ""};
}

// Whitespace-only counts as empty, and "1e308" and "nan" are refused as not numbers. The new price
// allows four decimals and the base fee two. A new price is read even when the change month is
// "keine", and a change month with only a base fee asks for the price.
TEST(CheckBillingTexts, EveryBadInputHasItsMessage) {
  const struct {
    const char* what;
    BillingTexts texts;
    const char* message;
  } cases[] = {
      {"advance empty",
       {" ", "12", "Januar", "keine", "", ""},
       "Bitte geben Sie Ihren monatlichen Abschlag ein."},
      {"advance not a number",
       {"abc", "12", "Januar", "keine", "", ""},
       "Monatlicher Abschlag: „abc“ ist keine Zahl."},
      {"advance zero",
       {"0,00", "12", "Januar", "keine", "", ""},
       "Monatlicher Abschlag: Der Betrag muss größer als 0 sein."},
      {"advance negative",
       {"-85", "12", "Januar", "keine", "", ""},
       "Monatlicher Abschlag: „-85“ ist negativ; erlaubt sind nur Beträge über 0."},
      {"advance beyond any household",
       {"1e308", "12", "Januar", "keine", "", ""},
       "Monatlicher Abschlag: „1e308“ ist keine Zahl."},
      {"advance NaN",
       {"nan", "12", "Januar", "keine", "", ""},
       "Monatlicher Abschlag: „nan“ ist keine Zahl."},
      {"thirteen advances",
       {"85", "13", "Januar", "keine", "", ""},
       "Die Anzahl der Abschläge muss 11 oder 12 sein."},
      {"no such first month",
       {"85", "12", "Jan", "keine", "", ""},
       "Bitte wählen Sie den Monat, mit dem Ihr\nAbrechnungsjahr beginnt."},
      {"no such change month",
       {"85", "12", "Januar", "Sommer", "", ""},
       "Bitte wählen Sie den Monat der Preisänderung\noder \"keine\"."},
      {"price change without a new price",
       {"85", "12", "Januar", "Juli", "", "12"},
       "Bitte geben Sie den neuen Preis pro kWh ein,\nder ab der Preisänderung gilt."},
      {"new price not a number",
       {"85", "12", "Januar", "Juli", "x", ""},
       "Neuer Preis pro kWh: „x“ ist keine Zahl."},
      {"new price with five decimals",
       {"85", "12", "Januar", "Juli", "0,31875", ""},
       "Neuer Preis pro kWh: „0,31875“ hat mehr als vier Nachkommastellen."},
      {"new price zero",
       {"85", "12", "Januar", "Juli", "0", ""},
       "Neuer Preis pro kWh: Der Betrag muss größer als 0 sein."},
      {"a new price is read even without a change month",
       {"85", "12", "Januar", "keine", "0,40x", ""},
       "Neuer Preis pro kWh: „0,40x“ ist keine Zahl."},
      {"new base fee NaN",
       {"85", "12", "Januar", "Juli", "0,40", "nan"},
       "Neue Grundgebühr: „nan“ ist keine Zahl."},
      {"new base fee with three decimals",
       {"85", "12", "Januar", "Juli", "0,40", "12,505"},
       "Neue Grundgebühr: „12,505“ hat mehr als zwei Nachkommastellen."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A refusal always comes with no settings and this exact message.
    const SettingsCheck check = CheckBillingTexts(c.texts);
    EXPECT_FALSE(check.settings);
    EXPECT_EQ(check.message, c.message);
  }
}

// Accepted texts are trimmed but kept as text: "12,50 €" keeps its euro sign. Months become
// zero-based indices, März 2 and Juli 6, and TextsOf turns them back into names.
TEST(CheckBillingTexts, GoodTextsBecomeSettingsAndBack) {
  BillingTexts texts = {" 85,50 ", "11", "März", "Juli", "0,3187", "12,50 €"};
  const SettingsCheck check = CheckBillingTexts(texts);
  ASSERT_TRUE(check.settings) << check.message;
  EXPECT_EQ(check.settings->advance, "85,50");
  EXPECT_EQ(check.settings->advanceCount, 11);
  EXPECT_EQ(check.settings->firstMonth, 2);
  EXPECT_EQ(check.settings->priceChangeMonth, 6);
  EXPECT_EQ(check.settings->newPrice, "0,3187");
  EXPECT_EQ(check.settings->newBaseFee, "12,50 €");
  const BillingTexts back = TextsOf(*check.settings);
  EXPECT_EQ(back.advance, "85,50");
  EXPECT_EQ(back.firstMonth, "März");
  EXPECT_EQ(back.priceChangeMonth, "Juli");
  // A default BillingSettings has no price change, shown as "keine".
  EXPECT_EQ(TextsOf(BillingSettings{}).priceChangeMonth, "keine");
}

// A price above 2 €/kWh or a monthly fee above 100 € brings a question offering a hundredth of it.
// Examples are "40" becoming "0.40" and "31,87" becoming "0.3187".
TEST(CentsQuestion, AFigureNoHouseholdPaysIsAskedAbout) {
  const struct {
    const char* price;
    const char* fee;
    const char* priceQuestion;  // nullptr: none
    const char* priceCorrected;
    const char* feeQuestion;
  } cases[] = {
      {"0,40", "12", nullptr, "", nullptr},
      {"2", "100", nullptr, "", nullptr},  // the limits themselves are a household's
      {"40", "1250", "Meinten Sie 0.40 €/kWh?", "0.40", "Meinten Sie 12.50 € im Monat?"},
      {"31,87", "", "Meinten Sie 0.3187 €/kWh?", "0.3187", nullptr},
      // A hundredth of these would need more decimals than the field has.
      {"31,875", "1250,5", nullptr, "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    BillingSettings settings;
    settings.newPrice = c.price;
    settings.newBaseFee = c.fee;
    const auto price = NewPriceInCents(settings);
    const auto fee = NewBaseFeeInCents(settings);
    // A question exists exactly when the case names one; an empty fee such as in "31,87" asks
    // nothing.
    ASSERT_EQ(price.has_value(), c.priceQuestion != nullptr);
    if (price) {
      EXPECT_EQ(price->question, c.priceQuestion);
      EXPECT_EQ(price->corrected, c.priceCorrected);
    }
    ASSERT_EQ(fee.has_value(), c.feeQuestion != nullptr);
    if (fee) {
      EXPECT_EQ(fee->question, c.feeQuestion);
    }
  }
}

// A year with only January filled: 400 kWh, the text "400.00 kWh" and the given euro text. A case
// can thus put "nan €" into the text the euro amount is read from.
YearFigures YearWithJanuary(double kwh, const char* euro) {
  YearFigures year;
  year.kwh[0] = kwh;
  year.kwhText[0] = "400.00 kWh";
  year.euroText[0] = euro;
  return year;
}

TEST(PrepareForecast, NothingIsComputedFromAYearOrTariffNoHouseholdHas) {
  const BillingSettings settings = *CheckBillingTexts(GoodTexts()).settings;
  BillingSettings fromMay = settings;
  fromMay.firstMonth = 4;
  // The next year's February is marked entered but holds NaN kWh.
  YearMonths nextWithNaN;
  nextWithNaN.entered[1] = true;
  nextWithNaN.kwh[1] = NAN;
  const struct {
    const char* what;
    YearFigures year;
    Tariff tariff;
    BillingSettings settings;
    std::optional<YearMonths> next;
    // The cases show that a billing year from May does not count the year's January, that 1e308 is
    // refused like NaN, and that a stored tariff is checked as well as the months.
    const char* message;
  } cases[] = {
      {"no month entered",
       YearFigures{},
       {0.3, 10},
       settings,
       std::nullopt,
       "Es ist noch kein Monat eingetragen.\nBitte geben Sie zuerst Ihre Zählerdaten ein."},
      {"no month of a billing year from May",
       YearWithJanuary(400, "130.00 €"),
       {0.3, 10},
       fromMay,
       std::nullopt,
       "Im Abrechnungsjahr von Mai bis April ist noch kein Monat eingetragen.\n"
       "Bitte geben Sie zuerst Ihre Zählerdaten ein."},
      {"a month of the next year's file with no number",
       YearWithJanuary(400, "130.00 €"),
       {0.3, 10},
       fromMay,
       nextWithNaN,
       "Die Zahlen des Monats Februar im Folgejahr sind ungültig.\n"
       "Bitte geben Sie diesen Monat dort neu ein."},
      {"a month of 1e308 kWh",
       YearWithJanuary(1e308, "130.00 €"),
       {0.3, 10},
       settings,
       std::nullopt,
       "Die Zahlen des Monats Januar sind ungültig.\nBitte geben Sie diesen Monat neu ein."},
      {"a month costing NaN",
       YearWithJanuary(400, "nan €"),
       {0.3, 10},
       settings,
       std::nullopt,
       "Die Zahlen des Monats Januar sind ungültig.\nBitte geben Sie diesen Monat neu ein."},
      {"a stored price of NaN",
       YearWithJanuary(400, "130.00 €"),
       {NAN, 10},
       settings,
       std::nullopt,
       "Der gespeicherte Preis pro kWh oder die Grundgebühr\nist keine gültige Zahl."},
      {"a stored base fee of 1e308",
       YearWithJanuary(400, "130.00 €"),
       {0.3, 1e308},
       settings,
       std::nullopt,
       "Der gespeicherte Preis pro kWh oder die Grundgebühr\nist keine gültige Zahl."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ForecastSources sources;
    sources.nextYear = c.next;
    const InputCheck check = PrepareForecast(c.year, c.tariff, c.settings, sources);
    EXPECT_FALSE(check.input);
    EXPECT_EQ(check.message, c.message);
  }
  // PrepareForecast checks the advance text again, so settings that never went through
  // CheckBillingTexts are still stopped with the same message.
  BillingSettings unchecked = settings;
  unchecked.advance = "12abc";  // as an old settings file may hold it
  EXPECT_EQ(PrepareForecast(YearWithJanuary(400, "130.00 €"), {0.3, 10}, unchecked, {}).message,
            "Monatlicher Abschlag: „12abc“ ist keine Zahl.");
}

TEST(PrepareForecast, TakesTheYearTheSettingsAndOnlyTheNextYearsMonthsOfTheBillingYear) {
  // "1.234,56" with both a dot and a comma reads as 1234.56. The billing year starts in March with
  // 11 advances and a price change in July.
  BillingSettings settings =
      *CheckBillingTexts({"1.234,56", "11", "März", "Juli", "0,3187", ""}).settings;
  ForecastSources sources;
  sources.year = 2026;
  YearMonths next;
  for (int m = 0; m < 12; ++m) {
    next.entered[m] = true;
    next.kwh[m] = 200 + m;
    next.euro[m] = 70;
  }
  sources.nextYear = next;
  const InputCheck check =
      PrepareForecast(YearWithJanuary(400, "130,50 €"), {0.3, 10}, settings, sources);
  ASSERT_TRUE(check.input) << check.message;
  const ForecastInput& input = *check.input;
  EXPECT_TRUE(input.entered[0]);
  // Only January was given for the open year, so February stays not entered.
  EXPECT_FALSE(input.entered[1]);
  // The euro amount comes from the text "130,50 €", decimal comma included.
  EXPECT_DOUBLE_EQ(input.euro[0], 130.5);
  EXPECT_DOUBLE_EQ(input.advance, 1234.56) << "read as typed, not as 1.23";
  EXPECT_EQ(input.advanceCount, 11);
  EXPECT_EQ(input.firstMonth, 2);
  EXPECT_EQ(input.priceChangeMonth, 6);
  EXPECT_EQ(input.year, 2026);
  EXPECT_DOUBLE_EQ(input.changed.price, 0.3187);
  EXPECT_DOUBLE_EQ(input.changed.baseFee, 10) << "without a new base fee the old one goes on";
  ASSERT_TRUE(input.nextYear);
  // A billing year from March takes January and February from the next year.
  EXPECT_TRUE(input.nextYear->entered[0]);
  EXPECT_TRUE(input.nextYear->entered[1]);
  EXPECT_FALSE(input.nextYear->entered[2]);
  EXPECT_DOUBLE_EQ(input.nextYear->kwh[1], 201);
}

// Writes year files into a temporary home. Write uses EXPECT rather than ASSERT, so it returns the
// path even when writing failed.
class YearFiles : public ::testing::Test {
 protected:
  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path path = m_home.root() / name;
    EXPECT_TRUE(ReplaceFileContents(path, bytes));
    return path;
  }
  // A year with its first months entered: 300 kWh + the month's index, 100 €.
  static std::string YearBytes(int months) {
    // Builds a document in memory, fills the first `months` months and takes the bytes
    // StoreDocument gives. The remaining months stay as OnNewDocument left them.
    CPelmo1Doc doc;
    doc.OnNewDocument();
    for (int m = 0; m < months; ++m) {
      doc.m_dKwh[m] = 300 + m;
      doc.m_strKwh[m] = FormatNumber(300 + m) + " kWh";
      doc.m_strEuro[m] = "100.00 €";
    }
    return StoreDocument(doc);
  }
  // Gives 300 as "300.00", the form the month's kWh text uses.
  static std::string FormatNumber(int value) { return std::to_string(value) + ".00"; }
  testsupport::TempHome m_home;
};

TEST_F(YearFiles, LoadingGivesTheEnteredMonthsWithTheirFigures) {
  const YearFile full = LoadYearFile(Write("Haushalt 2025.kwh", YearBytes(12)));
  EXPECT_TRUE(full.message.empty());
  ASSERT_TRUE(full.months);
  // Twelve months give December 300 + 11 = 311 kWh and 100 €.
  EXPECT_EQ(full.months->kwh[11], 311);
  EXPECT_EQ(full.months->euro[11], 100);
  EXPECT_TRUE(full.months->entered[11]);

  const YearFile part = LoadYearFile(Write("part.kwh", YearBytes(7)));
  EXPECT_TRUE(part.message.empty());
  ASSERT_TRUE(part.months);
  // Seven months give July, index 6, as the last entered month.
  EXPECT_TRUE(part.months->entered[6]);
  EXPECT_FALSE(part.months->entered[7]) << "August is missing";
}

TEST_F(YearFiles, AMissingOrDamagedFileIsReportedByName) {
  const std::string bytes = YearBytes(12);
  // The first 40 bytes of a valid file are refused as an unexpected format. Each message begins
  // with the file's path and a line break.
  const fs::path cut = Write("cut.kwh", bytes.substr(0, 40));
  EXPECT_EQ(LoadYearFile(cut).message, cut.string() + "\nUnerwartetes Dateiformat.");
  EXPECT_FALSE(LoadYearFile(cut).months);

  const fs::path missing = m_home.root() / "fehlt.kwh";
  EXPECT_EQ(LoadYearFile(missing).message,
            missing.string() +
                "\nDie Datei kann nicht gefunden werden.\nÜberprüfen Sie, ob der korrekte Pfad "
                "und Dateiname angegeben wurde.");
  // A folder given as the year file yields a message, not months.
  EXPECT_FALSE(LoadYearFile(m_home.root()).message.empty()) << "a folder is no file";
}

TEST_F(YearFiles, TheFilesOfTheYearsBeforeAndAfterAreProposed) {
  const fs::path open = Write("Haushalt 2026.kwh", YearBytes(3));
  // With no neighbouring files nothing is proposed.
  EXPECT_FALSE(ProposePreviousYear(open));
  EXPECT_FALSE(ProposeNextYear(open));
  Write("Haushalt 2024.kwh", YearBytes(12));
  Write("Notizen 2025.txt", "");
  // A 2024 file is two years away and "Notizen 2025.txt" is not a .kwh year file of the same name,
  // so neither is proposed for 2026.
  EXPECT_FALSE(ProposePreviousYear(open));
  const fs::path previous = Write("Haushalt 2025.kwh", YearBytes(12));
  const fs::path next = Write("Haushalt 2027.kwh", YearBytes(2));
  EXPECT_EQ(ProposePreviousYear(open), previous);
  EXPECT_EQ(ProposeNextYear(open), next);
  EXPECT_FALSE(ProposePreviousYear(m_home.root() / "Unbenannt.kwh")) << "no year in the name";
  EXPECT_EQ(YearOfFileName(open), 2026);
  // The five-digit 12345 is not taken as the year; the four-digit 2024 is. A name without a year
  // gives 0.
  EXPECT_EQ(YearOfFileName("Strom 12345 2024 v2.kwh"), 2024);
  EXPECT_EQ(YearOfFileName("Unbenannt.kwh"), 0);
}

// The 2025 year file open with January to June entered (300 kWh, 100 € each,
// as YearBytes writes them, January 300, June 305), the billing year from May.
class ForecastRequests : public YearFiles {
 protected:
  ForecastRequest FromMay() {
    ForecastRequest request;
    CPelmo1Doc doc;
    doc.OnNewDocument();
    // The year is read from a document loaded from the same bytes that are written as the open
    // file.
    EXPECT_EQ(LoadDocument(doc, YearBytes(6)), LoadResult::Ok);
    request.year = YearOf(doc);
    request.tariff = {0.30, 10};
    request.settings = *CheckBillingTexts({"100", "12", "Mai", "keine", "", ""}).settings;
    request.openFile = Write("Haushalt 2025.kwh", YearBytes(6));
    // 2030 differs from the file's 2025, so a test can tell which year the profile used.
    request.currentYear = 2030;
    return request;
  }
};

// Rows run through the billing year from May: rows 0 to 7 are May to December 2025, and rows 8 to
// 11 are January to April 2026.
TEST_F(ForecastRequests, TheNextYearsFileGivesItsMonthsAndNamesThem) {
  ForecastRequest request = FromMay();
  Write("Haushalt 2026.kwh", YearBytes(2));
  const ForecastOutcome outcome = RunForecast(request);
  ASSERT_TRUE(outcome.forecast) << outcome.message;
  EXPECT_TRUE(outcome.notice.empty());
  // Mai, Juni entered; Juli to Dezember estimated; Januar and Februar 2026
  // from the file; März and April 2026 estimated.
  EXPECT_EQ(outcome.texts.rows[0].month, "Mai");
  EXPECT_EQ(outcome.texts.rows[0].state, "eingetragen");
  EXPECT_EQ(outcome.texts.rows[2].state, "geschätzt");
  EXPECT_EQ(outcome.texts.rows[8].month, "Januar");
  EXPECT_EQ(outcome.texts.rows[8].state, "aus Haushalt 2026.kwh");
  // February 2026 comes from the two-month next-year file, at 300 + 1 = 301 kWh.
  EXPECT_EQ(outcome.texts.rows[9].kwh, "301.00 kWh");
  EXPECT_EQ(outcome.texts.rows[10].state, "geschätzt");
  // The stored hundredths always agree with the month's kWh value.
  EXPECT_EQ(outcome.forecast->months[2].kwhHundredths, Hundredths(outcome.forecast->months[2].kwh));
}

TEST_F(ForecastRequests, TheProfileFollowsTheYearInTheFilesName) {
  // Mai 304 + Juni 305 = 609 kWh on the 2025 shares 0.07767275 + 0.07176634
  // = 0.14943909: Dezember 0.09962340 × 609 / 0.14943909 = 405.99 kWh. With
  // no year in the name the current year (here 2030) would count instead.
  ForecastRequest request = FromMay();
  ForecastOutcome outcome = RunForecast(request);
  ASSERT_TRUE(outcome.forecast) << outcome.message;
  EXPECT_EQ(outcome.texts.rows[7].month, "Dezember");
  EXPECT_EQ(outcome.texts.rows[7].kwh, "405.99 kWh");
  EXPECT_EQ(outcome.texts.basis,
            "Geschätzt nach dem Standardlastprofil H25 für Haushalte (eine Näherung).");
  // Without a year in the name the current year 2030 gives other shares, so December differs.
  request.openFile = Write("Haushalt.kwh", YearBytes(6));
  outcome = RunForecast(request);
  ASSERT_TRUE(outcome.forecast) << outcome.message;
  EXPECT_NE(outcome.texts.rows[7].kwh, "405.99 kWh");
}

// A damaged next-year file does not stop the forecast. A notice names it and says its months are
// estimated, so January 2026 is estimated.
TEST_F(ForecastRequests, ADamagedNextYearIsToldAndItsMonthsEstimated) {
  ForecastRequest request = FromMay();
  const fs::path damaged = Write("Haushalt 2026.kwh", YearBytes(2).substr(0, 40));
  const ForecastOutcome outcome = RunForecast(request);
  ASSERT_TRUE(outcome.forecast) << outcome.message;
  EXPECT_EQ(outcome.notice, damaged.string() +
                                "\nUnerwartetes Dateiformat.\n"
                                "Die Monate des Folgejahres werden geschätzt.");
  EXPECT_EQ(outcome.texts.rows[8].state, "geschätzt");
}

TEST_F(ForecastRequests, ThePreviousYearShapesTheEstimateOrTheBasisLineSaysWhyNot) {
  ForecastRequest request = FromMay();
  // A complete previous year shapes the estimate, and the basis line names its file.
  request.previousYearFile = Write("Haushalt 2024.kwh", YearBytes(12));
  ForecastOutcome outcome = RunForecast(request);
  ASSERT_TRUE(outcome.forecast) << outcome.message;
  EXPECT_EQ(outcome.texts.basis, "Geschätzt nach dem Verbrauch des Vorjahres: Haushalt 2024.kwh");

  const struct {
    int months;
    const char* basis;
  } cases[] = {
      {11, "Vorjahr unvollständig (Dezember fehlt): Standardlastprofil H25"},
      {10, "Vorjahr unvollständig (November und Dezember fehlen): Standardlastprofil H25"},
      {9, "Vorjahr unvollständig (Oktober, November und Dezember fehlen): Standardlastprofil H25"},
      {0, "Vorjahr unvollständig (12 Monate fehlen): Standardlastprofil H25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.months);
    request.previousYearFile = Write("Haushalt 2024.kwh", YearBytes(c.months));
    outcome = RunForecast(request);
    ASSERT_TRUE(outcome.forecast) << outcome.message;
    EXPECT_EQ(outcome.texts.basis, c.basis);
  }

  // Unlike a damaged next year, a damaged previous-year file stops the forecast with its path and
  // message.
  request.previousYearFile = Write("kaputt.kwh", YearBytes(12).substr(0, 40));
  outcome = RunForecast(request);
  EXPECT_FALSE(outcome.forecast);
  EXPECT_EQ(outcome.message, request.previousYearFile.string() + "\nUnerwartetes Dateiformat.");
}

TEST(FormatForecast, TheTextsTheUserReads) {
  ForecastInput input;
  input.current = {0.3, 10};
  // January to November are entered at 290 kWh and 97 €; December is left to be estimated.
  for (int m = 0; m < 12; ++m) {
    input.entered[m] = m < 11;
    input.kwh[m] = 290;
    input.euro[m] = 97;
  }
  input.advance = 85;
  YearMonths previous;
  // A previous year with equal months estimates December like the others: 290 kWh and 97 €.
  previous.kwh.fill(300);
  previous.entered.fill(true);
  input.previousYear = previous;
  Forecast forecast = ForecastBill(input);
  ForecastTexts texts = FormatForecast(forecast, {"Haushalt 2025.kwh", ""});
  EXPECT_EQ(texts.rows[0].month, "Januar");
  EXPECT_EQ(texts.rows[0].kwh, "290.00 kWh");
  EXPECT_EQ(texts.rows[0].euro, "97.00 €");
  EXPECT_EQ(texts.rows[0].state, "eingetragen");
  EXPECT_EQ(texts.rows[11].state, "geschätzt");
  EXPECT_EQ(texts.rows[11].euro, "97.00 €");
  // 12 × 290 = 3480 kWh and 12 × 97 = 1164 €. Against 12 × 85 = 1020 € that leaves 144 € to pay,
  // and 1164 / 12 = 97 € is the suggested advance.
  EXPECT_EQ(texts.yearKwh, "Jahresverbrauch: 3480.00 kWh");
  EXPECT_EQ(texts.yearEuro, "Jahreskosten: 1164.00 €");
  EXPECT_EQ(texts.advances, "Abschläge: 12 × 85.00 € = 1020.00 €");
  EXPECT_EQ(texts.difference, "Voraussichtliche Nachzahlung: 144.00 €");
  EXPECT_EQ(texts.suggested, "Angemessener Abschlag: 97 €");
  EXPECT_EQ(texts.basis, "Geschätzt nach dem Verbrauch des Vorjahres: Haushalt 2025.kwh");
  EXPECT_EQ(texts.tariff, "Tarif: 0.30 € pro kWh, Grundgebühr 10.00 € im Monat");
  EXPECT_EQ(texts.priceChange, "Preisänderung: keine");

  // Without a previous year the H25 profile is the basis. Month index 6 appears as "ab Juli".
  input.previousYear.reset();
  input.priceChangeMonth = 6;
  input.changed = {0.3187, 12.5};
  texts = FormatForecast(ForecastBill(input), {});
  EXPECT_EQ(texts.basis,
            "Geschätzt nach dem Standardlastprofil H25 für Haushalte (eine Näherung).");
  EXPECT_EQ(texts.priceChange,
            "Preisänderung ab Juli: 0.3187 € pro kWh, Grundgebühr 12.50 € im Monat");

  // -1 means no price change. December is now entered at the same 97 €, so the year stays 1164 €,
  // and an advance of 100 gives 1200 − 1164 = 36 € credit.
  input.priceChangeMonth = -1;
  input.entered[11] = true;
  input.advance = 100;
  texts = FormatForecast(ForecastBill(input), {});
  EXPECT_EQ(texts.difference, "Voraussichtliches Guthaben: 36.00 €");
  EXPECT_EQ(texts.basis, "Alle Monate sind eingetragen: nichts ist geschätzt.");

  // 12 × 97 equals the 1164 € year, so neither payment nor credit is due.
  input.advance = 97;
  texts = FormatForecast(ForecastBill(input), {});
  EXPECT_EQ(texts.difference, "Voraussichtlich weder Nachzahlung noch Guthaben: 0.00 €");

  // A stored price with more decimals is shown with them: it is what counted.
  input.current = {0.283333, 10};
  EXPECT_EQ(FormatForecast(ForecastBill(input), {}).tariff,
            "Tarif: 0.283333 € pro kWh, Grundgebühr 10.00 € im Monat");
}

}  // namespace
