/*
 * Writes QPainter drawing calls as SVG element text appended to one growing byte buffer, which
 * Document wraps in an svg root of the requested size. updateState keeps the pen, brush and font
 * of the moment and turns each transform change into a g element carrying a matrix. Each draw call
 * then writes one element per shape, with fill and stroke attributes built by FillAndStroke from
 * that state. The buffer outlives begin and end, so drawing accumulates until Clear. At most one
 * group is open at a time: a new transform closes the previous group first, and end closes the
 * last one.
 */
#include "platform/drawing/svg_paint_engine.h"

#include <QBuffer>
#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>
#include <cmath>

namespace platform {

namespace {

// Numbers in the C locale's form, whatever the process locale is; integral
// pixel positions stay integers.
QByteArray Num(double value) {
  // Infinite or NaN coordinates would make the attribute unparseable, so they become 0. The 'g'
  // format with ten significant digits turns 3.0 into "3" and 12.5 into "12.5".
  if (!std::isfinite(value)) return "0";
  return QByteArray::number(value, 'g', 10);
}

QByteArray Attr(const char* name, const QByteArray& value) {
  // The result starts with its own space, so attributes can be concatenated directly after an
  // element name or another attribute.
  return QByteArray(" ") + name + "=\"" + value + "\"";
}

QByteArray ColorAttrs(const char* name, const QColor& color) {
  // The colour is written as #rrggbb. A separate opacity attribute is added only for translucent
  // colours; for example, alpha 128 gives fill="#ff0000" fill-opacity="0.5019607843".
  QByteArray attrs = Attr(name, color.name(QColor::HexRgb).toLatin1());
  if (color.alpha() < 255)
    attrs += Attr((QByteArray(name) + "-opacity").constData(), Num(color.alphaF()));
  return attrs;
}

// Characters XML 1.0 cannot hold at all (most control characters, which a
// hand-made file may bring along) are left out; the rest is escaped.
QByteArray EscapedText(const QString& text) {
  QString escaped;
  escaped.reserve(text.size());
  for (const char32_t c : text.toUcs4()) {
    // The allowed ranges leave out most C0 controls, the surrogate block, and U+FFFE and U+FFFF.
    // Iterating over UCS-4 code points keeps characters outside the BMP whole rather than as
    // surrogate halves.
    const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    if (!allowed) continue;
    switch (c) {
      case '&':
        escaped += QLatin1String("&amp;");
        break;
      case '<':
        escaped += QLatin1String("&lt;");
        break;
      case '>':
        escaped += QLatin1String("&gt;");
        break;
      // The apostrophe stays as it is because every attribute is written in double quotes, so only
      // the double quote has to be escaped inside a value.
      case '"':
        escaped += QLatin1String("&quot;");
        break;
      default:
        escaped += QString::fromUcs4(&c, 1);
    }
  }
  return escaped.toUtf8();
}

QByteArray CapName(Qt::PenCapStyle cap) {
  switch (cap) {
    case Qt::RoundCap:
      return "round";
    case Qt::SquareCap:
      return "square";
    default:
      // Flat cap and any unknown style both map to SVG's butt cap, which draws the same shape as
      // Qt's flat cap.
      return "butt";
  }
}

double PixelSize(const QFont& font, double dotsPerInch) {
  // An explicit pixel size is used as it is. Otherwise points are converted at the device
  // resolution; for example, 10 pt at 96 dpi gives 13.33 pixels.
  if (font.pixelSize() > 0) return font.pixelSize();
  return font.pointSizeF() * dotsPerInch / 72.0;
}

}  // namespace

// The feature set is everything except pattern brushes, perspective transforms, conical gradients
// and Porter-Duff composition. This tells QPainter that this engine cannot do those operations.
SvgPaintEngine::SvgPaintEngine()
    : QPaintEngine(QPaintEngine::PaintEngineFeatures(QPaintEngine::AllFeatures) &
                   ~QPaintEngine::PaintEngineFeatures(
                       QPaintEngine::PatternBrush | QPaintEngine::PerspectiveTransform |
                       QPaintEngine::ConicalGradientFill | QPaintEngine::PorterDuff)) {}

// The device is ignored and the body is not cleared, so a second painter on the same picture
// appends to what is already there.
bool SvgPaintEngine::begin(QPaintDevice*) {
  setActive(true);
  return true;
}

bool SvgPaintEngine::end() {
  // The group is closed here so the buffer holds balanced tags once the painter ends.
  CloseGroup();
  setActive(false);
  return true;
}

void SvgPaintEngine::Clear() {
  // The group flag is reset together with the body; otherwise a later Document would append a
  // stray closing tag.
  m_body.clear();
  m_groupOpen = false;
}

void SvgPaintEngine::CloseGroup() {
  if (!m_groupOpen) return;
  m_body += "</g>\n";
  m_groupOpen = false;
}

void SvgPaintEngine::updateState(const QPaintEngineState& state) {
  const QPaintEngine::DirtyFlags flags = state.state();
  if (flags & QPaintEngine::DirtyPen) m_pen = state.pen();
  if (flags & QPaintEngine::DirtyBrush) m_brush = state.brush();
  if (flags & QPaintEngine::DirtyFont) m_font = state.font();
  if (flags & QPaintEngine::DirtyTransform) {
    // Each transform replaces the previous one instead of composing with it, so the open group is
    // closed before the new one is written. Groups therefore never nest.
    CloseGroup();
    const QTransform t = state.transform();
    if (!t.isIdentity()) {
      m_body += "<g transform=\"matrix(" + Num(t.m11()) + " " + Num(t.m12()) + " " + Num(t.m21()) +
                " " + Num(t.m22()) + " " + Num(t.dx()) + " " + Num(t.dy()) + ")\">\n";
      m_groupOpen = true;
    }
  }
}

QByteArray SvgPaintEngine::FillAndStroke(bool filled) const {
  QByteArray attrs;
  // With filled false, or with no brush, the element gets fill="none" explicitly, because SVG
  // would otherwise fill it black by default.
  if (filled && m_brush.style() != Qt::NoBrush) {
    attrs += ColorAttrs("fill", m_brush.color());
  } else {
    attrs += Attr("fill", "none");
  }
  // Without a pen no stroke attribute is written at all, and SVG's default of no stroke applies.
  if (m_pen.style() == Qt::NoPen) return attrs;
  attrs += ColorAttrs("stroke", m_pen.color());
  // A cosmetic pen is one device pixel wide whatever the transform.
  const double width = m_pen.widthF() > 0.0 ? m_pen.widthF() : 1.0;
  attrs += Attr("stroke-width", Num(width));
  if (m_pen.isCosmetic()) attrs += Attr("vector-effect", "non-scaling-stroke");
  attrs += Attr("stroke-linecap", CapName(m_pen.capStyle()));
  return attrs;
}

void SvgPaintEngine::drawRects(const QRectF* rects, int rectCount) {
  for (int i = 0; i < rectCount; ++i) {
    // normalized turns a negative size into a positive one, because SVG rejects negative widths;
    // for example, x 10 with width -4 becomes x 6 with width 4.
    const QRectF r = rects[i].normalized();
    m_body += "<rect" + Attr("x", Num(r.x())) + Attr("y", Num(r.y())) +
              Attr("width", Num(r.width())) + Attr("height", Num(r.height())) +
              FillAndStroke(true) + "/>\n";
  }
}

void SvgPaintEngine::drawRects(const QRect* rects, int rectCount) {
  for (int i = 0; i < rectCount; ++i) {
    const QRectF r(rects[i]);
    // Each integer rectangle is converted and written through the floating-point overload, so both
    // overloads produce identical markup.
    drawRects(&r, 1);
  }
}

void SvgPaintEngine::drawLines(const QLineF* lines, int lineCount) {
  // Lines have no fill, so without a pen there is nothing to draw and no element is written.
  if (m_pen.style() == Qt::NoPen) return;
  for (int i = 0; i < lineCount; ++i) {
    const QLineF& l = lines[i];
    m_body += "<line" + Attr("x1", Num(l.x1())) + Attr("y1", Num(l.y1())) +
              Attr("x2", Num(l.x2())) + Attr("y2", Num(l.y2())) + FillAndStroke(false) + "/>\n";
  }
}

void SvgPaintEngine::drawLines(const QLine* lines, int lineCount) {
  for (int i = 0; i < lineCount; ++i) {
    const QLineF l(lines[i]);
    drawLines(&l, 1);
  }
}

void SvgPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) {
  QByteArray list;
  for (int i = 0; i < pointCount; ++i) {
    if (i > 0) list += ' ';
    // Points are written as "x,y" pairs separated by spaces, for example "0,0 10,0 10,10".
    list += Num(points[i].x()) + "," + Num(points[i].y());
  }
  const bool polyline = mode == QPaintEngine::PolylineMode;
  // A polyline is never filled, matching QPainter's drawPolyline. The fill-rule attribute is added
  // only in the two fill modes.
  m_body += (polyline ? "<polyline" : "<polygon") + Attr("points", list) + FillAndStroke(!polyline);
  if (mode == QPaintEngine::WindingMode) m_body += Attr("fill-rule", "nonzero");
  if (mode == QPaintEngine::OddEvenMode) m_body += Attr("fill-rule", "evenodd");
  m_body += "/>\n";
}

