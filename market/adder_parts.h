#pragma once

// "Aufschlag berechnen": the net adders A of a German dynamic tariff summed
// from their parts. The supplier's markup and the grid fee are the
// household's own figures; Stromsteuer, KWKG-Umlage, Offshore-Netzumlage,
// the Aufschlag für besondere Netznutzung and the Konzessionsabgabe (by the
// town's size) are the year's, all in ct/kWh net. A year after the latest
// known takes the latest figures and says so ("Werte von 2026"); one before
// the earliest the earliest.

#include <string>
#include <vector>

enum class TownSize {
  UpTo25000,   // 1.32 ct
  UpTo100000,  // 1.59 ct
  UpTo500000,  // 1.99 ct
  Larger,      // 2.39 ct
  OffPeak,     // Schwachlast: 0.61 ct
};

struct AdderInput {
  int year = 2026;
  double supplierMarkup = 0;  // ct/kWh net
  double gridFee = 0;         // ct/kWh net
  TownSize town = TownSize::UpTo25000;
};

struct AdderPart {
  std::string name;  // "Stromsteuer", …
  double cents = 0;  // ct/kWh net
};

struct AdderSum {
  int figuresYear = 2026;        // the year whose figures were taken
  std::string figuresNote;       // "Werte von 2026" where it is not the year asked for
  std::vector<AdderPart> parts;  // in the order above
  double total = 0;              // A, ct/kWh net, exact to 1/10000 ct
};

AdderSum SumAdders(const AdderInput& input);
