#pragma once

// The solar balance from the command line:
//   wattimo --export solar ABLESUNGEN.csv ZIEL.csv --jahr JJJJ
// writes the year's table as the dialog "Solarbilanz..." exports it, with
// the prices of the data folder's Tarife.csv, else of the settings files.

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

// Nullopt when the arguments (the program's name first) ask for no solar
// export; else the exit code as the other exports give it: 0 written, 1 the
// readings could not be read, give no balance, or the target could not be
// written, 2 wrong arguments.
std::optional<int> RunSolarExport(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The lines that the help adds for it.
QString SolarExportHelp();
