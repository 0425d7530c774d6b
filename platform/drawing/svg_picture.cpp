/*
 * Acts as a paint device whose metrics come from a fixed pixel size and resolution, and whose
 * drawing goes to one owned SvgPaintEngine. Document asks that engine to wrap its buffer in an svg
 * root of the same size.
 */
#include "platform/drawing/svg_picture.h"

#include "platform/drawing/svg_paint_engine.h"

namespace platform {

SvgPicture::SvgPicture(QSize size, int dotsPerInch)
    : m_size(size), m_dotsPerInch(dotsPerInch), m_engine(std::make_unique<SvgPaintEngine>()) {}

SvgPicture::~SvgPicture() = default;

QPaintEngine* SvgPicture::paintEngine() const {
  // QPainter asks for this engine on begin. The same engine serves every painter, so separate
  // paintings on one picture add to one body.
  return m_engine.get();
}

QByteArray SvgPicture::Document() const {
  return m_engine->Document(m_size);
}

int SvgPicture::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth:
      return m_size.width();
    case PdmHeight:
      return m_size.height();
    case PdmWidthMM:
      // Millimetres are derived from pixels and dpi; for example, 800 pixels at 96 dpi gives 800 ×
      // 25.4 / 96 = 211.7, which rounds to 212.
      return qRound(m_size.width() * 25.4 / m_dotsPerInch);
    case PdmHeightMM:
      return qRound(m_size.height() * 25.4 / m_dotsPerInch);
    case PdmNumColors:
      return 0xffffff;
    case PdmDepth:
      return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return m_dotsPerInch;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      // With a device pixel ratio of 1, the scaled metric is Qt's scale factor itself.
      return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default:
      // Metrics not listed above report 0.
      return 0;
  }
}

}  // namespace platform
