/*
 * Draws a bill's running cost and advances against its days inside a box, and builds a one-line
 * text of the same figures. EuroScaleFor picks the euro axis, Plot maps day offsets and euros to
 * canvas points within the box, and DrawCostLine draws, in this order, the axes with labels, the
 * advance staircase, the cost curve, an optional today mark, the end difference and a legend. The
 * box's down sign lets the same code draw whether y grows down or up the page.
 */
#include "billing/dialog/cost_line.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "billing/cents.h"
#include "billing/period/bill_texts.h"

namespace {

using platform::ColorRef;

constexpr ColorRef kAxisColor = platform::Rgb(0, 0, 0);
constexpr ColorRef kCostColor = platform::Rgb(200, 0, 0);
constexpr ColorRef kAdvanceColor = platform::Rgb(0, 0, 255);
constexpr ColorRef kTodayColor = platform::Rgb(0, 128, 0);

// At most this many euro labels, and date labels that fit beside each other.
constexpr int kEuroLabels = 5;

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): "€" is three bytes but
// counts as one character in the width estimates.
int Characters(const std::string& utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

class Plot {
 public:
  // With textHeight 30, left 100 and width 1750: charWidth 18, x0 226, width 1606, height 800 -
  // 150 = 650, and with down -1 the axis sits 695 units below the top. days is raised to 1, and
  // DrawCostLine's scale top is at least 1, so X and Y never divide by zero.
  Plot(const CostLineBox& box, int days, long long topEuro)
      : m_down(box.down), m_days(std::max(days, 1)), m_top(static_cast<double>(topEuro)) {
    const int text = box.textHeight;
    m_charWidth = std::max(1, text * 6 / 10);
    m_x0 = box.left + 7 * m_charWidth;
    m_width = std::max(1, box.left + box.width - m_x0 - m_charWidth);
    // Above: the difference; below: the dates and the legend.
    m_height = std::max(1, box.height - 5 * text);
    m_y0 = box.top + m_down * (text * 3 / 2 + m_height);
  }

  int X(double dayOffset) const {
    return m_x0 + static_cast<int>(std::lround(dayOffset * m_width / m_days));
  }
  int Y(double euro) const {
    return m_y0 - m_down * static_cast<int>(std::lround(euro * m_height / m_top));
  }
  int x0() const { return m_x0; }
  int right() const { return m_x0 + m_width; }
  int y0() const { return m_y0; }
  int down() const { return m_down; }
  int charWidth() const { return m_charWidth; }

 private:
  int m_down;
  int m_days;
  double m_top;
  int m_charWidth = 1;
  int m_x0 = 0;
  int m_width = 1;
  int m_height = 1;
  int m_y0 = 0;
};

// Lines are drawn as runs: a run continues with LineTo while the pen is
// where the last segment ended, else it starts again with MoveTo.
class Runs {
 public:
  explicit Runs(platform::Canvas& dc) : m_dc(dc) {}
  void Segment(int x1, int y1, int x2, int y2) {
    // A segment starting where the last one ended continues with LineTo only, so a curve stays one
    // connected path; after Break, a MoveTo comes even at the same point.
    if (!m_open || m_x != x1 || m_y != y1) m_dc.MoveTo(x1, y1);
    m_dc.LineTo(x2, y2);
    m_open = true;
    m_x = x2;
    m_y = y2;
  }
  void Break() { m_open = false; }

 private:
  platform::Canvas& m_dc;
  bool m_open = false;
  int m_x = 0;
  int m_y = 0;
};

void Axes(platform::Canvas& dc, const Bill& bill, const Plot& plot, const EuroScale& scale,
          const CostLineBox& box) {
  dc.SelectPen({0, kAxisColor});
  dc.MoveTo(plot.x0(), plot.Y(static_cast<double>(scale.top)));
  dc.LineTo(plot.x0(), plot.y0());
  dc.LineTo(plot.right(), plot.y0());
  dc.SetTextColor(kAxisColor);
  const int half = box.textHeight / 2;
  // Ticks reach half a character left of the axis; each label starts at box.left and is shifted
  // half a text height so it centres on its tick.
  for (long long euro = 0; euro <= scale.top; euro += scale.step) {
    const int y = plot.Y(static_cast<double>(euro));
    dc.MoveTo(plot.x0() - plot.charWidth() / 2, y);
    dc.LineTo(plot.x0(), y);
    dc.TextOut(box.left, y - plot.down() * half, std::to_string(euro) + " €");
  }
  // The period's first day, then the first of every few months while a
  // label still fits before the next.
  // Room for "TT.MM.JJJJ" and a gap, generous: fonts run wider than the estimate.
  const int labelWidth = 13 * plot.charWidth();
  const CivilDate first = DateOf(bill.from);
  // Whole months between the first and last dates, days ignored: November of one year to November
  // of the next gives 12.
  const int months = (DateOf(bill.to).year - first.year) * 12 + DateOf(bill.to).month - first.month;
  // Ceiling of all label widths over the axis width: 12 months times 234 units over 1606 units
  // gives every second month.
  const int every = std::max(1, (months * labelWidth + (plot.right() - plot.x0()) - 1) /
                                    std::max(1, plot.right() - plot.x0()));
  int lastEnd = plot.x0() - labelWidth;
  for (int m = 0; m <= months; m += every) {
    const int year = first.year + (first.month - 1 + m) / 12;
    const int month = (first.month - 1 + m) % 12 + 1;
    const DayNumber day = m == 0 ? bill.from : DayOf(year, month, 1);
    const int x = plot.X(day - bill.from);
    // Skips a label that would overlap the previous one or run more than a character past the axis
    // end.
    if (x < lastEnd || x + labelWidth > plot.right() + plot.charWidth()) continue;
    dc.MoveTo(x, plot.y0());
    dc.LineTo(x, plot.y0() + plot.down() * half);
    dc.TextOut(x, plot.y0() + plot.down() * half, GermanDate(day));
    lastEnd = x + labelWidth;
  }
}

void CostSegments(platform::Canvas& dc, const Bill& bill, const Plot& plot, int penWidth) {
  dc.SelectPen({penWidth, kCostColor});
  Runs runs(dc);
  // Dashes of a few days each, so that they show at any length of period.
  const int dash = std::max(1, static_cast<int>(bill.daily.size()) / 60);
  double euro = 0;
  int estimated = 0;
  for (std::size_t i = 0; i < bill.daily.size(); ++i) {
    const double before = euro;
    euro += bill.daily[i].euro;
    // A measured day short-circuits the count, and the count is reset on each measured day, so
    // estimated counts the days since the last measured one, and the first estimated day after it
    // is always drawn. The euro sum also grows on skipped days, so the dashes stay on the curve.
    const bool drawn = bill.daily[i].measured || (estimated++ / dash) % 2 == 0;
    if (bill.daily[i].measured) estimated = 0;
    if (!drawn) {
      runs.Break();
      continue;
    }
    // A change between measured and estimated starts a new run.
    if (i > 0 && bill.daily[i].measured != bill.daily[i - 1].measured) runs.Break();
    runs.Segment(plot.X(static_cast<double>(i)), plot.Y(before), plot.X(static_cast<double>(i + 1)),
                 plot.Y(euro));
  }
}

// A staircase: flat at the advances paid so far up to each due day, then a rise by that advance,
// then flat to the period's end; bill.advances must be in day order.
void AdvanceSteps(platform::Canvas& dc, const Bill& bill, const Plot& plot, int penWidth) {
  dc.SelectPen({penWidth, kAdvanceColor});
  long long cents = 0;
  dc.MoveTo(plot.X(0), plot.Y(0));
  for (const AdvanceDue& due : bill.advances) {
    const int x = plot.X(due.day - bill.from);
    dc.LineTo(x, plot.Y(static_cast<double>(cents) / 100));
    cents += due.cents;
    dc.LineTo(x, plot.Y(static_cast<double>(cents) / 100));
  }
  dc.LineTo(plot.X(bill.days), plot.Y(static_cast<double>(cents) / 100));
}

}  // namespace