void SvgPaintEngine::drawPolygon(const QPoint* points, int pointCount, PolygonDrawMode mode) {
  QPolygonF polygon;
  for (int i = 0; i < pointCount; ++i) polygon << QPointF(points[i]);
  // The integer points are copied into a float polygon and handed to the float overload with the
  // same count and mode.
  drawPolygon(polygon.constData(), pointCount, mode);
}

void SvgPaintEngine::drawPath(const QPainterPath& path) {
  QByteArray data;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    // Move, line and curve elements start a new command letter, while the two data elements that
    // follow each curve are separated by a space. For example, moveTo(0,0) followed by cubicTo(1,1
    // 2,2 3,3) becomes "M0,0C1,1 2,2 3,3".
    switch (e.type) {
      case QPainterPath::MoveToElement:
        data += "M";
        break;
      case QPainterPath::LineToElement:
        data += "L";
        break;
      case QPainterPath::CurveToElement:
        data += "C";
        break;
      case QPainterPath::CurveToDataElement:
        data += " ";
        break;
    }
    data += Num(e.x) + "," + Num(e.y);
  }
  m_body += "<path" + Attr("d", data) +
            Attr("fill-rule", path.fillRule() == Qt::WindingFill ? "nonzero" : "evenodd") +
            FillAndStroke(true) + "/>\n";
}

