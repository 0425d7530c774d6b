/*
 * Prints the forecast page in 0.1 mm units, where y grows upward so every position below the top
 * is negative. The shared head comes first and sets that mapping. Four column headings stand over
 * a rule, then twelve month rows kRowStep apart, then the result lines, with the difference and
 * the suggested advance in blue.
 */
#include "billing/dialog/forecast_report.h"

#include "billing/dialog/report_page.h"

namespace {

using platform::ColorRef;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr ColorRef kBlue = platform::Rgb(0, 0, 255);

constexpr int kColumnX[] = {100, 550, 950, 1350};
constexpr int kHeadingY = -550;
constexpr int kFirstRowY = -640;
constexpr int kRowStep = 75;
// -640 - 900 - 100 = -1640, which leaves 175 units (17.5 mm) below the twelfth row at -1465.
constexpr int kFirstResultY = kFirstRowY - 12 * kRowStep - 100;

}  // namespace

void DrawForecastReport(platform::Canvas& dc, const std::string& documentTitle,
                        const std::tm& localTime, const ForecastTexts& texts) {
  DrawReportHead(dc, "Abrechnungsprognose - " + documentTitle, localTime);

  const char* headings[] = {"Monat", "kWh", "Euro", "Stand"};
  for (int c = 0; c < 4; ++c) dc.TextOut(kColumnX[c], kHeadingY, headings[c]);
  dc.MoveTo(kColumnX[0], kHeadingY - 20);
  dc.LineTo(1800, kHeadingY - 20);
  // Indexes 0 to 11 are read without a check, so texts.rows must hold at least twelve entries.
  for (int i = 0; i < 12; ++i) {
    const ForecastRowTexts& row = texts.rows[i];
    const int y = kFirstRowY - kRowStep * i;
    dc.TextOut(kColumnX[0], y, row.month);
    dc.TextOut(kColumnX[1], y, row.kwh);
    dc.TextOut(kColumnX[2], y, row.euro);
    dc.TextOut(kColumnX[3], y, row.state);
  }

  // Then what the figures were computed with.
  const std::string* results[] = {&texts.yearKwh,     &texts.yearEuro,  &texts.advances,
                                  &texts.difference,  &texts.suggested, &texts.tariff,
                                  &texts.priceChange, &texts.basis};
  int y = kFirstResultY;
  for (const std::string* line : results) {
    // The answer to "Reicht mein Abschlag?" stands out.
    dc.SetTextColor(line == &texts.difference || line == &texts.suggested ? kBlue : kBlack);
    dc.TextOut(kColumnX[0], y, *line);
    y -= kRowStep;
  }
}
