/*
 * Draws a household comparison as a picture: a row of coloured class fields with their kWh bounds,
 * a bold mark at the compared kWh, and text lines below it. Drawing happens in fixed logical units
 * mapped isotropically onto the given area, so the same coordinates serve any size.
 * HouseholdPictureWidget holds the optional result, repaints on each SetResult and tells
 * accessibility clients of the change. Its accessible description is built from the same text
 * lines the picture shows.
 */
#include "household/dialog/household_picture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <algorithm>

#include "billing/cents.h"

namespace {

using platform::ColorRef;

constexpr ColorRef kBlack = platform::Rgb(0, 0, 0);
constexpr ColorRef kWhite = platform::Rgb(255, 255, 255);
constexpr platform::PenSpec kOutline{0, kBlack};
constexpr platform::PenSpec kMarkPen{6, kBlack};
const platform::FontSpec kLetterFont{"Arial", 40, 700};
const platform::FontSpec kSmallFont{"Arial", 22, 400};
const platform::FontSpec kLineFont{"Arial", 28, 400};
const platform::FontSpec kClassFont{"Arial", 34, 700};

constexpr int kHeadingY = 10;
constexpr int kMarkTop = 60;
constexpr int kMarkBottom = 200;
constexpr int kBoundY = 176;
constexpr int kFirstLineY = 250;
constexpr int kLineStep = 48;

int FieldLeft(int index) {
  return kScaleLeft + index * kClassFieldWidth;
}

}  // namespace

// The mark sits linearly within its class field. The field runs from the previous bound, or 0 for
// the first class, to its own bound. For the class past the last bound, the upper end is the last
// bound plus the last gap between bounds. For example, bounds 1500 and 2000 with 1750 kWh in class
// 1 gives x = FieldLeft(1) + kClassFieldWidth / 2. Consumption beyond the upper end clamps to the
// field's right edge.
int HouseholdMarkX(const ComparisonResult& result) {
  const int index = result.classIndex;
  const auto bound = [&](int i) { return result.bounds[static_cast<std::size_t>(i)]; };
  const long long lower = index == 0 ? 0 : bound(index - 1);
  const long long upper =
      index < kBoundCount ? bound(index) : bound(kBoundCount - 1) * 2 - bound(kBoundCount - 2);
  const long long span = std::max(1LL, upper - lower);
  const long long into = std::clamp(result.comparedKwh - lower, 0LL, span);
  return FieldLeft(index) + static_cast<int>(RoundQuotient(into * kClassFieldWidth, span));
}

// The class line comes first, because the drawing sets it in the bold class font. It is followed
// by the step lines, the CO2 line and, only when non-empty, the avoided line.
std::vector<std::string> HouseholdPictureLines(const ComparisonResult& result) {
  std::vector<std::string> lines = {ClassText(result)};
  for (std::string& step : StepTexts(result)) lines.push_back(std::move(step));
  lines.push_back(Co2Text(result));
  if (std::string avoided = AvoidedText(result); !avoided.empty())
    lines.push_back(std::move(avoided));
  return lines;
}

