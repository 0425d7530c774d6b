/*
 * Draws onto a QPainter through a small Windows-style drawing interface, and records the same
 * calls as values that print as text. PainterCanvas keeps the selected pen, brush, font, text mode
 * and current point in its State. It turns logical coordinates into device pixels with a per-axis
 * scale and origin; each drawing call maps its points first, then clips or clamps them near the
 * device. The Qt font is rebuilt lazily by ApplyFont after a font or mapping change has marked it
 * stale. RecordingCanvas only appends each call as a rec value, and rec::ToString renders any of
 * them as one line.
 */
#include "platform/drawing/canvas.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>

namespace platform {

// Red sits in the low byte, green in the next and blue in the third, so 0x0000FF is pure red; a
// fourth byte is ignored.
QColor ToQColor(ColorRef color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

namespace {

// Device coordinates are kept within this range: far beyond any real device,
// small enough that Qt's fixed-point arithmetic never overflows.
constexpr double kDeviceLimit = 1 << 24;
// Upper bounds for pen width and font size in pixels, so extreme scales still give finite pens and
// fonts.
constexpr int kMaxPenPixels = 1 << 16;
constexpr int kMaxFontPixels = 1 << 14;
constexpr ColorRef kWhite = 0xFFFFFF;

// NaN becomes 0, so that llround always gets a finite value.
double LimitDevice(double value) {
  if (std::isnan(value)) return 0.0;
  return std::clamp(value, -kDeviceLimit, kDeviceLimit);
}

// Cuts the segment (x0,y0)-(x1,y1) to the rectangle [left,right] x
// [top,bottom] (Liang-Barsky). False when nothing of it lies inside.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top,
                 double right, double bottom) {
  // Example: (-10,5)-(10,5) against [0,20] x [0,20] gives p = {-20,20,0,0} and q = {-10,30,5,15}.
  // The left edge raises enter to 0.5, the right edge leaves `leave` at 1, and the horizontal
  // edges pass because their q are positive. The segment becomes (0,5)-(10,5).
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  double enter = 0.0;
  double leave = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return false;
  }
  // The start is kept before x0 and y0 are overwritten, because the end point is computed from it
  // too.
  const double startX = x0;
  const double startY = y0;
  x0 = startX + enter * dx;
  y0 = startY + enter * dy;
  x1 = startX + leave * dx;
  y1 = startY + leave * dy;
  return true;
}

bool SameFace(const std::string& face, const char* name) {
  return QString::fromStdString(face).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The device state behind one PainterCanvas; the defaults hold until the caller selects others.
struct PainterCanvas::State {
  // device = origin + logical * scale, per axis
  double scaleX = 1.0;
  double scaleY = 1.0;
  double originX = 0.0;
  double originY = 0.0;
  // 96 dots per inch until the constructor learns the device's own resolution.
  double dotsPerMmX = 96.0 / 25.4;
  double dotsPerMmY = 96.0 / 25.4;
  int deviceWidth = 0;
  int deviceHeight = 0;

  PenSpec pen{0, 0x000000};
  ColorRef brush = kWhite;
  FontSpec font{"MS Shell Dlg", 0, 400};
  ColorRef textColor = 0x000000;
  BackgroundMode bkMode = BackgroundMode::Opaque;
  TextAlign align = TextAlign::TopLeft;
  int currentX = 0;
  int currentY = 0;

  QFont qfont;
  bool fontStale = true;  // the font or the mapping changed since qfont was made
};

// Saves the painter's state, which the destructor restores, so the pens, fonts and hints set here
// do not outlive the canvas. Qt's own background mode stays transparent because TextOut fills the
// opaque background itself.
PainterCanvas::PainterCanvas(QPainter& painter) : m_painter(painter), m_state(new State) {
  m_painter.save();
  m_painter.setRenderHint(QPainter::Antialiasing, false);
  m_painter.setBackgroundMode(Qt::TransparentMode);
  if (QPaintDevice* device = m_painter.device()) {
    m_state->deviceWidth = device->width();
    m_state->deviceHeight = device->height();
    // An image knows its resolution exactly; other devices report whole dots
    // per inch.
    const auto* image = dynamic_cast<const QImage*>(device);
    if (image != nullptr && image->dotsPerMeterX() > 0 && image->dotsPerMeterY() > 0) {
      m_state->dotsPerMmX = image->dotsPerMeterX() / 1000.0;
      m_state->dotsPerMmY = image->dotsPerMeterY() / 1000.0;
    } else if (device->logicalDpiX() > 0 && device->logicalDpiY() > 0) {
      m_state->dotsPerMmX = device->logicalDpiX() / 25.4;
      m_state->dotsPerMmY = device->logicalDpiY() / 25.4;
    }
  }
}

PainterCanvas::~PainterCanvas() {
  m_painter.restore();
}

void PainterCanvas::SetIsotropicMapping(int windowExtX, int windowExtY, int viewportExtX,
                                        int viewportExtY, int viewportOrgX, int viewportOrgY) {
  // A zero extent leaves the mapping as it was instead of dividing by zero.
  if (windowExtX == 0 || windowExtY == 0 || viewportExtX == 0 || viewportExtY == 0) return;
  const double ratioX = static_cast<double>(viewportExtX) / windowExtX;
  const double ratioY = static_cast<double>(viewportExtY) / windowExtY;
  // Both axes use the smaller ratio, each keeping its own sign: a 1000 x 1000 window onto a 500 x
  // -250 viewport gives 0.25 and -0.25, so shapes keep their proportions while y can still point
  // up.
  const double scale = std::min(std::abs(ratioX), std::abs(ratioY));
  m_state->scaleX = std::copysign(scale, ratioX);
  m_state->scaleY = std::copysign(scale, ratioY);
  m_state->originX = viewportOrgX;
  m_state->originY = viewportOrgY;
  // The font's pixel size depends on the scale, so it must be rebuilt.
  m_state->fontStale = true;
}

void PainterCanvas::SetLoMetricMapping() {
  // One logical unit is 0.1 mm, and y points upward from the device's top left, so visible points
  // have negative y. At 96 dpi scaleX is about 0.378: 100 units (10 mm) span about 38 pixels.
  m_state->scaleX = m_state->dotsPerMmX / 10.0;
  m_state->scaleY = -m_state->dotsPerMmY / 10.0;
  m_state->originX = 0.0;
  m_state->originY = 0.0;
  m_state->fontStale = true;
}

void PainterCanvas::SelectPen(const PenSpec& pen) {
  m_state->pen = pen;
}

void PainterCanvas::SelectBrush(ColorRef color) {
  m_state->brush = color;
}

void PainterCanvas::SelectFont(const FontSpec& font) {
  m_state->font = font;
  m_state->fontStale = true;
}

void PainterCanvas::SetTextColor(ColorRef color) {
  m_state->textColor = color;
}

void PainterCanvas::SetBkMode(BackgroundMode mode) {
  m_state->bkMode = mode;
}

void PainterCanvas::SetTextAlign(TextAlign align) {
  m_state->align = align;
}

double PainterCanvas::DotsPerMmX() const {
  return m_state->dotsPerMmX;
}

double PainterCanvas::DotsPerMmY() const {
  return m_state->dotsPerMmY;
}

// Clamped to the device limit before rounding, so a huge logical value or scale cannot overflow.
std::int64_t PainterCanvas::DeviceX(double logicalX) const {
  return std::llround(LimitDevice(m_state->originX + logicalX * m_state->scaleX));
}

std::int64_t PainterCanvas::DeviceY(double logicalY) const {
  return std::llround(LimitDevice(m_state->originY + logicalY * m_state->scaleY));
}

QSizeF PainterCanvas::DeviceSizeMm() const {
  return QSizeF(m_state->deviceWidth / m_state->dotsPerMmX,
                m_state->deviceHeight / m_state->dotsPerMmY);
}

// A pen width of 0 or less draws one pixel. Otherwise the width is scaled along x: width 10 at
// 0.378 pixels per unit gives 3.78, which rounds to 4, and the result is never below 1.
int PainterCanvas::DevicePenWidth() const {
  if (m_state->pen.width <= 0) return 1;
  const double pixels = std::round(m_state->pen.width * std::abs(m_state->scaleX));
  return static_cast<int>(std::clamp(pixels, 1.0, static_cast<double>(kMaxPenPixels)));
}

void PainterCanvas::MoveTo(int x, int y) {
  m_state->currentX = x;
  m_state->currentY = y;
}

// The current point moves to (x, y) even when nothing ends up drawn.
void PainterCanvas::LineTo(int x, int y) {
  double x0 = static_cast<double>(DeviceX(m_state->currentX));
  double y0 = static_cast<double>(DeviceY(m_state->currentY));
  double x1 = static_cast<double>(DeviceX(x));
  double y1 = static_cast<double>(DeviceY(y));
  m_state->currentX = x;
  m_state->currentY = y;

  const int width = DevicePenWidth();
  // Cut away what lies well outside the device, caps included, so that the
  // painter only ever sees modest coordinates.
  const double margin = width + 2.0;
  // The margin of the pen width plus 2 pixels keeps the round caps of lines that end just outside
  // the device.
  if (!ClipSegment(x0, y0, x1, y1, -margin, -margin, m_state->deviceWidth + margin,
                   m_state->deviceHeight + margin)) {
    return;
  }
  QPoint from(static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)));
  QPoint to(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)));
  if (width == 1) {
    // A one-pixel line leaves out its last pixel, as on Windows. Qt leaves
    // out the pixel with the larger coordinate along the line's longer axis
    // whichever way the line runs; a line running towards smaller
    // coordinates is moved one pixel back, so that the pixel left out is
    // again its end.
    if (from == to) return;
    // For example, (10,0)-(0,0) runs towards smaller x and becomes (11,0)-(1,0).
    const QPoint delta = to - from;
    QPoint back;
    if (std::abs(delta.x()) >= std::abs(delta.y())) {
      if (delta.x() < 0) back = QPoint(1, 0);
    } else if (delta.y() < 0) {
      back = QPoint(0, 1);
    }
    from += back;
    to += back;
  }
  // Wider lines have round ends, as on Windows.
  QPen pen(ToQColor(m_state->pen.color), width, Qt::SolidLine,
           width == 1 ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
  m_painter.setPen(pen);
  m_painter.drawLine(from, to);
}

void PainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  std::int64_t left = DeviceX(x1);
  std::int64_t right = DeviceX(x2);
  std::int64_t top = DeviceY(y1);
  std::int64_t bottom = DeviceY(y2);
  // Corners may come in either order; a rectangle that is empty in either direction draws nothing.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) return;

  // Covers the pixels left..right-1 and top..bottom-1 like a Windows
  // rectangle; the outline lies inside that area.
  const std::int64_t pen = DevicePenWidth();
  // Clamping each edge to the device plus this margin keeps the QRect within int, while an outline
  // that starts off the device stays off it.
  const std::int64_t margin = pen + 2;
  const auto clampX = [&](std::int64_t value) {
    return std::clamp<std::int64_t>(value, -margin, m_state->deviceWidth + margin);
  };
  const auto clampY = [&](std::int64_t value) {
    return std::clamp<std::int64_t>(value, -margin, m_state->deviceHeight + margin);
  };
  const auto area = [&](std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
    l = clampX(l);
    r = clampX(r);
    t = clampY(t);
    b = clampY(b);
    return QRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
                 static_cast<int>(b - t));
  };
  m_painter.fillRect(area(left, top, right, bottom), ToQColor(m_state->brush));
  // An outline in the fill's own colour changes no pixel: a picture of many
  // seamless cells need not pay for it.
  if (m_state->pen.color == m_state->brush) return;
  const QColor penColor = ToQColor(m_state->pen.color);
  // A band never exceeds the rectangle: in a rectangle 2 pixels wide with a 3-pixel pen, the
  // outline fills it.
  const std::int64_t bandX = std::min(pen, right - left);
  const std::int64_t bandY = std::min(pen, bottom - top);
  m_painter.fillRect(area(left, top, right, top + bandY), penColor);
  m_painter.fillRect(area(left, bottom - bandY, right, bottom), penColor);
  m_painter.fillRect(area(left, top, left + bandX, bottom), penColor);
  m_painter.fillRect(area(right - bandX, top, right, bottom), penColor);
}

