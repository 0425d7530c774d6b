/*
 * Reads a Lastgang file named on the command line and prints its sums per month or per day.
 * RunLastgangCommand checks the options and reads the data folder's mapping file first, because
 * the reader needs its mappings. Refused lines, notes and missing days go to err, and the sums go
 * to out. Only with --uebernehmen does TakeIntoLastgang merge the intervals into Lastgang.csv. It
 * keeps stored values when a value of equal quality would change them, and writes only if the file
 * still holds the bytes it read. Fail ends every refused path and prints its message to err.
 */
#include "app/command_line_lastgang.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <string>

#include "loadcurve/lastgang_file.h"
#include "loadcurve/lastgang_mapping.h"
#include "loadcurve/lastgang_merge.h"
#include "loadcurve/lastgang_reader.h"
#include "loadcurve/lastgang_summary.h"
#include "loadcurve/sheets/lastgang_file_reading.h"
#include "readings/zaehlerbuch_file.h"
#include "record/guarded_file.h"

namespace {

const char kHelpHint[] = "Hilfe: wattimo --help";
const char* const kLastgang = "lastgang";
const char* const kDays = "tage";
const char* const kTake = "uebernehmen";

QString Option(const char* name) {
  return QString::fromLatin1(name);
}

int Fail(QTextStream& err, int code, const QString& message) {
  err << message << '\n';
  if (code == 2) err << kHelpHint << '\n';
  err.flush();
  return code;
}

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// True as soon as one interval carries an energy value; a file whose intervals all lack one counts
// as empty.
bool HasValue(const LastgangReading& reading) {
  return std::any_of(reading.intervals.begin(), reading.intervals.end(),
                     [](const LoadInterval& interval) { return interval.energy.has_value(); });
}

// Adds the file's values to Lastgang.csv under the data folder's lock. A
// value stored already is kept where one of the same quality would change
// it: a script must not overwrite what the household has checked, it is
// told instead. 0 written, 1 not.
int TakeIntoLastgang(const LastgangReading& reading, const QString& sourcePath, QTextStream& err) {
  const std::filesystem::path target = LastgangPath(ZaehlerbuchFolder());
  std::error_code error;
  // The error_code overload keeps create_directories from throwing; its outcome is not checked
  // here.
  std::filesystem::create_directories(target.parent_path(), error);
  const FileRead before = ReadFileBytes(target);
  if (!before.readable) {
    return Fail(err, 1,
                QStringLiteral("Der Lastgang\n%1\nkann nicht gelesen werden.")
                    .arg(QString::fromStdString(target.string())));
  }
  // When no file exists yet (no bytes), the merge starts from an empty Lastgang.
  const Lastgang stored = before.bytes ? DecodeLastgang(*before.bytes) : Lastgang{};
  // Only the file name, not its folder, is passed to the merge as the source.
  const std::string sourceName = QFileInfo(sourcePath).fileName().toStdString();
  const LastgangMerge merged =
      MergeLastgang(stored, reading.intervals, sourceName, EqualQualityRule::KeepStored);
  // Each quarter-hour that was left unreplaced is counted once, for example "1 Viertelstunde" or
  // "3 Viertelstunden".
  if (merged.counts.keptDifferent > 0) {
    err << merged.counts.keptDifferent
        << (merged.counts.keptDifferent == 1 ? " Viertelstunde" : " Viertelstunden")
        << " mit anderem Wert nicht ersetzt\n";
  }
  const std::string bytes = EncodeLastgang(merged.lastgang);
  // If the merge changes nothing, the file is not touched and the run ends with 0, so taking the
  // same file twice writes only once.
  if (before.bytes && *before.bytes == bytes) return 0;
  // The bytes read before are handed over so the write happens only if nobody changed the file
  // meanwhile; otherwise Changed is returned and nothing is overwritten.
  const GuardedWrite write = ReplaceIfUnchanged(target, before.bytes, bytes);
  if (write.outcome == GuardedOutcome::Changed) {
    return Fail(err, 1, Text(ChangedWhileOpenMessage(kLastgangFile)));
  }
  if (write.outcome != GuardedOutcome::Written) {
    return Fail(err, 1,
                QStringLiteral("Der Lastgang\n%1\nkann nicht gespeichert werden.")
                    .arg(QString::fromStdString(target.string())));
  }
  return 0;
}

}  // namespace

