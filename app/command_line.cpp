/*
 * Handles every start that names one of the program's own options, without showing a window.
 * RunCommandLine(argc, argv) first scans the raw arguments. With none of its options it returns
 * nullopt and the window starts. Otherwise it installs a filter for Qt's messages, creates a core
 * application (or a GUI application for an export) and passes the arguments on. The second
 * RunCommandLine tries the solar, household, bill, dynamic-tariff and Lastgang commands in turn,
 * each returning an exit code when it claims the call. Anything left over runs --export, either
 * from a year file or from a file of readings.
 */
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/chart_export.h"
#include "app/command_line_bill.h"
#include "app/command_line_dynamic.h"
#include "app/command_line_household.h"
#include "app/command_line_lastgang.h"
#include "app/readings_export.h"
#include "app/solar_export.h"
#include "platform/base/qt_translations.h"
#include "record/kwh_archive.h"
#include "record/pelmo1_doc.h"
#include "resources/version_texts.h"

namespace {

// The same words as the window's messages about a .kwh file.
const char kFileNotFound[] =
    "%1\nDie Datei kann nicht gefunden werden.\nÜberprüfen Sie, ob der korrekte Pfad und "
    "Dateiname angegeben wurde.";
// kOpenFailed covers both an unreadable file and a load that ends in LoadResult::ReadError.
const char kOpenFailed[] = "Fehler beim Öffnen des Dokuments.";
const char kUnexpectedFormat[] = "Unerwartetes Dateiformat.";

const char kHelpHint[] = "Hilfe: wattimo --help";

// Options of the program's own; Qt's options have one dash and belong to
// the window's start.
bool IsProgramOption(const char* argument) {
  // Any double-dash argument counts, even an unknown one, so it still reaches the parser and ends
  // with exit code 2. "-h", "-?" and "-v" are the only one-dash options claimed.
  return std::strncmp(argument, "--", 2) == 0 || std::strcmp(argument, "-h") == 0 ||
         std::strcmp(argument, "-?") == 0 || std::strcmp(argument, "-v") == 0;
}

bool IsExportOption(const char* argument) {
  // Matches both spellings the parser accepts, "--export png" and "--export=png". "--exports"
  // matches neither.
  return std::strcmp(argument, "--export") == 0 || std::strncmp(argument, "--export=", 9) == 0;
}

// Nothing is shown, so no display is needed; without one Qt would end the
// program before it could say why.
void PaintOffscreenWithoutDisplay() {
  // With either display variable set, the platform Qt would choose is left as it is.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
}

// Qt's own remarks in English (a missing runtime folder, say) would stand
// between the program's German messages; only its errors are passed on.
QtMessageHandler g_qtMessages = nullptr;

void PassOnlyQtErrors(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Warnings, info and debug messages are dropped. Critical and fatal ones go to the handler
  // installed before this one, or, when there was none, to stderr in Qt's log format.
  if (type != QtCriticalMsg && type != QtFatalMsg) return;
  if (g_qtMessages != nullptr) {
    g_qtMessages(type, context, text);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
  }
}

// The year of a .kwh file, or the message why it cannot be had.
std::optional<QString> LoadYear(const QString& path, CPelmo1Doc& doc) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    // A file that cannot be opened gets the not-found message only when it does not exist. A
    // missing permission, for example, gives the general open failure.
    if (!file.exists()) return QString::fromUtf8(kFileNotFound).arg(QDir::toNativeSeparators(path));
    return QString::fromUtf8(kOpenFailed);
  }
  const QByteArray bytes = file.readAll();
  // A read error partway through counts as an open failure, before any byte reaches the document.
  if (file.error() != QFileDevice::NoError) return QString::fromUtf8(kOpenFailed);
  // The document is put into its new-document state before the bytes are loaded into it.
  doc.OnNewDocument();
  switch (LoadDocument(doc, std::string_view(bytes.constData(), bytes.size()))) {
    case LoadResult::Ok:
      return std::nullopt;
    case LoadResult::UnexpectedFormat:
      return QString::fromUtf8(kUnexpectedFormat);
    case LoadResult::ReadError:
      break;
  }
  return QString::fromUtf8(kOpenFailed);
}

// The chart's copies as a freshly opened document gives them to the view.
ExportSource SourceOf(const CPelmo1Doc& doc, const QString& path) {
  ExportSource source;
  // Only the figures and label texts are copied. The marker and the comparison stay empty, so a
  // command-line export shows the open year alone.
  source.kwh = doc.m_dKwh;
  source.scale = doc.m_strScale;
  source.labels.euro = doc.m_strEuro;
  source.labels.kwh = doc.m_strKwh;
  source.labels.totalKwh = doc.m_strTotalKwh;
  source.labels.totalEuro = doc.m_strTotalEuro;
  // The title uses the file name without its folder: "daten/2023.kwh" gives "2023.kwh".
  source.documentTitle = QFileInfo(path).fileName().toStdString();
  return source;
}

