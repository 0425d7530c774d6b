#pragma once

#include <QByteArray>
#include <QColor>
#include <QPaintEngine>
#include <QPen>
#include <QSize>

namespace platform {

// Turns what a QPainter draws into SVG elements: rectangles, lines,
// polygons, paths, text and pictures, each with the painter's pen, brush,
// font and transform of the moment. Text stays text, so that the picture
// can be searched and read aloud. Clipping, composition modes and gradients
// are not written: the program's drawings use none of them.
class SvgPaintEngine : public QPaintEngine {
 public:
  SvgPaintEngine();

  bool begin(QPaintDevice* device) override;
  bool end() override;
  void updateState(const QPaintEngineState& state) override;
  Type type() const override { return QPaintEngine::User; }

  void drawRects(const QRectF* rects, int rectCount) override;
  void drawRects(const QRect* rects, int rectCount) override;
  void drawLines(const QLineF* lines, int lineCount) override;
  void drawLines(const QLine* lines, int lineCount) override;
  void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
  void drawPolygon(const QPoint* points, int pointCount, PolygonDrawMode mode) override;
  void drawPath(const QPainterPath& path) override;
  void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override;
  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                 Qt::ImageConversionFlags flags) override;

  // The whole document of size pixels, as far as it has been drawn.
  QByteArray Document(QSize size) const;
  // Everything drawn is forgotten.
  void Clear();

 private:
  // fill and stroke attributes for the current brush and pen.
  QByteArray FillAndStroke(bool filled) const;
  void CloseGroup();

  QByteArray m_body;
  QPen m_pen;
  QBrush m_brush;
  QFont m_font;
  bool m_groupOpen = false;
};

}  // namespace platform
