#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <memory>

namespace platform {

class SvgPaintEngine;

// A paint device of a fixed size in pixels whose drawing becomes an SVG
// document: what a QPainter (or a PainterCanvas on it) paints here is what
// it would paint on an image of the same size, written as vector shapes and
// text. Needs no SVG library.
class SvgPicture : public QPaintDevice {
 public:
  explicit SvgPicture(QSize size, int dotsPerInch = 96);
  ~SvgPicture() override;
  SvgPicture(const SvgPicture&) = delete;
  SvgPicture& operator=(const SvgPicture&) = delete;

  QPaintEngine* paintEngine() const override;

  // The UTF-8 document with everything painted so far; complete once the
  // painter has ended.
  QByteArray Document() const;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QSize m_size;
  int m_dotsPerInch;
  std::unique_ptr<SvgPaintEngine> m_engine;
};

}  // namespace platform
