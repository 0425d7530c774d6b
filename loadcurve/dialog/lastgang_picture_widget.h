#pragma once

// One picture of the stored Lastgang in a window: the day curve, the year
// picture or the base load, drawn through the Canvas so that the screen, the
// printed page and a test's recording canvas get the same primitives. The
// day curve moves by a day with ← and →. A screen reader hears the figures
// the picture shows.

#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "loadcurve/day_curve.h"
#include "loadcurve/dialog/day_curve_picture.h"
#include "loadcurve/dialog/lastgang_picture_kind.h"
#include "platform/drawing/canvas.h"
#include "readings/load_profile.h"

struct LastgangPictureData {
  std::vector<LastgangDay> days;  // the Bezug, day by day
  LoadProfile profile = LoadProfile::H25;
  std::optional<double> price;  // €/kWh in force on the last day
};

class LastgangPictureWidget : public QWidget {
  Q_OBJECT

 public:
  LastgangPictureWidget(LastgangPicture kind, LastgangPictureData data, QWidget* parent = nullptr);

  LastgangPicture kind() const { return m_kind; }
  // The day the day curve shows (the last one at first), as an index into
  // the days; moving beyond the first or last day stays there.
  int dayIndex() const { return m_dayIndex; }
  void SetDayIndex(int index);
  void SetUnit(DayUnit unit);
  DayUnit unit() const { return m_unit; }

  // The picture's name for a page: "Tagesverlauf 29.10.2023", "Jahresbild",
  // "Grundlast".
  std::string Title() const;
  // What paintEvent draws, onto any canvas and area.
  void Draw(platform::Canvas& dc, QRect area) const;
  void Draw(platform::Canvas& dc) const { Draw(dc, rect()); }
  QString Description() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Changed();

  LastgangPicture m_kind;
  LastgangPictureData m_data;
  int m_dayIndex = 0;
  DayUnit m_unit = DayUnit::Kwh;
};
