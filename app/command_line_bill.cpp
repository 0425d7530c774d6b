/*
 * Adds the --abrechnung options to the shared parser and, when they are asked for, computes the
 * bill from the data folder without a window. RunBillCommand checks the options and reads the
 * Zählerbuch, the tariff file and the Lastgang. It starts from the stored billing settings,
 * replaces them with whatever options were given, checks the result and prints the bill's summary
 * lines to out. Problems go to err with exit code 1 or 2.
 */
#include "app/command_line_bill.h"

#include <string>

#include "billing/forecast/forecast_settings_file.h"
#include "billing/period/bill_from_household_files.h"
#include "billing/period/bill_texts.h"
#include "billing/tariffs/tariff_file.h"
#include "loadcurve/lastgang_days.h"
#include "loadcurve/lastgang_file.h"
#include "readings/zaehlerbuch_file.h"
#include "record/data_folders.h"

namespace {

const char kHelpHint[] = "Hilfe: wattimo --help";

const char* const kBill = "abrechnung";
const char* const kFrom = "von";
const char* const kTo = "bis";
const char* const kAdvance = "abschlag";
const char* const kCount = "anzahl";
const char* const kDueDay = "faellig";

// Code 2 means wrong arguments and adds the hint to --help. Code 1 prints the message alone.
int Fail(QTextStream& err, int code, const std::string& message) {
  err << QString::fromStdString(message) << '\n';
  if (code == 2) err << kHelpHint << '\n';
  err.flush();
  return code;
}

QString Option(const char* name) {
  return QString::fromLatin1(name);
}

}  // namespace

void AddBillOptions(QCommandLineParser& parser) {
  parser.addOption(QCommandLineOption(
      Option(kBill),
      QStringLiteral("Berechnet die Abrechnung nach Tagen aus Zaehlerbuch.csv und "
                     "Tarife.csv des Datenordners und gibt sie zeilenweise aus. Die "
                     "folgenden Optionen ersetzen die gespeicherten Einstellungen.")));
  parser.addOption(QCommandLineOption(Option(kFrom),
                                      QStringLiteral("Mit --abrechnung: Beginn des Zeitraums."),
                                      QStringLiteral("TT.MM.JJJJ")));
  parser.addOption(QCommandLineOption(Option(kTo),
                                      QStringLiteral("Mit --abrechnung: Ende des Zeitraums."),
                                      QStringLiteral("TT.MM.JJJJ")));
  parser.addOption(QCommandLineOption(Option(kAdvance),
                                      QStringLiteral("Mit --abrechnung: der monatliche Abschlag."),
                                      QStringLiteral("BETRAG")));
  parser.addOption(QCommandLineOption(
      Option(kCount), QStringLiteral("Mit --abrechnung: 11 oder 12 Abschläge im Jahr."),
      QStringLiteral("ANZAHL")));
  parser.addOption(QCommandLineOption(
      Option(kDueDay),
      QStringLiteral("Mit --abrechnung: der Fälligkeitstag der Abschläge (1 bis 28)."),
      QStringLiteral("TAG")));
}

std::optional<int> RunBillCommand(const QCommandLineParser& parser, QTextStream& out,
                                  QTextStream& err) {
  const bool bill = parser.isSet(Option(kBill));
  if (!bill) {
    // Without --abrechnung, any of its companion options is a mistake: "--von 01.01.2024" on its
    // own gives exit code 2 instead of being ignored.
    for (const char* name : {kFrom, kTo, kAdvance, kCount, kDueDay}) {
      if (parser.isSet(Option(name)))
        return Fail(err, 2, "--" + std::string(name) + " gilt nur mit --abrechnung.");
    }
    return std::nullopt;
  }
  if (!parser.positionalArguments().isEmpty())
    return Fail(err, 2, "--abrechnung nimmt keine Dateien: es liest den Datenordner.");
  // Giving exactly one of the two is refused. With neither, both dates stay as stored.
  if (parser.isSet(Option(kFrom)) != parser.isSet(Option(kTo)))
    return Fail(err, 2, "--von und --bis gehören zusammen.");

  const DataFolder folder = ZaehlerbuchFolder();
  const std::filesystem::path bookPath = ZaehlerbuchPath(folder);
  const ZaehlerbuchFile book = ReadZaehlerbuch(bookPath);
  // A missing Zählerbuch is reported with its full path. One that exists but cannot be read is
  // reported with the reader's own message.
  if (!book.exists)
    return Fail(err, 1, bookPath.string() + "\nDas Zählerbuch kann nicht gefunden werden.");
  if (!book.readable) return Fail(err, 1, book.message);
  const TariffFileRead tariffs = ReadTariffFile(TariffFilePath(folder));
  if (!tariffs.readable) return Fail(err, 1, tariffs.message);

  const LastgangFile lastgang = ReadLastgang(LastgangPath(folder));
  if (!lastgang.readable) return Fail(err, 1, lastgang.message);

  BookBillRequest request;
  request.readings = book.book.readings;
  request.lastgang = CompleteLastgangDays(lastgang.lastgang.rows);
  request.tariffRows = tariffs.file.rows;
  // The price and base fee are read from the setting files only when the tariff file has no rows.
  // Once the file has rows, those settings play no part.
  if (request.tariffRows.empty()) {
    request.settingsPrice = ReadSetting(kPriceFile).value;
    request.settingsBaseFee = ReadSetting(kBaseFeeFile).value;
  }
  // The stored texts come first, so each option below overrides exactly one field and the rest
  // stay as saved.
  request.texts =
      StoredBillTexts(ReadBillingSettings(), ReadBillPeriodSettings(), request.readings);
  const auto take = [&](const char* name, std::string& field) {
    if (parser.isSet(Option(name))) field = parser.value(Option(name)).toStdString();
  };
  take(kFrom, request.texts.from);
  take(kTo, request.texts.to);
  take(kAdvance, request.texts.advance);
  take(kCount, request.texts.advanceCount);
  take(kDueDay, request.texts.dueDay);
  // What the household typed or passed does not hold: the arguments are wrong.
  const BillPlanCheck plan = CheckBillTexts(request.texts);
  // A failing check stops before any bill is computed, and the checker's message is printed.
  if (!plan.plan) return Fail(err, 2, plan.message);

  // Exit code 1 when the figures do not allow a bill, for instance when the period has no measured
  // day.
  const BillOutcome outcome = BillFromBook(request);
  if (!outcome.bill) return Fail(err, 1, outcome.message);
  // Damaged lines are left out of the bill; a script's reader should know.
  if (!book.book.damaged.empty()) {
    err << QStringLiteral("Zaehlerbuch.csv:\n")
        << QString::fromStdString(DamagedLinesText(book.book.damaged)) << '\n';
  }
  // A readable tariff file may still carry a message. Like the damaged lines, it goes to err, so
  // out holds only the bill's lines.
  if (!tariffs.message.empty()) err << QString::fromStdString(tariffs.message) << '\n';
  err.flush();
  for (const std::string& line : BillSummaryLines(*outcome.bill))
    out << QString::fromStdString(line) << '\n';
  out.flush();
  return 0;
}
