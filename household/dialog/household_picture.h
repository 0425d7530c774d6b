#pragma once

// The household comparison as a picture: the Stromspiegel's seven classes
// as a coloured scale from A (green) to G (red), each class's upper bound
// under its right edge, the household's mark at its kWh with the figure,
// and below the class, the way to the next class and to A and the CO2.
// Drawn through the Canvas in logical units of kHouseholdPictureWidth ×
// kHouseholdPictureHeight (y downward), so that the dialog, the printed
// page and a test's recording canvas get the same primitives.

#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "household/household_comparison.h"
#include "platform/drawing/canvas.h"

inline constexpr int kHouseholdPictureWidth = 1200;
inline constexpr int kHouseholdPictureHeight = 500;
// The scale: seven fields of kClassFieldWidth from x = kScaleLeft, between
// y = kScaleTop and y = kScaleBottom.
inline constexpr int kScaleLeft = 50;
inline constexpr int kClassFieldWidth = 157;
inline constexpr int kScaleTop = 90;
inline constexpr int kScaleBottom = 170;

inline constexpr std::array<platform::ColorRef, kClassCount> kClassColors = {
    platform::Rgb(0, 140, 60),  platform::Rgb(80, 175, 60), platform::Rgb(170, 205, 50),
    platform::Rgb(255, 215, 0), platform::Rgb(250, 165, 0), platform::Rgb(240, 105, 0),
    platform::Rgb(215, 30, 30)};

// Where the mark stands: in its class's field, as far across it as the kWh
// lie between the class's lower and upper bound (G: as wide as F's span
// above F's bound, and at its right edge beyond that); rounded to a unit.
int HouseholdMarkX(const ComparisonResult& result);

// The words under the scale, in the order drawn: the class, the ways to
// better classes, the CO2, what solar saved.
std::vector<std::string> HouseholdPictureLines(const ComparisonResult& result);

// Maps the logical picture onto `area` (device units) and draws it; with
// no result only the empty scale's outline is drawn.
void DrawHouseholdPicture(platform::Canvas& dc, const std::optional<ComparisonResult>& result,
                          QRect area);

// What a screen reader hears: the class and every figure.
QString HouseholdPictureDescription(const std::optional<ComparisonResult>& result);

// The picture in the dialog; named for screen readers by its label.
class HouseholdPictureWidget : public QWidget {
  Q_OBJECT

 public:
  explicit HouseholdPictureWidget(QWidget* parent = nullptr);

  void SetResult(std::optional<ComparisonResult> result);
  const std::optional<ComparisonResult>& result() const { return m_result; }
  // What paintEvent draws, onto any canvas.
  void Draw(platform::Canvas& dc) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<ComparisonResult> m_result;
};