void AddLastgangOptions(QCommandLineParser& parser) {
  // These descriptions belong to the main parser and so appear in its help.
  parser.addOption(QCommandLineOption(
      Option(kLastgang),
      QStringLiteral("Liest DATEI, den Lastgang (Viertelstundenwerte) aus dem Portal des "
                     "Netzbetreibers oder eines Smart-Meter-Gateways (CSV oder .xlsx), und gibt "
                     "das erkannte "
                     "Format und je Monat kWh, Viertelstunden, fehlende Viertelstunden und "
                     "Ersatzwerte aus, die Einspeisung unter „Zählwerk: Einspeisung“. Es wird "
                     "nichts gespeichert."),
      QStringLiteral("DATEI")));
  parser.addOption(QCommandLineOption(
      Option(kDays), QStringLiteral("Mit --lastgang: eine Zeile je Tag statt je Monat.")));
  parser.addOption(QCommandLineOption(
      Option(kTake),
      QStringLiteral("Mit --lastgang: die Werte der Datei in Lastgang.csv im Datenordner "
                     "übernehmen. Ein gespeicherter Wert, den ein Wert gleicher Qualität "
                     "ändern würde, bleibt und wird gezählt.")));
}

std::optional<int> RunLastgangCommand(const QCommandLineParser& parser, QTextStream& out,
                                      QTextStream& err) {
  // --tage or --uebernehmen without --lastgang is refused with 2 rather than ignored.
  if (!parser.isSet(Option(kLastgang))) {
    if (parser.isSet(Option(kDays))) {
      return Fail(err, 2, QStringLiteral("--tage gilt nur mit --lastgang."));
    }
    if (parser.isSet(Option(kTake))) {
      return Fail(err, 2, QStringLiteral("--uebernehmen gilt nur mit --lastgang."));
    }
    return std::nullopt;
  }
  // The file is the value of --lastgang, so any further positional argument is refused.
  if (!parser.positionalArguments().isEmpty()) {
    return Fail(err, 2,
                QStringLiteral("--lastgang liest genau eine Datei: wattimo --lastgang "
                               "DATEI [--tage]"));
  }
  const QString path = parser.value(Option(kLastgang));
  const LastgangMappingRead mappings =
      ReadLastgangMappingFile(LastgangMappingPath(ZaehlerbuchFolder()));
  if (!mappings.readable) return Fail(err, 1, Text(mappings.message));
  const LastgangReading reading = ReadLastgangFromFile(
      std::filesystem::path(QFile::encodeName(path).toStdString()), mappings.file.mappings);
  // A non-empty message means the file could not be read as a Lastgang at all.
  if (!reading.message.empty()) return Fail(err, 1, Text(reading.message));
  for (const RefusedLastgangLine& refused : reading.refused) {
    err << QStringLiteral("Zeile %1: %2").arg(refused.line).arg(Text(refused.reason)) << '\n';
  }
  if (!HasValue(reading)) {
    return Fail(err, 1, QStringLiteral("In der Datei steht kein einziger Wert."));
  }
  for (const std::string& note : reading.notes) err << Text(note) << '\n';
  // Missing days are listed for both registers, and feed-in notes are marked "(Einspeisung)".
  for (const LoadRegister reg : {LoadRegister::Bezug, LoadRegister::Einspeisung}) {
    for (const std::string& note : MissingDayNotes(reading.intervals, reg)) {
      err << Text(note) << (reg == LoadRegister::Einspeisung ? " (Einspeisung)" : "") << '\n';
    }
  }
  // err is flushed before anything goes to out, so the notes come before the sums.
  err.flush();
  const SumPeriod period = parser.isSet(Option(kDays)) ? SumPeriod::Day : SumPeriod::Month;
  for (const std::string& line : LastgangSummaryLines(reading, period)) out << Text(line) << '\n';
  out.flush();
  // The sums are already printed when the takeover runs, so they appear even when writing ends
  // with 1.
  if (parser.isSet(Option(kTake))) return TakeIntoLastgang(reading, path, err);
  return 0;
}