QString PainterCanvas::ResolveFontFamily(const std::string& face) {
  // The Windows faces are mapped to the Liberation families, which match their widths, and the
  // dialog shell faces to the system's general font; the match ignores case and other names pass
  // through unchanged.
  if (SameFace(face, "Times New Roman")) return QStringLiteral("Liberation Serif");
  if (SameFace(face, "Arial")) return QStringLiteral("Liberation Sans");
  if (SameFace(face, "MS Shell Dlg") || SameFace(face, "MS Shell Dlg 2")) {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }
  return QString::fromStdString(face);
}

void PainterCanvas::ApplyFont() {
  // Rebuilds only after SelectFont or a mapping change.
  if (!m_state->fontStale) return;
  m_state->fontStale = false;
  const FontSpec& spec = m_state->font;
  QFont font(ResolveFontFamily(spec.face));
  // A weight of 0 or less means normal (400); others are held to 100..900, the range of
  // QFont::Weight.
  font.setWeight(
      static_cast<QFont::Weight>(spec.weight <= 0 ? 400 : std::clamp(spec.weight, 100, 900)));
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
  font.setKerning(false);
  // Unsmoothed like everything else here: the same text gives the same
  // pixels every time (smoothed glyphs of large fonts come out slightly
  // different the first time they are drawn).
  font.setStyleStrategy(QFont::NoAntialias);

  const double scale = std::abs(m_state->scaleY);
  const auto limitPixels = [](double pixels) {
    if (!(pixels >= 1.0)) return 1;  // also NaN
    return static_cast<int>(std::min(std::round(pixels), static_cast<double>(kMaxFontPixels)));
  };
  // Height 0 asks for a 12-point default at the device's resolution: at 96 dpi, 3.78 × 25.4 × 12 /
  // 72 gives 16 pixels.
  if (spec.height == 0) {
    font.setPixelSize(limitPixels(m_state->dotsPerMmY * 25.4 * 12.0 / 72.0));
  } else if (spec.height < 0) {
    // A negative height is the em size in logical units, scaled by the absolute y scale.
    font.setPixelSize(limitPixels(-static_cast<double>(spec.height) * scale));
  } else {
    // Qt sizes a font by its em; find the em whose ascent + descent fill
    // the requested cell.
    const double cell = spec.height * scale;
    const int probe = limitPixels(cell);
    font.setPixelSize(probe);
    const QFontMetricsF metrics(font, m_painter.device());
    // For example, a 20-pixel cell is probed at 20 pixels; if ascent plus descent come to 23, that
    // is 1.15 per em, so the font is set to 20 / 1.15, about 17 pixels.
    const double cellPerEm = (metrics.ascent() + metrics.descent()) / probe;
    if (cellPerEm > 0.0) font.setPixelSize(limitPixels(cell / cellPerEm));
  }
  m_state->qfont = font;
}

