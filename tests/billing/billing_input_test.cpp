// What the forecast accepts: the settings texts, the year, the tariff and the
// previous year's file, each bad input stopped with its message; and the
// forecast's texts.
#include "billing/billing_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "billing/forecast_texts.h"
#include "record/kwh_archive.h"
#include "record/pelmo1_doc.h"
#include "record/safe_file.h"
#include "tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

// Valid settings texts in the order advance, number of advances, first month, price change month,
// new price and new base fee. The empty last two are allowed because no price change ("keine") is
// chosen.
BillingTexts GoodTexts() {
  return {"85", "12", "Januar", "keine", "", ""};
}

// Each case spoils one field of otherwise valid texts. "1e308" and "nan" read as numbers yet are
// refused like "abc", so the advance must be finite and within a limit, not merely parse. A new
// base fee without a new price is refused, because a price change needs its new price.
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
       "Der Abschlag muss eine Zahl größer als 0 sein,\nzum Beispiel 85 oder 85,50."},
      {"advance zero",
       {"0,00", "12", "Januar", "keine", "", ""},
       "Der Abschlag muss eine Zahl größer als 0 sein,\nzum Beispiel 85 oder 85,50."},
      {"advance negative",
       {"-85", "12", "Januar", "keine", "", ""},
       "Der Abschlag muss eine Zahl größer als 0 sein,\nzum Beispiel 85 oder 85,50."},
      {"advance beyond any household",
       {"1e308", "12", "Januar", "keine", "", ""},
       "Der Abschlag muss eine Zahl größer als 0 sein,\nzum Beispiel 85 oder 85,50."},
      {"advance NaN",
       {"nan", "12", "Januar", "keine", "", ""},
       "Der Abschlag muss eine Zahl größer als 0 sein,\nzum Beispiel 85 oder 85,50."},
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
       "Der neue Preis pro kWh muss eine Zahl größer als 0 sein."},
      {"new base fee NaN",
       {"85", "12", "Januar", "Juli", "0,40", "nan"},
       "Die neue Grundgebühr muss eine Zahl ab 0 sein."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A failed check leaves settings empty and names only the one problem found in the message.
    const SettingsCheck check = CheckBillingTexts(c.texts);
    EXPECT_FALSE(check.settings);
    EXPECT_EQ(check.message, c.message);
  }
}

// The advance is trimmed but kept as text with its decimal comma. Months become zero-based indices
// (März → 2, Juli → 6), and TextsOf turns them back into the month names.
TEST(CheckBillingTexts, GoodTextsBecomeSettingsAndBack) {
  BillingTexts texts = {" 85,50 ", "11", "März", "Juli", "0,40", ""};
  const SettingsCheck check = CheckBillingTexts(texts);
  ASSERT_TRUE(check.settings) << check.message;
  EXPECT_EQ(check.settings->advance, "85,50");
  EXPECT_EQ(check.settings->advanceCount, 11);
  EXPECT_EQ(check.settings->firstMonth, 2);
  EXPECT_EQ(check.settings->priceChangeMonth, 6);
  const BillingTexts back = TextsOf(*check.settings);
  EXPECT_EQ(back.advance, "85,50");
  EXPECT_EQ(back.firstMonth, "März");
  EXPECT_EQ(back.priceChangeMonth, "Juli");
  // Default-constructed settings carry no price change month, which TextsOf writes as "keine".
  EXPECT_EQ(TextsOf(BillingSettings{}).priceChangeMonth, "keine");
}

// Only January is filled in. Its kWh is the number in kwh, while its euro amount is read from the
// text: "130,50 €" becomes 130.5 in the next test, and "nan €" is refused.
YearFigures YearWithJanuary(double kwh, const char* euro) {
  YearFigures year;
  year.kwh[0] = kwh;
  year.kwhText[0] = "400.00 kWh";
  year.euroText[0] = euro;
  return year;
}

