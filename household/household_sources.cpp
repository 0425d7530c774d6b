/*
 * Works out a calendar year's consumption in whole kWh, the Arbeitspreis at its end and the folder
 * contents these rest on. YearConsumption tries its sources in a fixed order and keeps the first
 * that yields a figure. Each helper returns nullopt rather than a part-year total, so a gap in one
 * source hands the year on to the next. ReadHouseholdFolder reads one data folder's Zählerbuch,
 * Lastgang, tariff file and Stromspiegel, and keeps one German line for each file it cannot use.
 */
#include "household/household_sources.h"

#include <cmath>

#include "billing/cents.h"
#include "billing/period/bill_from_household_files.h"
#include "billing/period/consumption_by_days.h"
#include "billing/solar/solar_balance.h"
#include "billing/tariffs/tariff_file.h"
#include "loadcurve/lastgang_file.h"
#include "readings/zaehlerbuch_file.h"
#include "record/codec1252.h"
#include "record/safe_file.h"

namespace {

// Turns hundredths of a kWh, as the solar months are summed in, into whole kWh through
// RoundQuotient.
long long WholeKwh(long long hundredths) {
  return RoundQuotient(hundredths, 100);
}

// The solar balance's year, when every month of it has its Hausverbrauch.
std::optional<YearKwh> SolarYear(const std::vector<Reading>& readings, int year) {
  if (!HasSolarReadings(readings)) return std::nullopt;
  SolarInput input;
  input.readings = readings;
  input.year = year;
  const SolarOutcome outcome = ComputeSolarBalance(input);
  if (!outcome.balance) return std::nullopt;
  long long house = 0;
  // Own use and Bezug start at zero and turn nullopt for good at the first month without the
  // figure. A month without Hausverbrauch drops the whole year, so a year missing own use in one
  // month still counts by its Bezug.
  std::optional<long long> own = 0;
  std::optional<long long> net = 0;
  for (const SolarMonth& month : outcome.balance->months) {
    if (!month.hausverbrauch) return std::nullopt;
    house += *month.hausverbrauch;
    own = own && month.eigenverbrauch ? std::optional(*own + *month.eigenverbrauch) : std::nullopt;
    net = net && month.bezug ? std::optional(*net + *month.bezug) : std::nullopt;
  }
  YearKwh kwh;
  kwh.consumptionKwh = WholeKwh(house);
  kwh.basis = "Hausverbrauch laut Solarbilanz";
  if (own) {
    // Hausverbrauch = Bezug + Eigenverbrauch, so the grid's share is what
    // the balance shows less what the house made and used itself.
    kwh.selfUsedKwh = WholeKwh(*own);
    // Both sides are rounded before the subtraction, so grid plus self-used always equals the
    // rounded Hausverbrauch.
    kwh.gridKwh = kwh.consumptionKwh - *kwh.selfUsedKwh;
  } else if (net) {
    // A meter that runs backwards counts only the net import.
    kwh.gridKwh = WholeKwh(*net);
  } else {
    // Neither grid figure is known for every month, so the balance gives no year.
    return std::nullopt;
  }
  return kwh;
}

// The year's Bezug in whole kWh when the Lastgang has every day of it.
std::optional<long long> LastgangYear(const LastgangDays& lastgang, int year) {
  // Each day from 1 January to 31 December must be in the map, 365 or 366 of them; one missing day
  // gives nullopt.
  MicroKwh sum = 0;
  for (DayNumber day = DayOf(year, 1, 1); day <= DayOf(year, 12, 31); ++day) {
    const auto found = lastgang.find(day);
    if (found == lastgang.end()) return std::nullopt;
    sum += found->second;
  }
  return RoundQuotient(sum, 1'000'000);
}

// The Bezug of every day of the year, counted as the bill by days counts it.
std::optional<YearKwh> BezugYear(const std::vector<Reading>& readings, const LastgangDays& lastgang,
                                 int year) {
  const DayNumber from = DayOf(year, 1, 1);
  const DayNumber to = DayOf(year, 12, 31);
  const BookZones zones = ZonesOfReadings(readings, from, to, lastgang);
  if (zones.zones.empty()) return std::nullopt;
  const ConsumptionOutcome outcome = ConsumptionByDays(zones.zones, zones.profile, from, to);
  if (!outcome.consumption) return std::nullopt;
  double sum = 0;
  for (const ZoneConsumption& zone : outcome.consumption->zones) {
    for (const ConsumptionDay& day : zone.days) {
      // One day not marked measured drops the year, so the figure is a fully measured year or
      // nothing.
      if (!day.measured) return std::nullopt;
      sum += day.kwh;
    }
  }
  // A NaN, infinite or negative sum is no usable year.
  if (!std::isfinite(sum) || sum < 0) return std::nullopt;
  YearKwh kwh;
  kwh.consumptionKwh = std::llround(sum);
  kwh.gridKwh = kwh.consumptionKwh;
  kwh.basis = "Bezug laut Zählerbuch";
  return kwh;
}

std::optional<YearKwh> OpenYear(const YearSources& sources, int year) {
  if (!sources.openYearKwh || sources.openYear != year) return std::nullopt;
  double sum = 0;
  for (double month : *sources.openYearKwh) {
    // Written as !(month > 0) so that a NaN month fails too; a month at zero counts as not filled
    // in.
    if (!(month > 0) || !std::isfinite(month)) return std::nullopt;
    sum += month;
  }
  YearKwh kwh;
  kwh.consumptionKwh = std::llround(sum);
  kwh.gridKwh = kwh.consumptionKwh;
  kwh.basis = "Jahresdatei " + std::to_string(year);
  return kwh;
}

// The price file's first line as ReadSetting decides it, but without making
// a missing file: the comparison only reads.
double SettingsPriceRead() {
  // 0 means no price, which PriceAtYearEnd treats like a missing one.
  if (!DataFoldersUsable()) return 0;
  const auto firstLine = [](const std::filesystem::path& path) {
    // A missing or unreadable file gives an empty line; the text is cut at the first CR or LF
    // before ChooseSetting weighs the two folders.
    std::string text = ReadWholeFile(path).value_or("");
    text = text.substr(0, text.find_first_of("\r\n"));
    return Cp1252ToUtf8(text);
  };
  const DataFolderPaths& paths = GetDataFolderPaths();
  const SettingValue price =
      ChooseSetting(firstLine(paths.primary / kPriceFile), firstLine(paths.fallback / kPriceFile));
  return price.found ? price.value : 0;
}

}  // namespace