void PainterCanvas::TextOut(int x, int y, const std::string& utf8) {
  if (utf8.empty()) return;
  ApplyFont();
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QFontMetricsF metrics(m_state->qfont, m_painter.device());
  const double left = static_cast<double>(DeviceX(x));
  const double anchorY = static_cast<double>(DeviceY(y));
  // TopLeft puts the top of the text cell at y; the other alignment puts the baseline there, so
  // the top lies one ascent higher.
  const double top = m_state->align == TextAlign::TopLeft ? anchorY : anchorY - metrics.ascent();
  const QRectF cell(left, top, metrics.horizontalAdvance(text),
                    metrics.ascent() + metrics.descent());
  // Text lying wholly off the device is skipped before any fill or painter change.
  if (!cell.intersects(QRectF(0, 0, m_state->deviceWidth, m_state->deviceHeight))) return;

  // The opaque background is always white, whatever the text colour; it covers the text's advance
  // in width and ascent plus descent in height.
  if (m_state->bkMode == BackgroundMode::Opaque) m_painter.fillRect(cell, ToQColor(kWhite));
  m_painter.setFont(m_state->qfont);
  m_painter.setPen(ToQColor(m_state->textColor));
  m_painter.drawText(QPointF(left, top + metrics.ascent()), text);
}

// ---------------------------------------------------------------------------

