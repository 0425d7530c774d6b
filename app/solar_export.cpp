/*
 * Runs the solar balance export from the command line. RunSolarExport returns no value when the
 * arguments do not ask for solar, which leaves them to other handling. Otherwise it parses
 * --export and --jahr, reads the Zählerbuch named first and the tariffs, computes the year's
 * balance and writes it as CSV to the second file. It returns 0 when the file is written, 2 for
 * wrong usage, and 1 when reading, computing or writing fails. SolarExportHelp puts the same usage
 * line into the help text.
 */
#include "app/solar_export.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>

#include "app/chart_export.h"
#include "billing/solar/solar_balance.h"
#include "billing/solar/solar_sources.h"
#include "billing/solar/solar_texts.h"
#include "readings/zaehlerbuch_file.h"
#include "record/safe_file.h"

namespace {

const char kUsage[] = "wattimo --export solar ABLESUNGEN.csv ZIEL.csv --jahr JJJJ";

// Index 0 is the program name. Either form asks for solar: "--export=solar" in any case, or
// "--export" followed by "solar" in any case. A trailing "--export" with nothing after it does not
// ask for solar.
bool AsksForSolar(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (argument.compare(QStringLiteral("--export=solar"), Qt::CaseInsensitive) == 0) return true;
    if (argument == QStringLiteral("--export") && i + 1 < arguments.size() &&
        arguments.at(i + 1).compare(QStringLiteral("solar"), Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

// Usage errors end with code 2 and point to the help.
int Wrong(QTextStream& err, const QString& message) {
  err << message << '\n' << "Hilfe: wattimo --help" << '\n';
  err.flush();
  return 2;
}

// Failures of files or data end with code 1, without the help hint.
int Failed(QTextStream& err, const QString& message) {
  err << message << '\n';
  err.flush();
  return 1;
}

std::filesystem::path PathOf(const QString& path) {
  return std::filesystem::path(path.toStdU16String());
}

}  // namespace

std::optional<int> RunSolarExport(const QStringList& arguments, QTextStream&, QTextStream& err) {
  if (!AsksForSolar(arguments)) return std::nullopt;
  QCommandLineParser parser;
  const QCommandLineOption exportTo(QStringLiteral("export"), QString(), QStringLiteral("FORMAT"));
  const QCommandLineOption year(QStringLiteral("jahr"), QString(), QStringLiteral("JJJJ"));
  parser.addOption(exportTo);
  parser.addOption(year);
  if (!parser.parse(arguments)) return Wrong(err, parser.errorText());
  // The parser takes "solar" as the value of --export, so it does not count among the two files.
  const QStringList files = parser.positionalArguments();
  if (files.size() != 2)
    return Wrong(err, QStringLiteral("--export solar braucht genau zwei Dateien: %1")
                          .arg(QString::fromLatin1(kUsage)));
  if (!parser.isSet(year))
    return Wrong(
        err,
        QStringLiteral("--export solar braucht das Jahr: %1").arg(QString::fromLatin1(kUsage)));
  bool number = false;
  const int yearNumber = parser.value(year).toInt(&number);
  // The year must have exactly four characters and lie in the reading range: "02024" reads as 2024
  // but is refused because it has five characters.
  if (!number || parser.value(year).size() != 4 || yearNumber < kFirstReadingYear ||
      yearNumber > kLastReadingYear)
    return Wrong(err, QStringLiteral("--jahr: „%1“ ist kein Jahr zwischen %2 und %3.")
                          .arg(parser.value(year))
                          .arg(kFirstReadingYear)
                          .arg(kLastReadingYear));

  const QString& source = files.at(0);
  const QString& target = files.at(1);
  const ZaehlerbuchFile book = ReadZaehlerbuch(PathOf(source));
  // A missing Zählerbuch gets its own message, while an unreadable one gives the reader's message.
  if (!book.exists)
    return Failed(err, QStringLiteral("%1\nDie Datei kann nicht gefunden werden.")
                           .arg(QDir::toNativeSeparators(source)));
  if (!book.readable) return Failed(err, QString::fromStdString(book.message));
  // Damaged lines give no reading; the balance stands on the others.
  if (!book.book.damaged.empty())
    err << QString::fromStdString(DamagedLinesText(book.book.damaged)) << '\n';

  // The tariffs come from ZaehlerbuchFolder(), not from beside the source file. A message from a
  // readable tariff file is only a warning.
  const SolarTariffs tariffs = ReadSolarTariffs(ZaehlerbuchFolder());
  if (!tariffs.readable) return Failed(err, QString::fromStdString(tariffs.message));
  if (!tariffs.message.empty()) err << QString::fromStdString(tariffs.message) << '\n';

  SolarInput input;
  input.readings = book.book.readings;
  input.tariffs = tariffs.rows;
  input.year = yearNumber;
  const SolarOutcome outcome = ComputeSolarBalance(input);
  // Without a balance, the computation's own message says why.
  if (!outcome.balance) return Failed(err, QString::fromStdString(outcome.message));
  if (!ReplaceFileContents(PathOf(target), EncodeSolarCsv(*outcome.balance)))
    return Failed(err, ExportFailedText(target));
  // Warnings written above without a flush are pushed out before success is returned.
  err.flush();
  return 0;
}

QString SolarExportHelp() {
  return QStringLiteral(
             "\nSolarbilanz:\n  %1\n"
             "    Schreibt die Solarbilanz des Jahres JJJJ (je Monat Erzeugung, Eigenverbrauch,\n"
             "    Einspeisung, Bezug, Hausverbrauch, Eigenverbrauchsquote, Autarkiegrad und\n"
             "    Ersparnis) aus dem Zählerbuch ABLESUNGEN.csv als CSV nach ZIEL.csv. Die Preise\n"
             "    kommen aus Tarife.csv im Datenordner, sonst aus den Einstellungen.\n")
      .arg(QString::fromLatin1(kUsage));
}