std::string UnknownYearMessage(int year) {
  return "Für " + std::to_string(year) + " ist der Verbrauch nicht für jeden Tag bekannt.";
}

YearKwhOutcome YearConsumption(const YearSources& sources, int year) {
  YearKwhOutcome outcome;
  // A figure handed in from the interval values is taken as it is; only without one is the stored
  // Lastgang summed here.
  const std::optional<long long> lastgangKwh =
      sources.lastgangKwh ? sources.lastgangKwh : LastgangYear(sources.lastgang, year);
  if (lastgangKwh && *lastgangKwh >= 0) {
    YearKwh kwh;
    kwh.consumptionKwh = kwh.gridKwh = *lastgangKwh;
    kwh.basis = "Bezug laut Lastgang";
    outcome.kwh = kwh;
  }
  // Interval values win over the solar balance, which wins over the readings by days and the open
  // year file; only when all four fail is the message set.
  if (!outcome.kwh) outcome.kwh = SolarYear(sources.readings, year);
  if (!outcome.kwh) outcome.kwh = BezugYear(sources.readings, sources.lastgang, year);
  if (!outcome.kwh) outcome.kwh = OpenYear(sources, year);
  if (!outcome.kwh) outcome.message = UnknownYearMessage(year);
  return outcome;
}

std::optional<double> PriceAtYearEnd(const std::vector<TariffRow>& rows, double settingsPrice,
                                     int year) {
  // The settings price counts only without any tariff row; with rows, a year before the first one
  // gets nullopt.
  if (rows.empty()) {
    if (settingsPrice > 0 && std::isfinite(settingsPrice)) return settingsPrice;
    return std::nullopt;
  }
  const TariffRow* row = TariffOn(rows, DayOf(year, 12, 31));
  if (row == nullptr) return std::nullopt;
  return row->price;
}

HouseholdFolder ReadHouseholdFolder(DataFolder folder) {
  HouseholdFolder read;
  const ZaehlerbuchFile book = ReadZaehlerbuch(ZaehlerbuchPath(folder));
  // A missing Zählerbuch is not reported; one that exists but cannot be read adds its message and
  // leaves the readings empty.
  read.bookFound = book.exists && book.readable;
  if (book.exists && !book.readable) read.problems.push_back(book.message);
  if (read.bookFound) read.readings = book.book.readings;
  const LastgangFile lastgang = ReadLastgang(LastgangPath(folder));
  if (!lastgang.readable) read.problems.push_back(lastgang.message);
  read.lastgang = CompleteLastgangDays(lastgang.lastgang.rows);
  const TariffFileRead tariffs = ReadTariffFile(TariffFilePath(folder));
  if (!tariffs.readable) read.problems.push_back(tariffs.message);
  if (tariffs.readable) read.tariffRows = tariffs.file.rows;
  // The settings files are read only without a tariff row, since PriceAtYearEnd ignores their
  // price otherwise.
  if (read.tariffRows.empty()) read.settingsPrice = SettingsPriceRead();
  StromspiegelChoice table = ReadStromspiegel(StromspiegelPath(folder));
  read.table = std::move(table.table);
  if (!table.message.empty()) read.problems.push_back(table.message);
  return read;
}