// Smallest step of 1, 2 or 5 times a power of ten that covers the largest figure in five steps,
// with top rounded up to a whole step: 123456 cents, that is 1234.56 €, gives step 500 and top
// 1500. Amounts under 1 €, zero or negative, give step 1 and top 1.
EuroScale EuroScaleFor(long long largestCents) {
  const double euros = std::max(1.0, static_cast<double>(largestCents) / 100);
  long long step = 1;
  for (long long magnitude = 1;; magnitude *= 10) {
    bool found = false;
    for (const long long factor : {1, 2, 5}) {
      step = factor * magnitude;
      if (euros <= static_cast<double>(step * kEuroLabels)) {
        found = true;
        break;
      }
    }
    if (found) break;
  }
  const long long top = static_cast<long long>(std::ceil(euros / static_cast<double>(step))) * step;
  return {top, step};
}

void DrawCostLine(platform::Canvas& dc, const Bill& bill, std::optional<DayNumber> today,
                  const CostLineBox& box) {
  const EuroScale scale = EuroScaleFor(std::max(bill.costCents, bill.advancesCents));
  const Plot plot(box, bill.days, scale.top);
  dc.SelectFont({"MS Shell Dlg", -box.textHeight, 400});
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.SetTextAlign(platform::TextAlign::TopLeft);
  Axes(dc, bill, plot, scale, box);

  // Advances are drawn before the cost, so the cost curve lies on top where they cross.
  AdvanceSteps(dc, bill, plot, box.penWidth);
  CostSegments(dc, bill, plot, box.penWidth);

  // Today is marked only inside the period, from the axis up to the scale's top.
  if (today && *today >= bill.from && *today <= bill.to) {
    const int x = plot.X(*today - bill.from);
    dc.SelectPen({0, kTodayColor});
    dc.MoveTo(x, plot.y0());
    dc.LineTo(x, plot.Y(static_cast<double>(scale.top)));
    dc.SetTextColor(kTodayColor);
    dc.TextOut(x + plot.charWidth() / 2, plot.Y(static_cast<double>(scale.top)), "heute");
  }

  // The difference at the end: a bracket between the two end points and
  // the words above the plot, right-aligned as far as the text allows.
  const int end = plot.X(bill.days);
  dc.SelectPen({0, kAxisColor});
  dc.MoveTo(end, plot.Y(static_cast<double>(bill.costCents) / 100));
  dc.LineTo(end, plot.Y(static_cast<double>(bill.advancesCents) / 100));
  const std::string difference = DifferenceText(bill.differenceCents);
  dc.SetTextColor(kAxisColor);
  // Right-aligned by the character-count estimate, but never left of the axis; box.top is the band
  // Plot leaves above the plot.
  dc.TextOut(std::max(plot.x0(), plot.right() - Characters(difference) * plot.charWidth()), box.top,
             difference);

  // The legend below the dates.
  const int legendY = plot.y0() + box.down * box.textHeight * 2;
  const int sample = 3 * plot.charWidth();
  int x = plot.x0();
  const struct {
    ColorRef color;
    const char* text;
    bool dashed;
  } entries[] = {{kCostColor, "Kosten gemessen", false},
                 {kCostColor, "Kosten geschätzt", true},
                 {kAdvanceColor, "Abschläge", false}};
  const int middle = legendY + box.down * box.textHeight / 2;
  for (const auto& entry : entries) {
    dc.SelectPen({box.penWidth, entry.color});
    if (entry.dashed) {
      dc.MoveTo(x, middle);
      dc.LineTo(x + sample / 3, middle);
      dc.MoveTo(x + 2 * sample / 3, middle);
      dc.LineTo(x + sample, middle);
    } else {
      dc.MoveTo(x, middle);
      dc.LineTo(x + sample, middle);
    }
    dc.SetTextColor(entry.color);
    dc.TextOut(x + sample + plot.charWidth(), legendY, entry.text);
    // The next entry starts three character widths after this entry's text ends.
    x += sample + (Characters(entry.text) + 4) * plot.charWidth();
  }
}

// The same figures the plot shows, as one line of text: period, cost, advances and difference.
std::string CostLineDescription(const Bill& bill) {
  return "Kostenverlauf " + GermanDate(bill.from) + " \xE2\x80\x93 " + GermanDate(bill.to) +
         ": Kosten " + EuroText(bill.costCents) + " €, Abschläge " + EuroText(bill.advancesCents) +
         " €, " + DifferenceText(bill.differenceCents);
}