int WrongArguments(QTextStream& err, const QString& message) {
  err << message << '\n' << kHelpHint << '\n';
  err.flush();
  // Exit code 2 marks wrong arguments, and every such message is followed by the hint to --help.
  return 2;
}

// "--jahr": four digits, a year a reading may carry.
std::optional<int> YearNamed(const QString& text) {
  static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
  // The pattern rejects signs, spaces and other lengths before toInt, so "+202" and "02024" fail
  // here. The range check then limits a four-digit number to the years a reading may carry.
  if (!fourDigits.match(text).hasMatch()) return std::nullopt;
  const int year = text.toInt();
  if (year < kFirstReadingYear || year > kLastReadingYear) return std::nullopt;
  return year;
}

// "--verteilung": the ASCII spelling for scripts, and the German one.
std::optional<SpreadMode> SpreadNamed(const QString& text) {
  // Only exact, case-sensitive matches count: "Profil" is unknown.
  if (text == QStringLiteral("profil")) return SpreadMode::Profile;
  if (text == QStringLiteral("gleichmaessig") || text == QStringLiteral("gleichmäßig")) {
    return SpreadMode::Even;
  }
  return std::nullopt;
}

// The export from a file of readings.
int RunReadingsExport(ExportFormat format, const QStringList& files,
                      const std::optional<QString>& yearText,
                      const std::optional<QString>& spreadText, QTextStream& err) {
  if (files.size() != 2) {
    return WrongArguments(err, QStringLiteral("--export braucht genau zwei Dateien: wattimo "
                                              "--export FORMAT ABLESUNGEN.csv ZIEL --jahr JJJJ"));
  }
  if (!yearText) {
    return WrongArguments(err, QStringLiteral("Für den Export aus Zählerständen fehlt das Jahr: "
                                              "--jahr JJJJ"));
  }
  const std::optional<int> year = YearNamed(*yearText);
  if (!year) {
    return WrongArguments(err, QStringLiteral("„%1“ ist kein Jahr von %2 bis %3.")
                                   .arg(*yearText)
                                   .arg(kFirstReadingYear)
                                   .arg(kLastReadingYear));
  }
  // Without --verteilung the spread is the profile. A name that is given but unknown leaves mode
  // empty and ends in the error below.
  std::optional<SpreadMode> mode = SpreadMode::Profile;
  if (spreadText) mode = SpreadNamed(*spreadText);
  if (!mode) {
    return WrongArguments(err, QStringLiteral("Unbekannte Verteilung „%1“. Möglich sind "
                                              "gleichmaessig und profil.")
                                   .arg(*spreadText));
  }
  // The first file holds the readings and the second is the target, in the order the positional
  // arguments were given.
  return ExportFromReadings({format, files.at(0), files.at(1), *year, *mode}, err);
}

}  // namespace