namespace rec {
namespace {

// Six hex digits, or eight when any bit above 0xFFFFFF is set: 0x0000FF prints as "0x0000FF".
std::string Hex(ColorRef color) {
  static const char kDigits[] = "0123456789ABCDEF";
  const int digits = color > 0xFFFFFF ? 8 : 6;
  std::string text = "0x";
  for (int i = digits - 1; i >= 0; --i) text += kDigits[(color >> (4 * i)) & 0xF];
  return text;
}

// The text goes between the quotes unchanged.
std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Comma-separated: {1, -2} gives "1, -2".
std::string Ints(std::initializer_list<int> values) {
  std::string text;
  for (int value : values) {
    if (!text.empty()) text += ", ";
    text += std::to_string(value);
  }
  return text;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const SetIsotropicMapping& c) {
  return out << "SetIsotropicMapping("
             << Ints({c.windowExtX, c.windowExtY, c.viewportExtX, c.viewportExtY, c.viewportOrgX,
                      c.viewportOrgY})
             << ")";
}
std::ostream& operator<<(std::ostream& out, const SetLoMetricMapping&) {
  return out << "SetLoMetricMapping()";
}
std::ostream& operator<<(std::ostream& out, const SelectPen& c) {
  return out << "SelectPen(width " << std::to_string(c.pen.width) << ", " << Hex(c.pen.color)
             << ")";
}
std::ostream& operator<<(std::ostream& out, const SelectBrush& c) {
  return out << "SelectBrush(" << Hex(c.color) << ")";
}
std::ostream& operator<<(std::ostream& out, const SelectFont& c) {
  out << "SelectFont(" << Quoted(c.font.face) << ", height " << std::to_string(c.font.height)
      << ", weight " << std::to_string(c.font.weight);
  if (c.font.italic) out << ", italic";
  if (c.font.underline) out << ", underline";
  return out << ")";
}
std::ostream& operator<<(std::ostream& out, const SetTextColor& c) {
  return out << "SetTextColor(" << Hex(c.color) << ")";
}
std::ostream& operator<<(std::ostream& out, const SetBkMode& c) {
  return out << "SetBkMode(" << (c.mode == BackgroundMode::Opaque ? "Opaque" : "Transparent")
             << ")";
}
std::ostream& operator<<(std::ostream& out, const SetTextAlign& c) {
  return out << "SetTextAlign(" << (c.align == TextAlign::TopLeft ? "TopLeft" : "BaselineLeft")
             << ")";
}
std::ostream& operator<<(std::ostream& out, const MoveTo& c) {
  return out << "MoveTo(" << Ints({c.x, c.y}) << ")";
}
std::ostream& operator<<(std::ostream& out, const LineTo& c) {
  return out << "LineTo(" << Ints({c.x, c.y}) << ")";
}
std::ostream& operator<<(std::ostream& out, const Rectangle& c) {
  return out << "Rectangle(" << Ints({c.x1, c.y1, c.x2, c.y2}) << ")";
}
std::ostream& operator<<(std::ostream& out, const TextOut& c) {
  return out << "TextOut(" << Ints({c.x, c.y}) << ", " << Quoted(c.text) << ")";
}

// Each alternative of Call needs one of the operator<< overloads above for this visit to compile;
// the result is the line that overload writes.
std::string ToString(const Call& call) {
  return std::visit(
      [](const auto& one) {
        std::ostringstream text;
        text << one;
        return text.str();
      },
      call);
}

}  // namespace rec

// Draws nothing: each call is appended to m_calls in order, with its arguments as given and no
// mapping applied.
RecordingCanvas::RecordingCanvas(QSizeF deviceSizeMm) : m_deviceSizeMm(deviceSizeMm) {}

void RecordingCanvas::SetIsotropicMapping(int windowExtX, int windowExtY, int viewportExtX,
                                          int viewportExtY, int viewportOrgX, int viewportOrgY) {
  m_calls.push_back(rec::SetIsotropicMapping{windowExtX, windowExtY, viewportExtX, viewportExtY,
                                             viewportOrgX, viewportOrgY});
}
void RecordingCanvas::SetLoMetricMapping() {
  m_calls.push_back(rec::SetLoMetricMapping{});
}
void RecordingCanvas::SelectPen(const PenSpec& pen) {
  m_calls.push_back(rec::SelectPen{pen});
}
void RecordingCanvas::SelectBrush(ColorRef color) {
  m_calls.push_back(rec::SelectBrush{color});
}
void RecordingCanvas::SelectFont(const FontSpec& font) {
  m_calls.push_back(rec::SelectFont{font});
}
void RecordingCanvas::SetTextColor(ColorRef color) {
  m_calls.push_back(rec::SetTextColor{color});
}
void RecordingCanvas::SetBkMode(BackgroundMode mode) {
  m_calls.push_back(rec::SetBkMode{mode});
}
void RecordingCanvas::SetTextAlign(TextAlign align) {
  m_calls.push_back(rec::SetTextAlign{align});
}
void RecordingCanvas::MoveTo(int x, int y) {
  m_calls.push_back(rec::MoveTo{x, y});
}
void RecordingCanvas::LineTo(int x, int y) {
  m_calls.push_back(rec::LineTo{x, y});
}
void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  m_calls.push_back(rec::Rectangle{x1, y1, x2, y2});
}
void RecordingCanvas::TextOut(int x, int y, const std::string& utf8) {
  m_calls.push_back(rec::TextOut{x, y, utf8});
}

}  // namespace platform