void SvgPaintEngine::drawTextItem(const QPointF& p, const QTextItem& textItem) {
  const QByteArray text = EscapedText(textItem.text());
  // Text that is empty after escaping, such as text made only of removed control characters,
  // writes no element.
  if (text.isEmpty()) return;
  const QFont font = textItem.font();
  // Without a device the size conversion falls back to 96 dpi.
  const double dotsPerInch = paintDevice() != nullptr ? paintDevice()->logicalDpiY() : 96.0;
  QByteArray attrs =
      Attr("x", Num(p.x())) + Attr("y", Num(p.y())) +
      Attr("font-family", EscapedText(QLatin1Char('\'') + font.family() + QLatin1Char('\''))) +
      Attr("font-size", Num(PixelSize(font, dotsPerInch))) +
      Attr("font-weight", QByteArray::number(font.weight())) + ColorAttrs("fill", m_pen.color());
  if (font.italic()) attrs += Attr("font-style", "italic");
  if (font.underline()) attrs += Attr("text-decoration", "underline");
  // xml:space="preserve" stops SVG from collapsing runs of spaces, so column alignment in the text
  // survives.
  m_body += "<text xml:space=\"preserve\"" + attrs + ">" + text + "</text>\n";
}

void SvgPaintEngine::drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) {
  // Pixmaps go through the image path and are embedded the same way.
  drawImage(r, pm.toImage(), sr, Qt::AutoColor);
}

void SvgPaintEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                               Qt::ImageConversionFlags) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // Only the source rectangle is cut out and encoded as PNG. If encoding fails, no image element
  // is written at all.
  if (!image.copy(sr.toAlignedRect()).save(&buffer, "PNG")) return;
  m_body += "<image" + Attr("x", Num(r.x())) + Attr("y", Num(r.y())) +
            Attr("width", Num(r.width())) + Attr("height", Num(r.height())) +
            Attr("preserveAspectRatio", "none") +
            Attr("href", "data:image/png;base64," + png.toBase64()) + "/>\n";
}

QByteArray SvgPaintEngine::Document(QSize size) const {
  const QByteArray width = QByteArray::number(size.width());
  // The width, height and viewBox are all given the same numbers, so one user unit equals one
  // pixel of the picture.
  const QByteArray height = QByteArray::number(size.height());
  QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // Drawn without smoothing, like the window, so the shapes keep their edges.
  document += "<svg xmlns=\"http://www.w3.org/2000/svg\"" + Attr("width", width) +
              Attr("height", height) + Attr("viewBox", "0 0 " + width + " " + height) +
              Attr("shape-rendering", "crispEdges") + ">\n";
  document += m_body;
  // Any open group is closed only in the returned copy and m_groupOpen is left unchanged, so
  // Document can be called while drawing continues.
  if (m_groupOpen) document += "</g>\n";
  document += "</svg>\n";
  return document;
}

}  // namespace platform
