#pragma once

// The household comparison from the command line:
//   wattimo --haushaltsvergleich [--verbrauch KWH] --personen N
//           --wohnform haus|wohnung [--warmwasser-strom] [--abzug KWH]
//           [--jahr JJJJ] [--preis EURO] [--co2 G]
// prints the class, the way to the next class and to A and the CO2 as the
// dialog "Haushaltsvergleich..." shows them, and writes nothing.

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

// Nullopt when the arguments (the program's name first) do not ask for it;
// else the exit code: 0 printed, 1 no kWh for that year, 2 wrong arguments.
std::optional<int> RunHouseholdComparison(const QStringList& arguments, QTextStream& out,
                                          QTextStream& err);

// The lines that the help adds for it.
QString HouseholdComparisonHelp();
