// The solar balance as texts: the table's cells on screen, the CSV file's
// bytes for the June household, and the amortisation's sentence.
#include "billing/solar/solar_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every reading falls in 2026. The kWh figure goes through MilliOf and is dereferenced, so each
// figure used here has to be one that MilliOf turns into a value.
Reading R(int day, int month, Register reg, double kwh) {
  Reading reading;
  reading.day = DayOf(2026, month, day);
  reading.reg = reg;
  reading.value = *MilliOf(kwh);
  return reading;
}

// Bezug 180, Einspeisung 20, Erzeugung 70 kWh in June 2026 at 0.35 €/kWh.
SolarBalance JuneBalance(std::optional<long long> devicePrice = std::nullopt) {
  // Readings on 31.05. and 30.06. bound June exactly: Bezug 1180 − 1000 = 180, Einspeisung 520 −
  // 500 = 20, Erzeugung 370 − 300 = 70 kWh.
  const std::vector<Reading> readings = {
      R(31, 5, Register::Bezug, 1000),      R(30, 6, Register::Bezug, 1180),
      R(31, 5, Register::Einspeisung, 500), R(30, 6, Register::Einspeisung, 520),
      R(31, 5, Register::Erzeugung, 300),   R(30, 6, Register::Erzeugung, 370)};
  const SolarOutcome outcome = ComputeSolarBalance(
      {readings, SpreadMode::Profile, TariffsOrSettings({}, 0.35, 0), 2026, devicePrice});
  // The helper returns a value, so it uses EXPECT rather than ASSERT, because gtest's ASSERT
  // macros only work in functions returning void. On failure it hands back a default SolarBalance
  // and lets the caller's own checks stop the test.
  EXPECT_TRUE(outcome.balance) << outcome.message;
  return outcome.balance.value_or(SolarBalance{});
}

TEST(SolarTexts, ScreenCells) {
  const SolarBalance balance = JuneBalance();
  // Guards the indexing of months[5] and months[6] below, which needs all twelve months to be
  // present.
  ASSERT_EQ(balance.months.size(), 12u);
  using Cells = std::array<std::string, 8>;
  EXPECT_EQ(SolarRowLabel(balance.months[5]), "Juni");
  // The cells run Erzeugung, Eigenverbrauch, Einspeisung, Bezug, Hausverbrauch, quota, Autarkie,
  // Ersparnis. kWh and euros are held in hundredths (7000 → "70.00") and percentages in tenths
  // (714 → "71.4 %").
  EXPECT_EQ(SolarScreenCells(balance.months[5]),
            (Cells{"70.00", "50.00", "20.00", "180.00", "230.00", "71.4 %", "21.7 %", "17.50"}));
  EXPECT_EQ(SolarRowLabel(balance.months[6]), "Juli");
  // July has no readings, so each cell shows "—" and none shows "0.00".
  EXPECT_EQ(SolarScreenCells(balance.months[6]), (Cells{"—", "—", "—", "—", "—", "—", "—", "—"}));
  EXPECT_EQ(SolarRowLabel(balance.total), "Gesamt");
  // June is the only month with figures, so the year's line shows the same cells as June.
  EXPECT_EQ(SolarScreenCells(balance.total), SolarScreenCells(balance.months[5]));
  // A negative figure keeps its sign, a small one its leading zero.
  SolarMonth odd;
  // −2005 hundredths print as "-20.05". 7 prints as "0.07", keeping its leading zero. −5 tenths
  // print as "-0.5 %", and 3 prints as "0.03".
  odd.bezug = -2005;
  odd.einspeisung = 7;
  odd.autarkiegrad = -5;
  odd.ersparnis = 3;
  EXPECT_EQ(SolarScreenCells(odd), (Cells{"—", "—", "0.07", "-20.05", "—", "—", "-0.5 %", "0.03"}));
  // The file's cells use a decimal comma and no "%" sign, and they leave a cell empty where the
  // screen shows "—".
  EXPECT_EQ(SolarFileCells(odd), (Cells{"", "", "0,07", "-20,05", "", "", "-0,5", "0,03"}));
}

TEST(SolarTexts, CsvBytes) {
  // A month without figures is written as its name, then eight empty fields (eight semicolons),
  // then CRLF.
  const std::string empty = ";;;;;;;;\r\n";
  // The bytes start with the UTF-8 byte order mark. A nine-column header follows, and each row
  // ends in CRLF. "Gesamt" comes last, after Dezember.
  const std::string expected =
      "\xEF\xBB\xBFMonat;Erzeugung;Eigenverbrauch;Einspeisung;Bezug;Hausverbrauch;"
      "Eigenverbrauchsquote;Autarkiegrad;Ersparnis\r\n"
      "Januar" +
      empty + "Februar" + empty + "März" + empty + "April" + empty + "Mai" + empty +
      "Juni;70,00;50,00;20,00;180,00;230,00;71,4;21,7;17,50\r\n"
      "Juli" +
      empty + "August" + empty + "September" + empty + "Oktober" + empty + "November" + empty +
      "Dezember" + empty + "Gesamt;70,00;50,00;20,00;180,00;230,00;71,4;21,7;17,50\r\n";
  EXPECT_EQ(EncodeSolarCsv(JuneBalance()), expected);
}

