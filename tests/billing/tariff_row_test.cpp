// A tariff row as the household types it: accepted with the figures it
// shows, refused with a message that names the field; the tariff in force on
// a day; a second row of one date replaces the first.
#include "billing/tariffs/tariff_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// D takes the day first, as a German date reads, and passes the three numbers to DayOf in year,
// month, day order, so D(1, 7, 2025) is the first of July 2025.
DayNumber D(int day, int month, int year) {
  return DayOf(year, month, day);
}

// Row sets only the start day and the work price and leaves every other field at TariffRow's
// default, so the lookup and storage tests below compare rows by date and price alone.
TariffRow Row(DayNumber from, double price) {
  TariffRow row;
  row.validFrom = from;
  row.price = price;
  return row;
}

// Each case gives the seven typed texts in TariffTexts field order and the row they must yield; an
// empty text, or one of blanks only as in the third case, yields std::nullopt, while a typed "0"
// yields 0.0.
TEST(TariffRowTexts, AcceptedRowsHoldTheFiguresTyped) {
  const struct {
    const char* what;
    TariffTexts texts;
    TariffRow row;
  } cases[] = {
      {"one tariff, a monthly fee, decimal comma",
       {"01.01.2025", "0,3187", "", "13,87", "", "", ""},
       {D(1, 1, 2025), 0.3187, std::nullopt, 13.87, std::nullopt, std::nullopt, std::nullopt}},
      {"HT and NT, a yearly fee, feed-in and credit, points and euro signs",
       {"01.01.2026", "0.3412 €", "0.248", "", "1.234,56", "0,0794", "165"},
       {D(1, 1, 2026), 0.3412, 0.248, std::nullopt, 1234.56, 0.0794, 165.0}},
      {"no Grundpreis at all, a feed-in of 0",
       {"29.02.2028", "0,30", " ", "", "", "0", ""},
       {D(29, 2, 2028), 0.30, std::nullopt, std::nullopt, std::nullopt, 0.0, std::nullopt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TariffCheck check = CheckTariffTexts(c.texts);
    // ASSERT rather than EXPECT stops this case before the empty optional is dereferenced, and
    // prints the refusal that explains why.
    ASSERT_TRUE(check.row) << check.message;
    EXPECT_EQ(*check.row, c.row);
    // What the program writes back reads as the same row.
    EXPECT_EQ(CheckTariffTexts(TextsOf(*check.row)).row, c.row);
  }
}

// Each case spoils one field and keeps the rest valid, so the message shows which check refused;
// the work price must be above 0 while the feed-in may be 0, prices allow four decimals and the
// fee two, and the full wording is compared, so any change to the checker's texts must be made
// here too.
TEST(TariffRowTexts, RefusalsNameTheField) {
  const struct {
    TariffTexts texts;
    std::string message;
  } cases[] = {
      {{"", "0,30", "", "", "", "", ""}, "Gültig ab: Bitte geben Sie ein Datum ein (TT.MM.JJJJ)."},
      {{"31.02.2025", "0,30", "", "", "", "", ""},
       "Gültig ab: „31.02.2025“ ist kein Datum (TT.MM.JJJJ)."},
      {{"01.01.2025", "", "", "12", "", "", ""},
       "Der Tarif ab 01.01.2025 hat keinen Arbeitspreis: bitte geben Sie ihn in €/kWh ein."},
      {{"01.01.2025", "abc", "", "", "", "", ""}, "Arbeitspreis: „abc“ ist keine Zahl."},
      {{"01.01.2025", "-0,30", "", "", "", "", ""},
       "Arbeitspreis: „-0,30“ ist negativ; erlaubt sind nur Beträge über 0."},
      {{"01.01.2025", "0", "", "", "", "", ""}, "Arbeitspreis: Der Betrag muss größer als 0 sein."},
      {{"01.01.2025", "0,31875", "", "", "", "", ""},
       "Arbeitspreis: „0,31875“ hat mehr als vier Nachkommastellen."},
      {{"01.01.2025", "0,30", "0", "", "", "", ""},
       "Arbeitspreis NT: Der Betrag muss größer als 0 sein."},
      {{"01.01.2025", "0,30", "", "12,345", "", "", ""},
       "Grundpreis pro Monat: „12,345“ hat mehr als zwei Nachkommastellen."},
      {{"01.01.2025", "0,30", "", "12", "144", "", ""},
       "Grundpreis: bitte geben Sie ihn entweder pro Monat oder pro Jahr an, nicht beides."},
      {{"01.01.2025", "0,30", "", "", "", "-0,08", ""},
       "Einspeisevergütung: „-0,08“ ist negativ; erlaubt sind nur Beträge ab 0."},
      {{"01.01.2025", "0,30", "", "", "", "", "x"}, "Gutschrift pro Jahr: „x“ ist keine Zahl."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const TariffCheck check = CheckTariffTexts(c.texts);
    // A refusal carries no row at all, not a partly filled one.
    EXPECT_FALSE(check.row);
    EXPECT_EQ(check.message, c.message);
  }
}

TEST(TariffRows, TheTariffInForceOnADay) {
  // The rows are listed in ascending start order; TariffOn is only asked about such sorted lists
  // here.
  const std::vector<TariffRow> rows = {Row(D(1, 1, 2025), 0.30), Row(D(1, 1, 2026), 0.34)};
  const struct {
    DayNumber day;
    const TariffRow* row;
  } cases[] = {
      {D(31, 12, 2024), nullptr}, {D(1, 1, 2025), &rows[0]}, {D(31, 12, 2025), &rows[0]},
      {D(1, 1, 2026), &rows[1]},  {D(1, 1, 2040), &rows[1]},
  };
  // A day before the first start finds no tariff; each row holds from its own start up to the day
  // before the next one, and the last row has no end, as the day in 2040 shows.
  for (const auto& c : cases) {
    SCOPED_TRACE(GermanDate(c.day));
    EXPECT_EQ(TariffOn(rows, c.day), c.row);
  }
  // An empty list gives nullptr for every day.
  EXPECT_EQ(TariffOn({}, D(1, 1, 2025)), nullptr);
}

TEST(TariffRows, ARowOfADateThatHasOneReplacesItAfterTheQuestion) {
  std::vector<TariffRow> rows;
  // Rows arrive out of order; StoreTariffRow inserts each so that validFrom ascends, as the three
  // checks after the third call show.
  StoreTariffRow(rows, Row(D(1, 1, 2026), 0.34));
  StoreTariffRow(rows, Row(D(1, 1, 2025), 0.30));
  StoreTariffRow(rows, Row(D(1, 7, 2025), 0.32));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].validFrom, D(1, 1, 2025));
  EXPECT_EQ(rows[1].validFrom, D(1, 7, 2025));
  EXPECT_EQ(rows[2].validFrom, D(1, 1, 2026));

  // FindTariffFrom matches only a row starting on exactly that day and returns its index; the day
  // after a start gives -1.
  EXPECT_EQ(FindTariffFrom(rows, D(1, 7, 2025)), 1);
  EXPECT_EQ(FindTariffFrom(rows, D(2, 7, 2025)), -1);
  // Storing a row whose date already has one replaces it in place: the count stays 3 and the July
  // row's price becomes 0.33.
  EXPECT_EQ(ReplaceTariffQuestion(D(1, 7, 2025)),
            "Für den 01.07.2025 gibt es schon einen Tarif. Möchten Sie ihn durch den neuen "
            "ersetzen?");
  StoreTariffRow(rows, Row(D(1, 7, 2025), 0.33));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].price, 0.33);
}

TEST(TariffRows, WithoutRowsTheSettingsHoldForEveryDay) {
  // With no rows, TariffsOrSettings builds a single row from the settings' price and monthly fee,
  // starting on DayOf(1, 1, 1), so any later day, even one in 1900, finds it.
  const std::vector<TariffRow> settings = TariffsOrSettings({}, 0.28, 10.5);
  ASSERT_EQ(settings.size(), 1u);
  EXPECT_EQ(settings[0].validFrom, DayOf(1, 1, 1));
  EXPECT_EQ(TariffOn(settings, D(1, 1, 1900)), &settings[0]);
  EXPECT_EQ(settings[0].price, 0.28);
  // 10.50 € a month is 126.00 € a year.
  EXPECT_EQ(YearlyBaseFeeCents(settings[0]), 12600);
  const std::vector<TariffRow> rows = {Row(D(1, 1, 2025), 0.30)};
  // Once there is any row, the settings are ignored and the rows come back unchanged.
  EXPECT_EQ(TariffsOrSettings(rows, 0.28, 10.5), rows);
}

}  // namespace
