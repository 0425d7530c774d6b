#pragma once

// "wattimo --abrechnung": the bill by days from the data folder's
// Zaehlerbuch.csv and Tarife.csv, the stored billing settings overridden by
// the options, printed as lines for scripts and a monthly reminder.

#include <QCommandLineParser>
#include <QTextStream>
#include <optional>

// Adds --abrechnung, --von, --bis, --abschlag, --anzahl and --faellig.
void AddBillOptions(QCommandLineParser& parser);

// Nullopt when --abrechnung is not asked for; otherwise the exit code:
// 0 the lines are printed, 1 a file cannot be read or the bill cannot be
// computed (no measured day, a day without a tariff), 2 wrong arguments.
std::optional<int> RunBillCommand(const QCommandLineParser& parser, QTextStream& out,
                                  QTextStream& err);
