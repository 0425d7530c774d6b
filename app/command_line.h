#pragma once

#include <QStringList>
#include <QTextStream>
#include <optional>

// The command line beyond a document to open:
//   wattimo --help | --version
//   wattimo --export csv|pdf|png|svg DATEI.kwh ZIEL
//   wattimo --export csv|pdf|png|svg ABLESUNGEN.csv ZIEL --jahr JJJJ
//           [--verteilung gleichmaessig|profil]
//   wattimo --abrechnung [--von TT.MM.JJJJ --bis TT.MM.JJJJ] [--abschlag BETRAG]
//           [--anzahl 11|12] [--faellig TAG]
//   wattimo --lastgang DATEI [--tage]
// A source named *.csv, or --jahr or --verteilung given, is a file of meter
// readings (see readings_export.h); anything else a year file.
// An export runs without a window, and without a display: with neither
// DISPLAY nor WAYLAND_DISPLAY set it paints on Qt's offscreen platform.

// Serves the command line before any application object exists. Nullopt
// when it is an ordinary start (no arguments, a document to open, or only
// Qt's own one-dash options): the window then starts as always, and nothing
// has been loaded for the check. Otherwise the program's exit code: 0 done,
// 1 the document could not be read (or holds no reading), the target not
// written or the bill not computed, 2 wrong arguments.
std::optional<int> RunCommandLine(int& argc, char** argv);

// The same once an application object exists (a QGuiApplication for an
// export); arguments start with the program's name. Help and version go to
// out, messages to err.
int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);
