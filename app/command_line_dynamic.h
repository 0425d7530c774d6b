#pragma once

// "wattimo --dynamisch PREISE.csv --jahr JJJJ": would a dynamic tariff have
// cost less? The price file is read directly, the consumption comes from
// --verbrauch (the year's kWh along the load profile) or the data folder,
// the fixed side from the data folder's Tarife.csv (or the settings files),
// the terms from its DynamischerTarif.csv with the options replacing their
// fields. Nothing is written.

#include <QCommandLineParser>
#include <QTextStream>
#include <optional>

// Adds --dynamisch, --verbrauch, --aufschlag, --faktor, --mwst,
// --grundpreis, --obergrenze, --untergrenze and --gebiet; --jahr is the
// export's.
void AddDynamicTariffOptions(QCommandLineParser& parser);

// Nullopt when --dynamisch is not asked for; otherwise the exit code: 0 the
// lines are printed; 1 a file cannot be read (the prices, Tarife.csv, the
// terms), no consumption for the year, a quarter-hour of the year without a
// price; 2 wrong arguments (a value that is no number or out of range, a
// missing --jahr or --aufschlag).
std::optional<int> RunDynamicTariffCommand(const QCommandLineParser& parser, QTextStream& out,
                                           QTextStream& err);