// Settings come from GoodTexts, so every failure here comes from the year figures or the tariff. A
// month or tariff value that is NaN or as large as 1e308 is refused, not carried into the
// arithmetic.
TEST(PrepareForecast, NothingIsComputedFromAYearOrTariffNoHouseholdHas) {
  const BillingSettings settings = *CheckBillingTexts(GoodTexts()).settings;
  const struct {
    const char* what;
    YearFigures year;
    Tariff tariff;
    const char* message;
  } cases[] = {
      {"no month entered",
       YearFigures{},
       {0.3, 10},
       "Es ist noch kein Monat eingetragen.\nBitte geben Sie zuerst Ihre Zählerdaten ein."},
      {"a month of 1e308 kWh",
       YearWithJanuary(1e308, "130.00 €"),
       {0.3, 10},
       "Die Zahlen des Monats Januar sind ungültig.\nBitte geben Sie diesen Monat neu ein."},
      {"a month costing NaN",
       YearWithJanuary(400, "nan €"),
       {0.3, 10},
       "Die Zahlen des Monats Januar sind ungültig.\nBitte geben Sie diesen Monat neu ein."},
      {"a stored price of NaN",
       YearWithJanuary(400, "130.00 €"),
       {NAN, 10},
       "Der gespeicherte Preis pro kWh oder die Grundgebühr\nist keine gültige Zahl."},
      {"a stored base fee of 1e308",
       YearWithJanuary(400, "130.00 €"),
       {0.3, 1e308},
       "Der gespeicherte Preis pro kWh oder die Grundgebühr\nist keine gültige Zahl."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // std::nullopt means no previous year is given, so none of these failures depends on one.
    const InputCheck check = PrepareForecast(c.year, c.tariff, settings, std::nullopt);
    EXPECT_FALSE(check.input);
    EXPECT_EQ(check.message, c.message);
  }
  // PrepareForecast checks the advance again itself: settings that never passed CheckBillingTexts,
  // here with an advance of "-5", still give no input.
  BillingSettings unchecked = settings;
  unchecked.advance = "-5";
  EXPECT_FALSE(
      PrepareForecast(YearWithJanuary(400, "130.00 €"), {0.3, 10}, unchecked, std::nullopt).input);
}

TEST(PrepareForecast, TakesTheYearAndTheSettings) {
  // The new base fee is left empty while the new price is "0,4". This shows what the price change
  // carries when only the price is typed.
  BillingSettings settings = *CheckBillingTexts({"85,5", "11", "März", "Juli", "0,4", ""}).settings;
  const InputCheck check =
      PrepareForecast(YearWithJanuary(400, "130,50 €"), {0.3, 10}, settings, std::nullopt);
  ASSERT_TRUE(check.input) << check.message;
  const ForecastInput& input = *check.input;
  EXPECT_TRUE(input.entered[0]);
  EXPECT_FALSE(input.entered[1]);
  EXPECT_DOUBLE_EQ(input.euro[0], 130.5);
  EXPECT_DOUBLE_EQ(input.advance, 85.5);
  EXPECT_EQ(input.advanceCount, 11);
  EXPECT_EQ(input.firstMonth, 2);
  EXPECT_EQ(input.priceChangeMonth, 6);
  // changed takes the new price 0.4 but keeps the tariff's base fee of 10, because no new base fee
  // was typed.
  EXPECT_DOUBLE_EQ(input.changed.price, 0.4);
  EXPECT_DOUBLE_EQ(input.changed.baseFee, 10) << "without a new base fee the old one goes on";
}

// Files are written under a temporary home so each test works in its own folder.
class PreviousYearFiles : public ::testing::Test {
 protected:
  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path path = m_home.root() / name;
    EXPECT_TRUE(ReplaceFileContents(path, bytes));
    return path;
  }
  // Builds the stored bytes of a document whose first `months` months are entered with kWh 300 +
  // m. With 12 months, December (m = 11) holds 311.
  static std::string YearBytes(int months) {
    CPelmo1Doc doc;
    // The document is reset to a new one before the months are filled, so months beyond `months`
    // are left as a new document has them.
    doc.OnNewDocument();
    for (int m = 0; m < months; ++m) {
      doc.m_dKwh[m] = 300 + m;
      doc.m_strKwh[m] = "x";
    }
    return StoreDocument(doc);
  }
  testsupport::TempHome m_home;
};

// A year with only 11 months entered is no error, since the message stays empty. It just gives no
// monthly kWh to estimate from.
TEST_F(PreviousYearFiles, LoadingGivesTheMonthsOnlyWhenAllTwelveAreEntered) {
  const PreviousYear full = LoadPreviousYear(Write("Haushalt 2025.kwh", YearBytes(12)));
  EXPECT_TRUE(full.message.empty());
  ASSERT_TRUE(full.kwh);
  EXPECT_EQ((*full.kwh)[11], 311);

  const PreviousYear part = LoadPreviousYear(Write("part.kwh", YearBytes(11)));
  EXPECT_TRUE(part.message.empty());
  EXPECT_FALSE(part.kwh);
}

