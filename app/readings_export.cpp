#include "app/readings_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "billing/tariffs/month_by_tariffs.h"
#include "billing/tariffs/tariff_file.h"
#include "chart/chart_drawing.h"
#include "chart/label_texts.h"
#include "chart/year_totals.h"
#include "loadcurve/lastgang_days.h"
#include "loadcurve/lastgang_file.h"
#include "readings/reading_import.h"
#include "readings/year_transfer.h"
#include "readings/zaehlerbuch_file.h"
#include "record/data_folders.h"
#include "record/meter_month.h"
#include "record/months.h"
#include "record/pelmo1_doc.h"

namespace {

const char kFileNotFound[] =
    "%1\nDie Datei kann nicht gefunden werden.\nÜberprüfen Sie, ob der korrekte Pfad und "
    "Dateiname angegeben wurde.";
const char kFileUnreadable[] = "%1\nDie Datei kann nicht gelesen werden.";
const char kNoReading[] = "%1\nIn der Datei steht kein Zählerstand, der gelesen werden kann.";
const char kNotTaken[] = "Nicht übernommene Zeilen aus %1:";
const char kDecimalAssumed[] =
    "Ob ',' oder '.' in %1 das Dezimaltrennzeichen ist, lässt die Datei offen; gelesen mit "
    "'%2'.";

// The first line of a settings file; empty when there is none. Unlike the
// window's reading, a missing file is not created.
std::string FirstLineIfAny(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  std::string line = ReadFirstLine(file);
  std::fclose(file);
  return line;
}

double SettingOf(std::string_view fileName) {
  const DataFolderPaths& paths = GetDataFolderPaths();
  const SettingValue value = ChooseSetting(FirstLineIfAny(paths.primary / fileName),
                                           FirstLineIfAny(paths.fallback / fileName));
  return value.found ? value.value : 0;
}

// A falling row is not read: without the old meter's last reading and the
// new meter's number the exchange cannot be filled in here.
std::string ExchangeText(const ProposedExchange& exchange) {
  return "Zeile " + std::to_string(exchange.line) + ": " + ValueText(exchange.firstNew, '.') +
         " kWh ist kleiner als der vorige Stand " + ValueText(exchange.previous, '.') + " kWh am " +
         GermanDate(exchange.previousDay) +
         "; ein Zählerwechsel, der mit „Importieren...“ eingetragen werden kann.";
}

void Say(QTextStream& err, const QString& text) {
  err << text << '\n';
  err.flush();
}

// The lines of the file that give no reading, in the order of the file.
void NameLinesNotTaken(const ImportResult& result, const QString& path, QTextStream& err) {
  std::multimap<int, std::string> lines;
  for (const RefusedLine& refused : result.refused) {
    lines.emplace(refused.line, RefusedLinesText({refused}));
  }
  for (const ProposedExchange& exchange : result.exchanges) {
    lines.emplace(exchange.line, ExchangeText(exchange));
  }
  if (lines.empty()) return;
  err << QString::fromUtf8(kNotTaken).arg(QDir::toNativeSeparators(path)) << '\n';
  for (const auto& [line, text] : lines) err << QString::fromStdString(text) << '\n';
  err.flush();
}

}  // namespace

MonthPrices PricesFromSettings() {
  MonthPrices prices;
  prices.price = SettingOf(kPriceFile);
  prices.baseFee = SettingOf(kBaseFeeFile);
  return prices;
}

