/*
 * Draws the year picture: one column per day, one cell per quarter-hour, coloured on a scale from
 * 0 to the largest stored quarter-hour, a hatched cell where a value is missing, plus hour marks
 * and a legend. The scale helpers are pure functions of their arguments, so every cell and the
 * legend get the same steps and colours. YearPictureDescription walks the same days to give the
 * period, the largest and smallest quarter-hour and the count of missing ones as text.
 */
#include "loadcurve/dialog/year_picture.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "loadcurve/energy_number.h"

namespace {

using platform::ColorRef;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr ColorRef kWhite = platform::Rgb(255, 255, 255);
const platform::FontSpec kTitleFont{"Arial", 34, 700};
const platform::FontSpec kLabelFont{"Arial", 24, 400};

// Light yellow for nothing, through orange to dark red for the largest.
constexpr std::array<std::array<int, 3>, 3> kStops = {
    {{255, 255, 204}, {253, 141, 60}, {128, 0, 38}}};

// Legend positions in the picture's own coordinates, which the isotropic mapping scales into the
// drawing area.
constexpr int kLegendTop = 920;
constexpr int kLegendBottom = 950;
constexpr int kLegendLeft = 300;
constexpr int kLegendStep = 40;
constexpr int kMissingLegendLeft = 1650;

// A quarter-hour's energy with its day and its position in that day, enough to name it in the
// description.
struct Extreme {
  MicroKwh energy = 0;
  DayNumber day = 0;
  int index = 0;
};

std::string PeriodText(const std::vector<LastgangDay>& days) {
  return GermanDate(days.front().day) + " bis " + GermanDate(days.back().day);
}

// A missing quarter-hour: filled in the ground colour and crossed by one diagonal from top left to
// bottom right.
void DrawMissingCell(platform::Canvas& dc, int x1, int y1, int x2, int y2) {
  dc.SelectPen({0, kMissingGround});
  dc.SelectBrush(kMissingGround);
  dc.Rectangle(x1, y1, x2, y2);
  dc.SelectPen({0, kMissingHatch});
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

}  // namespace

int YearColorStep(MicroKwh energy, MicroKwh largest) {
  // No positive largest quarter-hour or no positive energy gives step 0, the colour of nothing.
  if (largest <= 0 || energy <= 0) return 0;
  // The product goes through 128 bits so large energies cannot overflow; half the largest gives
  // step kYearColorSteps / 2 rounded down, and the largest itself would give kYearColorSteps,
  // clamped to the top step.
  const auto step = static_cast<int>(static_cast<__int128>(energy) * kYearColorSteps / largest);
  return std::clamp(step, 0, kYearColorSteps - 1);
}

ColorRef YearStepColor(int step) {
  step = std::clamp(step, 0, kYearColorSteps - 1);
  // Steps 0..9 from the first stop to the second, 10..19 on to the third.
  const int half = kYearColorSteps / 2;
  const std::size_t from = step < half ? 0 : 1;
  const int along = step < half ? step : step - half;
  // The first half divides by half, so its last step stops short of the middle stop, which step
  // half hits exactly; the second half divides by half - 1, so for an even kYearColorSteps the top
  // step reaches the last stop.
  const int span = step < half ? half : half - 1;
  const auto mix = [&](std::size_t channel) {
    const int a = kStops[from][channel];
    const int b = kStops[from + 1][channel];
    return static_cast<std::uint8_t>(a + (b - a) * along / span);
  };
  return platform::Rgb(mix(0), mix(1), mix(2));
}

MicroKwh LargestQuarter(const std::vector<LastgangDay>& days) {
  // Only quarter-hours with a source count; with none the result is 0.
  MicroKwh largest = 0;
  for (const LastgangDay& day : days)
    for (std::size_t i = 0; i < day.energy.size(); ++i)
      if (day.sources[i] != QuarterSource::None) largest = std::max(largest, day.energy[i]);
  return largest;
}

int YearColumnLeft(int index, int columns) {
  if (columns <= 0) return kYearLeft;
  // Column i ends where column i + 1 begins, so the days tile the width with no gap; the product
  // is taken in 64 bits.
  return kYearLeft +
         static_cast<int>(static_cast<long long>(index) * (kYearRight - kYearLeft) / columns);
}

int YearCellTop(int index, int count) {
  if (count <= 0) return kYearTop;
  // Cells are spread over the full height by the day's own count, so a shorter or longer
  // clock-change day fills the same height as a 96-quarter-hour one.
  return kYearTop + index * (kYearBottom - kYearTop) / count;
}

void DrawYearPicture(platform::Canvas& dc, const std::vector<LastgangDay>& days, QRect area) {
  dc.SetIsotropicMapping(kLastgangPictureWidth, kLastgangPictureHeight, area.width(), area.height(),
                         area.x(), area.y());
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.SetTextAlign(platform::TextAlign::TopLeft);
  dc.SetTextColor(kBlack);
  dc.SelectFont(kTitleFont);
  dc.SelectPen({0, kBlack});
  // With no days the title says so over an empty white frame.
  if (days.empty()) {
    dc.TextOut(kYearLeft, 10, "Jahresbild: keine Viertelstunden gespeichert");
    dc.SelectBrush(kWhite);
    dc.Rectangle(kYearLeft, kYearTop, kYearRight, kYearBottom);
    return;
  }
  dc.TextOut(kYearLeft, 10, "Jahresbild " + PeriodText(days));

  // One scale for the whole period: every cell is coloured against the single largest
  // quarter-hour.
  const MicroKwh largest = LargestQuarter(days);
  const int columns = static_cast<int>(days.size());
  for (int i = 0; i < columns; ++i) {
    const LastgangDay& day = days[static_cast<std::size_t>(i)];
    const int x1 = YearColumnLeft(i, columns);
    const int x2 = YearColumnLeft(i + 1, columns);
    const int count = static_cast<int>(day.energy.size());
    for (int q = 0; q < count; ++q) {
      const int y1 = YearCellTop(q, count);
      const int y2 = YearCellTop(q + 1, count);
      if (day.sources[static_cast<std::size_t>(q)] == QuarterSource::None) {
        DrawMissingCell(dc, x1, y1, x2, y2);
        continue;
      }
      // Outlined in its own colour: the cells touch without a seam.
      const ColorRef color =
          YearStepColor(YearColorStep(day.energy[static_cast<std::size_t>(q)], largest));
      dc.SelectPen({0, color});
      dc.SelectBrush(color);
      dc.Rectangle(x1, y1, x2, y2);
    }
  }

  // The hours down the left edge, at the height a 96-quarter-hour day has them.
  dc.SelectFont(kLabelFont);
  dc.SelectPen({0, kBlack});
  for (int hour = 0; hour <= 24; hour += 6) {
    // Marks at 00:00, 06:00, 12:00, 18:00 and 24:00, placed as in a 96-quarter-hour day.
    const int y = YearCellTop(hour * 4, 96);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:00", hour);
    dc.TextOut(10, y - 12, text);
    dc.MoveTo(kYearLeft - 12, y);
    dc.LineTo(kYearLeft, y);
  }

  // The legend: the scale's steps from 0 to the largest quarter-hour.
  dc.TextOut(kLegendLeft - 90, kLegendTop, "0 kWh");
  for (int step = 0; step < kYearColorSteps; ++step) {
    const ColorRef color = YearStepColor(step);
    dc.SelectPen({0, kBlack});
    dc.SelectBrush(color);
    dc.Rectangle(kLegendLeft + step * kLegendStep, kLegendTop,
                 kLegendLeft + (step + 1) * kLegendStep, kLegendBottom);
  }
  dc.TextOut(kLegendLeft + kYearColorSteps * kLegendStep + 20, kLegendTop,
             KwhText(largest) + " kWh je Viertelstunde");
  DrawMissingCell(dc, kMissingLegendLeft, kLegendTop, kMissingLegendLeft + kLegendStep,
                  kLegendBottom);
  dc.TextOut(kMissingLegendLeft + kLegendStep + 20, kLegendTop, "fehlt");
}

QString YearPictureDescription(const std::vector<LastgangDay>& days) {
  if (days.empty()) return QStringLiteral("Jahresbild: keine Viertelstunden gespeichert");
  std::optional<Extreme> largest;
  std::optional<Extreme> smallest;
  int missing = 0;
  for (const LastgangDay& day : days) {
    for (std::size_t i = 0; i < day.energy.size(); ++i) {
      if (day.sources[i] == QuarterSource::None) {
        ++missing;
        continue;
      }
      const Extreme here{day.energy[i], day.day, static_cast<int>(i)};
      // Strict comparisons keep the earliest quarter-hour on a tie.
      if (!largest || here.energy > largest->energy) largest = here;
      if (!smallest || here.energy < smallest->energy) smallest = here;
    }
  }
  QStringList parts;
  parts << QString::fromStdString("Jahresbild " + PeriodText(days));
  const auto extreme = [](const char* what, const Extreme& e) {
    return QString::fromStdString(std::string(what) + ": " + KwhText(e.energy) + " kWh am " +
                                  GermanDate(e.day) + " um " + QuarterStartText(e.day, e.index));
  };
  // Largest and smallest are set together, so one check covers both; a period where every value is
  // missing names neither.
  if (largest) {
    parts << extreme("größte Viertelstunde", *largest);
    parts << extreme("kleinste Viertelstunde", *smallest);
  }
  parts << (missing == 0 ? QStringLiteral("keine Viertelstunde fehlt")
                         : QString::fromStdString(MissingQuartersText(missing)));
  return parts.join(QStringLiteral("; "));
}