int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  // Both are tried before the parser is built. A call that either of them answers never reaches
  // parser.parse.
  if (const std::optional<int> solar = RunSolarExport(arguments, out, err)) return *solar;
  if (const std::optional<int> compared = RunHouseholdComparison(arguments, out, err))
    return *compared;
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Wattimo zeigt den Stromverbrauch eines Jahres Monat für Monat in kWh und Euro."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("?"), QStringLiteral("help")},
                                QStringLiteral("Zeigt diese Hilfe an."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Zeigt den Programmnamen und die Version an."));
  const QCommandLineOption exportTo(
      QStringLiteral("export"),
      QStringLiteral("Schreibt das Jahr aus DATEI.kwh als FORMAT nach ZIEL, ohne ein Fenster zu "
                     "öffnen. FORMAT ist csv (Tabelle für Tabellenkalkulationen), pdf "
                     "(Verbrauchsbericht), png oder svg (Diagramm)."),
      QStringLiteral("FORMAT"));
  const QCommandLineOption year(
      QStringLiteral("jahr"),
      QStringLiteral("Mit --export: ZIEL wird aus einer Datei mit Zählerständen geschrieben (dem "
                     "Zählerbuch Zaehlerbuch.csv oder einer Tabelle, die „Importieren...“ liest), "
                     "für dieses Jahr. Nur vollständig abgelesene Monate werden gefüllt; Preis "
                     "und Grundgebühr kommen aus Tarife.csv im Datenordner, ohne Tarife dort "
                     "aus den Einstellungsdateien; ein Lastgang.csv neben der Datei zählt seine "
                     "vollständigen Tage. Mit --dynamisch: das verglichene Kalenderjahr."),
      QStringLiteral("JJJJ"));
  const QCommandLineOption spread(
      QStringLiteral("verteilung"),
      QStringLiteral("Mit --jahr: wie der Verbrauch zwischen zwei Ablesungen auf die Tage "
                     "verteilt wird, gleichmaessig oder profil (nach Standardlastprofil, "
                     "Vorgabe)."),
      QStringLiteral("ART"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(exportTo);
  parser.addOption(year);
  parser.addOption(spread);
  AddBillOptions(parser);
  AddDynamicTariffOptions(parser);
  AddLastgangOptions(parser);
  parser.addPositionalArgument(
      QStringLiteral("DATEI.kwh"),
      QStringLiteral("Die Jahresdatei, die geöffnet wird; mit --jahr die Datei mit Zählerständen "
                     "(ABLESUNGEN.csv)."),
      QStringLiteral("[DATEI.kwh]"));
  parser.addPositionalArgument(QStringLiteral("ZIEL"),
                               QStringLiteral("Mit --export: die Datei, die geschrieben wird."),
                               QStringLiteral("[ZIEL]"));

  // Any unknown option or missing option value stops here with exit code 2.
  if (!parser.parse(arguments)) return WrongArguments(err, parser.errorText());
  if (parser.isSet(help)) {
    // The texts of the two commands claimed before the parser follow Qt's generated help.
    out << parser.helpText() << SolarExportHelp() << HouseholdComparisonHelp();
    out.flush();
    return 0;
  }
  if (parser.isSet(version)) {
    out << resources::kProductName << ' ' << resources::kVersion << '\n';
    out.flush();
    return 0;
  }
  // Each returns nullopt when its option is absent and an exit code otherwise, so when several are
  // given the first in this order answers. Only a call that none of them claims goes on to
  // --export.
  if (const std::optional<int> billed = RunBillCommand(parser, out, err)) return *billed;
  if (const std::optional<int> compared = RunDynamicTariffCommand(parser, out, err))
    return *compared;
  if (const std::optional<int> read = RunLastgangCommand(parser, out, err)) return *read;
  if (!parser.isSet(exportTo)) {
    return WrongArguments(err, QStringLiteral("Unbekannter Aufruf."));
  }
  const QString formatName = parser.value(exportTo);
  const std::optional<ExportFormat> format = ExportFormatNamed(formatName);
  if (!format) {
    return WrongArguments(err, QStringLiteral("Unbekanntes Exportformat „%1“. Möglich sind "
                                              "csv, pdf, png und svg.")
                                   .arg(formatName));
  }
  const QStringList files = parser.positionalArguments();
  // The readings branch is chosen by --jahr, by --verteilung, or by a first file ending in .csv in
  // any case. "--export pdf Zaehlerbuch.CSV out.pdf" goes there even without --jahr, and then
  // fails for the missing year.
  if (parser.isSet(year) || parser.isSet(spread) ||
      (!files.isEmpty() && files.front().endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))) {
    const auto given = [&parser](const QCommandLineOption& option) {
      return parser.isSet(option) ? std::optional<QString>(parser.value(option)) : std::nullopt;
    };
    return RunReadingsExport(*format, files, given(year), given(spread), err);
  }
  if (files.size() != 2) {
    return WrongArguments(err, QStringLiteral("--export braucht genau zwei Dateien: "
                                              "wattimo --export FORMAT DATEI.kwh ZIEL"));
  }

  const QString& yearPath = files.at(0);
  const QString& target = files.at(1);
  CPelmo1Doc doc;
  if (const std::optional<QString> problem = LoadYear(yearPath, doc)) {
    err << *problem << '\n';
    err.flush();
    // Exit code 1: the arguments were right, but the file could not be read or loaded.
    return 1;
  }
  if (!WriteExport(*format, SourceOf(doc, yearPath), target)) {
    err << ExportFailedText(target) << '\n';
    err.flush();
    return 1;
  }
  return 0;
}

std::optional<int> RunCommandLine(int& argc, char** argv) {
  bool programOption = false;
  bool exporting = false;
  for (int i = 1; i < argc; ++i) {
    // Every argument is checked. A Qt-only one-dash option such as "-style" leaves both flags
    // false.
    programOption = programOption || IsProgramOption(argv[i]);
    exporting = exporting || IsExportOption(argv[i]);
  }
  // Nothing has been created or installed yet, so the ordinary start is left untouched.
  if (!programOption) return std::nullopt;

  // The handler being replaced is kept, so critical and fatal messages still reach it.
  g_qtMessages = qInstallMessageHandler(&PassOnlyQtErrors);
  // Help and version need no more than the core; an export paints.
  std::unique_ptr<QCoreApplication> application;
  // An export paints pictures and PDF pages, which needs a GUI application. Help, version and the
  // other commands only write text.
  if (exporting) {
    PaintOffscreenWithoutDisplay();
    application = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    application = std::make_unique<QCoreApplication>(argc, argv);
  }
  // Qt's own words in the help and its messages are German too.
  platform::InstallGermanQtTranslations();
  QTextStream out(stdout);
  QTextStream err(stderr);
  return RunCommandLine(QCoreApplication::arguments(), out, err);
}
