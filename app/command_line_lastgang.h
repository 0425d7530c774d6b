#pragma once

// "wattimo --lastgang DATEI [--tage] [--uebernehmen]": a grid operator's
// Lastgang read as the dialog reads it, summed per month (or per day) of
// German local time and printed as lines for scripts; only with
// --uebernehmen are its values added to Lastgang.csv.

#include <QCommandLineParser>
#include <QTextStream>
#include <optional>

// Adds --lastgang, --tage and --uebernehmen.
void AddLastgangOptions(QCommandLineParser& parser);

// Nullopt when --lastgang is not asked for; otherwise the exit code: 0 the
// lines are printed, 1 the file is no Lastgang the program can read or holds
// no single value, or Lastgang.csv cannot be read or written, 2 wrong
// arguments. Notes, refused lines and missing
// quarter-hours go to err.
std::optional<int> RunLastgangCommand(const QCommandLineParser& parser, QTextStream& out,
                                      QTextStream& err);