ExportSource YearFromReadings(const BezugDaySource& spread, int year, const MonthPrices& prices,
                              std::vector<std::string>* unpriced) {
  const std::array<std::string, 12> emptyYear{};
  // As the transfer prices a month: the whole Bezug's kWh, the euro by the
  // tariffs of its days once there are any.
  auto byTariffs = [&](int y, int month) {
    const DayNumber from = MonthBegin(y, month);
    const DayNumber to = MonthEnd(y, month);
    return MonthEuroByTariffs(prices.tariffs, spread.BezugDays(from, to),
                              spread.Days(Register::BezugNT, from, to), y, month);
  };
  std::array<std::string, 12> refusals;
  const std::array<TransferMonth, 12> months =
      TransferYear(spread, year, emptyYear, [&](int y, int month, double kwh) {
        if (prices.tariffs.empty()) return MonthCost(kwh, prices.price, prices.baseFee);
        const MonthTariffEuro euro = byTariffs(y, month);
        refusals[static_cast<std::size_t>(month - 1)] = euro.message;
        return euro.euro.value_or(0);
      });
  ExportSource source;
  bool filled = false;
  for (std::size_t m = 0; m < months.size(); ++m) {
    const TransferMonth& month = months[m];
    if (!month.offered || month.bezug.state != MonthState::Complete) continue;
    // A month without its price would be written with a wrong euro figure.
    if (!refusals[m].empty()) {
      if (unpriced != nullptr)
        unpriced->push_back(std::string(kMonthNames[m]) + " bleibt leer: " + refusals[m]);
      continue;
    }
    source.kwh[m] = month.kwh;
    source.labels.kwh[m] = KwhText(month.kwh);
    source.labels.euro[m] = EuroText(month.euro);
    if (month.kwh > ScaleEnd(false)) source.scale = kLargeScaleMarker;
    filled = true;
  }
  // An empty year shows no totals, as a new document does.
  if (filled) {
    const YearTotals totals = TotalsOfMonthTexts(source.labels);
    source.labels.totalKwh = TotalKwhText(totals.kwh);
    source.labels.totalEuro = TotalEuroText(totals.euro);
  }
  return source;
}

int ExportFromReadings(const ReadingsExport& request, QTextStream& err) {
  const QString shownPath = QDir::toNativeSeparators(request.readingsPath);
  QFile file(request.readingsPath);
  if (!file.open(QIODevice::ReadOnly)) {
    Say(err, QString::fromUtf8(file.exists() ? kFileUnreadable : kFileNotFound).arg(shownPath));
    return 1;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    Say(err, QString::fromUtf8(kFileUnreadable).arg(shownPath));
    return 1;
  }

  // Read as an import into an empty Zählerbuch: the same tolerance, the
  // same refusals, a row repeated in the file taken once.
  const ImportResult result = ParseImport(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), {}, {});
  if (!result.message.empty()) {
    Say(err, shownPath + QLatin1Char('\n') + QString::fromStdString(result.message));
    return 1;
  }
  NameLinesNotTaken(result, request.readingsPath, err);
  std::vector<Reading> readings = MergeImport({}, result);
  if (readings.empty()) {
    Say(err, QString::fromUtf8(kNoReading).arg(shownPath));
    return 1;
  }
  if (result.decimalOpen) {
    Say(err, QString::fromUtf8(kDecimalAssumed).arg(shownPath).arg(QLatin1Char(result.decimal)));
  }

  // The tariffs beside the Zählerbuch price the months as the transfer
  // prices them; a file that cannot be read would price none of them.
  MonthPrices prices = PricesFromSettings();
  const TariffFileRead tariffs = ReadTariffFile(TariffFilePath(ZaehlerbuchFolder()));
  if (!tariffs.readable) {
    Say(err, QString::fromStdString(tariffs.message));
    return 1;
  }
  if (!tariffs.message.empty()) Say(err, QString::fromStdString(tariffs.message));
  prices.tariffs = tariffs.file.rows;

  // The Lastgang beside the readings counts its complete days; one that
  // cannot be read would give other months than it should.
  const QString lastgangPath =
      QFileInfo(request.readingsPath)
          .absoluteDir()
          .filePath(QString::fromUtf8(kLastgangFile.data(),
                                      static_cast<qsizetype>(kLastgangFile.size())));
  const LastgangFile lastgang =
      ReadLastgang(std::filesystem::path(QFile::encodeName(lastgangPath).toStdString()));
  if (!lastgang.readable) {
    Say(err, QString::fromStdString(lastgang.message));
    return 1;
  }
  if (!lastgang.lastgang.damaged.empty()) {
    err << QString::fromUtf8(kNotTaken).arg(QDir::toNativeSeparators(lastgangPath)) << '\n'
        << QString::fromStdString(DamagedLinesText(lastgang.lastgang.damaged)) << '\n';
    err.flush();
  }

  const MergedBezug days(ReadingSpread(std::move(readings), request.mode),
                         CompleteLastgangDays(lastgang.lastgang.rows));
  std::vector<std::string> unpriced;
  ExportSource source = YearFromReadings(days, request.year, prices, &unpriced);
  for (const std::string& why : unpriced) Say(err, QString::fromStdString(why));
  source.documentTitle = QStringLiteral("%1, %2")
                             .arg(QFileInfo(request.readingsPath).fileName())
                             .arg(request.year)
                             .toStdString();
  if (!WriteExport(request.format, source, request.target)) {
    Say(err, ExportFailedText(request.target));
    return 1;
  }
  return 0;
}