// The page lists each reason once after the months it stands for, the
// year's notes after "Gesamt".
TEST(SolarTexts, NotesGroupTheMonthsOfAReason) {
  // Each reason appears once, with its months joined as "Januar bis Mai und Juli bis Dezember" so
  // that June is left out. The order is Erzeugung, Bezug, Einspeisung, with the year's note last
  // under "Gesamt".
  const std::vector<SolarNote> expected = {
      {"Januar bis Mai und Juli bis Dezember",
       "Erzeugung: für diesen Monat gibt es keine Ablesungen."},
      {"Januar bis Mai und Juli bis Dezember", "Bezug: für diesen Monat gibt es keine Ablesungen."},
      {"Januar bis Mai und Juli bis Dezember",
       "Einspeisung: für diesen Monat gibt es keine Ablesungen."},
      {"Gesamt", "Das Jahr zählt nur die Monate, deren kWh-Werte alle bekannt sind: Juni."},
  };
  EXPECT_EQ(SolarNotes(JuneBalance()), expected);
}

TEST(SolarTexts, Amortisation) {
  struct Case {
    SolarAmortisation a;
    const char* text;
  };
  // The fields are set by position: price, saved, months saved, year rate in cents, paid, years
  // left, then the rate's first year and month. Cases without a year rate leave those two out, and
  // their text names no period. A year rate of 0 with a period reads "nicht bezahlt". With 14
  // months and no rate, the sentence adds "in Folge". Here 190/210 = 0.905 years prints as "0.9".
  const Case cases[] = {
      {{40000, 21000, 12, 21000, false, 190.0 / 210.0, 2025, 6},
       "Bisher gespart: 210.00 € in 12 Monaten, davon 210.00 € in den letzten 12 Monaten "
       "(Juni 2025 bis Mai 2026). Das Gerät (400.00 €) hat sich in etwa 0.9 weiteren Jahren "
       "bezahlt gemacht."},
      {{15000, 21000, 12, 21000, true, std::nullopt, 2025, 6},
       "Bisher gespart: 210.00 € in 12 Monaten, davon 210.00 € in den letzten 12 Monaten "
       "(Juni 2025 bis Mai 2026). Das Gerät (150.00 €) hat sich bereits bezahlt gemacht."},
      {{40000, 0, 12, 0, false, std::nullopt, 2025, 1},
       "Bisher gespart: 0.00 € in 12 Monaten, davon 0.00 € in den letzten 12 Monaten "
       "(Januar 2025 bis Dezember 2025). Das Gerät (400.00 €) macht sich bei dieser Ersparnis "
       "nicht bezahlt."},
      // Three sunny months are no year: what was saved, and no payback.
      {{40000, 6584, 3, 0, false, std::nullopt},
       "Bisher gespart: 65.84 € in 3 Monaten. Eine Amortisation lässt sich erst mit 12 "
       "vollständigen Monaten abschätzen."},
      {{40000, 0, 1, 0, false, std::nullopt},
       "Bisher gespart: 0.00 € in 1 Monat. Eine Amortisation lässt sich erst mit 12 "
       "vollständigen Monaten abschätzen."},
      // What is saved already may pay the device before a year is full.
      {{5000, 6584, 3, 0, true, std::nullopt},
       "Bisher gespart: 65.84 € in 3 Monaten. Das Gerät (50.00 €) hat sich bereits bezahlt "
       "gemacht."},
      {{40000, 24000, 14, 0, false, std::nullopt},
       "Bisher gespart: 240.00 € in 14 Monaten. Eine Amortisation lässt sich erst mit 12 "
       "vollständigen Monaten in Folge abschätzen."},
  };
  for (const Case& c : cases) EXPECT_EQ(AmortisationText(c.a), c.text);
  // The June household: one month of 17.50 € is no year.
  const SolarBalance balance = JuneBalance(40000);
  // The device costs 400.00 €, and one month has saved 17.50 €. That is fewer than twelve months,
  // so the text gives no estimate.
  ASSERT_TRUE(balance.amortisation);
  EXPECT_EQ(AmortisationText(*balance.amortisation),
            "Bisher gespart: 17.50 € in 1 Monat. Eine Amortisation lässt sich erst mit 12 "
            "vollständigen Monaten abschätzen.");
}

}  // namespace
