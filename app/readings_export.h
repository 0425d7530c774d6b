#pragma once

// The exports from a file of meter readings instead of a year file:
//   wattimo --export FORMAT ABLESUNGEN.csv ZIEL --jahr JJJJ [--verteilung ...]
// The file is the Zählerbuch or any table of readings that "Importieren..."
// reads. The year's months are spread from the readings, and each complete
// month is written as a meter entry of that month into an empty year would
// write it; a partial or empty month stays empty. A Lastgang.csv beside the
// file gives its complete days, which count as "In das Jahr übernehmen..."
// counts them. Once Tarife.csv of the
// data folder has rows, they price the months as "In das Jahr
// übernehmen..." prices them; a month they cannot price stays empty too.

#include <QString>
#include <QTextStream>
#include <string>
#include <vector>

#include "app/chart_export.h"
#include "billing/tariffs/tariff_row.h"
#include "readings/reading_spread.h"

// The price per kWh and the monthly base fee, as the settings files hold
// them; or, once it has any, the rows of Tarife.csv, which then alone price
// the months.
struct MonthPrices {
  double price = 0;
  double baseFee = 0;
  std::vector<TariffRow> tariffs;
};

// From the settings files of the data folders, as the meter reading dialog
// reads them, but without creating a missing file: an export leaves the data
// folders as they are. 0 for a file that is missing or empty.
MonthPrices PricesFromSettings();

// The year as the exports take it: the complete months of `year` (not those
// whose Bezug comes out below zero), their texts and bar values as a meter
// entry stores them, the totals summed from the month texts, the large scale
// once a month is beyond the small one. documentTitle stays the caller's.
// A month the tariffs cannot price is left out, and why is added to
// unpriced (German, one line each) when it is given.
ExportSource YearFromReadings(const BezugDaySource& spread, int year, const MonthPrices& prices,
                              std::vector<std::string>* unpriced = nullptr);

struct ReadingsExport {
  ExportFormat format = ExportFormat::Csv;
  QString readingsPath;
  QString target;
  int year = 0;
  SpreadMode mode = SpreadMode::Profile;
};

// Reads the file, names the lines it does not take on err, and writes the
// export. 0 when it is written; 1 with a German message on err when the file
// or the Lastgang.csv beside it cannot be read, the file holds no reading,
// or the target cannot be written.
int ExportFromReadings(const ReadingsExport& request, QTextStream& err);