TEST_F(PreviousYearFiles, AMissingOrDamagedFileIsReported) {
  const std::string bytes = YearBytes(12);
  // The first 40 bytes of a valid file are not enough to read, which is reported as an unexpected
  // format rather than a missing file.
  const PreviousYear cut = LoadPreviousYear(Write("cut.kwh", bytes.substr(0, 40)));
  EXPECT_EQ(cut.message, "Unerwartetes Dateiformat.");
  EXPECT_FALSE(cut.kwh);

  const fs::path missing = m_home.root() / "fehlt.kwh";
  // For a missing file the message begins with the full path, followed by the two lines of advice.
  EXPECT_EQ(LoadPreviousYear(missing).message,
            missing.string() +
                "\nDie Datei kann nicht gefunden werden.\nÜberprüfen Sie, ob der korrekte Pfad "
                "und Dateiname angegeben wurde.");
  EXPECT_FALSE(LoadPreviousYear(m_home.root()).message.empty()) << "a folder is no file";
}

// The current file is "Haushalt 2026.kwh". A file two years older ("Haushalt 2024.kwh") or a
// same-year file of another name and type ("Notizen 2025.txt") is not proposed. Only "Haushalt
// 2025.kwh" is, once it exists in the same folder.
TEST_F(PreviousYearFiles, TheFileOfTheYearBeforeIsProposed) {
  const fs::path open = Write("Haushalt 2026.kwh", YearBytes(3));
  EXPECT_FALSE(ProposePreviousYear(open));
  Write("Haushalt 2024.kwh", YearBytes(12));
  Write("Notizen 2025.txt", "");
  EXPECT_FALSE(ProposePreviousYear(open));
  const fs::path previous = Write("Haushalt 2025.kwh", YearBytes(12));
  EXPECT_EQ(ProposePreviousYear(open), previous);
  EXPECT_FALSE(ProposePreviousYear(m_home.root() / "Unbenannt.kwh")) << "no year in the name";
}

// Eleven months are entered at 290 kWh and 97 € each, and December is left to the estimate.
// advanceCount is not set, and the texts show its default as 12 advances.
TEST(FormatForecast, TheTextsTheUserReads) {
  ForecastInput input;
  input.current = {0.3, 10};
  for (int m = 0; m < 12; ++m) {
    input.entered[m] = m < 11;
    input.kwh[m] = 290;
    input.euro[m] = 97;
  }
  input.advance = 85;
  input.previousYearKwh =
      std::array<double, 12>{300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300};
  Forecast forecast = ForecastBill(input);
  ForecastTexts texts = FormatForecast(forecast, "Haushalt 2025.kwh");
  EXPECT_EQ(texts.rows[0].month, "Januar");
  EXPECT_EQ(texts.rows[0].kwh, "290.00 kWh");
  EXPECT_EQ(texts.rows[0].euro, "97.00 €");
  EXPECT_EQ(texts.rows[0].state, "eingetragen");
  EXPECT_EQ(texts.rows[11].state, "geschätzt");
  EXPECT_EQ(texts.rows[11].euro, "97.00 €");
  // 3480 = 12 × 290, so the estimated December matches the entered months. 1164 = 12 × 97; 1164 −
  // 1020 in advances = 144 to pay; and 1164 / 12 = 97 is the suggested advance.
  EXPECT_EQ(texts.yearKwh, "Jahresverbrauch: 3480.00 kWh");
  EXPECT_EQ(texts.yearEuro, "Jahreskosten: 1164.00 €");
  EXPECT_EQ(texts.advances, "Abschläge: 12 × 85.00 € = 1020.00 €");
  EXPECT_EQ(texts.difference, "Voraussichtliche Nachzahlung: 144.00 €");
  EXPECT_EQ(texts.suggested, "Angemessener Abschlag: 97 €");
  EXPECT_EQ(texts.basis, "Geschätzt nach dem Verbrauch des Vorjahres: Haushalt 2025.kwh");

  // Without a previous year the estimate falls back to the H0 load profile, and the file name
  // passed in is not used in the basis text.
  input.previousYearKwh.reset();
  texts = FormatForecast(ForecastBill(input), "");
  EXPECT_EQ(texts.basis, "Geschätzt nach dem Standardlastprofil H0 für Haushalte (eine Näherung).");

  // With all twelve entered nothing is estimated. An advance of 100 gives 1200 − 1164 = 36 €
  // credit, and an advance of 97 gives exactly 0.00 €.
  input.entered[11] = true;
  input.advance = 100;
  texts = FormatForecast(ForecastBill(input), "");
  EXPECT_EQ(texts.difference, "Voraussichtliches Guthaben: 36.00 €");
  EXPECT_EQ(texts.basis, "Alle Monate sind eingetragen: nichts ist geschätzt.");

  input.advance = 97;
  texts = FormatForecast(ForecastBill(input), "");
  EXPECT_EQ(texts.difference, "Voraussichtlich weder Nachzahlung noch Guthaben: 0.00 €");
}

}  // namespace
