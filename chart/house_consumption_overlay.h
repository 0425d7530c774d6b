#pragma once

// "Hausverbrauch im Diagramm": each month of the open year made longer by
// what the household used of its own solar power, so that the bar reaches
// the whole Hausverbrauch. The extension is the solar balance's
// Hausverbrauch − Bezug: the Eigenverbrauch, and on a meter that runs
// backwards (whose readings are net) the whole Erzeugung. It is drawn
// apart, hatched and outlined in the estimate's grey as "Prognose im
// Diagramm" draws, with its kWh written right of it; it is drawn only and
// never enters the label table, the view's values, the document or the
// report.

#include <array>
#include <string>
#include <vector>

#include "billing/solar/solar_balance.h"
#include "platform/drawing/canvas.h"
#include "record/data_folders.h"

struct YearComparison;

struct HouseExtension {
  int month = 0;             // calendar index, January = 0
  long long hundredths = 0;  // kWh × 100, > 0
  // False on a meter that runs backwards: the extension is then the
  // Erzeugung, of which the Eigenverbrauch is some unknown part.
  bool ownUseKnown = true;
};

// The months of the balance whose extension is known and above 0.
std::vector<HouseExtension> HouseExtensions(const SolarBalance& balance);

// The extensions of a year from the Zählerbuch of a data folder, read now;
// none without solar readings, or when the file cannot be read or gives no
// balance.
std::vector<HouseExtension> ReadHouseExtensions(DataFolder folder, int year);

// "+ 50.00 kWh Eigenverbrauch", or "+ 108.20 kWh Erzeugung (Eigenverbrauch
// unbekannt)" where the solar balance does not know it.
std::string HouseExtensionText(const HouseExtension& extension);

// Draws the extensions after the bars of kwh (as DrawChart left them) in the
// chart's logical coordinates; the chart's mapping must be set. A month
// without a bar gets none; an extension beyond the scale ends at the axis
// end, marked as going on. With other years compared, it keeps the open
// year's part of the row.
void DrawHouseConsumptionOverlay(platform::Canvas& dc, const std::array<double, 12>& kwh,
                                 const std::vector<HouseExtension>& extensions,
                                 const std::string& scale,
                                 const YearComparison* comparison = nullptr);