void DrawHouseholdPicture(platform::Canvas& dc, const std::optional<ComparisonResult>& result,
                          QRect area) {
  dc.SetIsotropicMapping(kHouseholdPictureWidth, kHouseholdPictureHeight, area.width(),
                         area.height(), area.x(), area.y());
  dc.SelectPen(kOutline);
  dc.SetBkMode(platform::BackgroundMode::Transparent);
  dc.SetTextAlign(platform::TextAlign::TopLeft);
  dc.SetTextColor(kBlack);
  // Without a result, only an empty white scale outline is drawn.
  if (!result) {
    dc.SelectBrush(kWhite);
    dc.Rectangle(FieldLeft(0), kScaleTop, FieldLeft(kClassCount), kScaleBottom);
    return;
  }
  dc.SelectFont(kSmallFont);
  dc.TextOut(kScaleLeft, kHeadingY, HeadingText(*result));
  if (const std::string deduction = DeductionText(*result); !deduction.empty())
    dc.TextOut(kScaleLeft, kHeadingY + 28, deduction);

  for (int i = 0; i < kClassCount; ++i) {
    dc.SelectBrush(kClassColors[static_cast<std::size_t>(i)]);
    dc.Rectangle(FieldLeft(i), kScaleTop, FieldLeft(i + 1), kScaleBottom);
  }
  dc.SelectFont(kLetterFont);
  // Each class letter is drawn inside its own field.
  for (int i = 0; i < kClassCount; ++i)
    dc.TextOut(FieldLeft(i) + 64, kScaleTop + 16, std::string(1, ClassLetter(i)));
  dc.SelectFont(kSmallFont);
  // Bound i is written near the border between fields i and i + 1.
  for (int i = 0; i < kBoundCount; ++i)
    dc.TextOut(FieldLeft(i + 1) - 28, kBoundY,
               std::to_string(result->bounds[static_cast<std::size_t>(i)]));

  // The mark: a bold line through the scale, the kWh beside its top.
  const int x = HouseholdMarkX(*result);
  dc.SelectPen(kMarkPen);
  dc.MoveTo(x, kMarkTop);
  dc.LineTo(x, kMarkBottom);
  dc.SelectPen(kOutline);
  const std::string kwh = std::to_string(result->comparedKwh) + " kWh";
  // If the label, placed 8 units right of the mark with 140 units allowed for it, would pass the
  // right edge, it is drawn 150 units to the left of the mark instead.
  const int textX = x + 8 + 140 > kHouseholdPictureWidth ? x - 150 : x + 8;
  dc.TextOut(textX, kMarkTop, kwh);

  int y = kFirstLineY;
  bool first = true;
  for (const std::string& line : HouseholdPictureLines(*result)) {
    dc.SelectFont(first ? kClassFont : kLineFont);
    dc.TextOut(kScaleLeft, y, line);
    y += kLineStep;
    first = false;
  }
}

// Screen readers get a text with the same content as the picture: the heading, the consumption,
// the deduction if any, then the picture's lines, all joined with "; ".
QString HouseholdPictureDescription(const std::optional<ComparisonResult>& result) {
  if (!result) return QStringLiteral("Noch kein Vergleich");
  QStringList parts;
  parts << QString::fromStdString(HeadingText(*result));
  parts << QStringLiteral("Verbrauch: %1 kWh").arg(result->consumptionKwh);
  if (const std::string deduction = DeductionText(*result); !deduction.empty())
    parts << QString::fromStdString(deduction);
  for (const std::string& line : HouseholdPictureLines(*result))
    parts << QString::fromStdString(line);
  return parts.join(QStringLiteral("; "));
}

namespace {

// The Chart role, with a description rebuilt from the widget's current result each time it is
// asked for.
class HouseholdPictureAccessible : public QAccessibleWidget {
 public:
  explicit HouseholdPictureAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Chart) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description)
      return HouseholdPictureDescription(
          static_cast<const HouseholdPictureWidget*>(widget())->result());
    return QAccessibleWidget::text(t);
  }
};

// The factory answers only for this widget class and returns nullptr otherwise, so Qt's own
// interfaces serve every other object.
QAccessibleInterface* HouseholdPictureFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("HouseholdPictureWidget") && object != nullptr &&
      object->isWidgetType())
    return new HouseholdPictureAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

HouseholdPictureWidget::HouseholdPictureWidget(QWidget* parent) : QWidget(parent) {
  // The static local installs the factory once, when the first picture widget is built.
  static const bool installed = [] {
    QAccessible::installFactory(&HouseholdPictureFactory);
    return true;
  }();
  (void)installed;
  // Tab focus lets keyboard and screen reader users reach the picture.
  setFocusPolicy(Qt::TabFocus);
}

void HouseholdPictureWidget::SetResult(std::optional<ComparisonResult> result) {
  m_result = std::move(result);
  update();
  // A screen reader that sits on the picture hears the new figures.
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

void HouseholdPictureWidget::Draw(platform::Canvas& dc) const {
  DrawHouseholdPicture(dc, m_result, rect());
}

// Clears to white, then draws through a canvas adapter over the whole widget.
void HouseholdPictureWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  platform::PainterCanvas dc(painter);
  Draw(dc);
}
