#pragma once

// The "Kostenverlauf" in the dialog: a self-drawn widget that paints
// DrawCostLine through the Canvas and tells a screen reader the end figures
// (its accessible interface names it and describes the line).

#include <QWidget>
#include <optional>

#include "billing/period/bill_by_days.h"
#include "platform/drawing/canvas.h"

class CostLineWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CostLineWidget(QWidget* parent = nullptr);

  // Nullopt: nothing computed, an empty frame.
  void SetBill(std::optional<Bill> bill, std::optional<DayNumber> today);
  const std::optional<Bill>& bill() const { return m_bill; }

  // What paintEvent draws, onto any canvas in pixels of this widget.
  void Draw(platform::Canvas& dc) const;
  // Said by the screen reader: the end figures, or that nothing is computed.
  QString Description() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<Bill> m_bill;
  std::optional<DayNumber> m_today;
};
