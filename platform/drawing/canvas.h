#pragma once

// Drawing in logical coordinates, the way a Windows device context draws:
// a mapping from logical units to device pixels, a current pen, brush, font,
// text colour, background mode and text alignment, and a handful of
// primitives. The chart and the printed report are written against Canvas;
// PainterCanvas puts them on a QPaintDevice, RecordingCanvas keeps the calls
// so that a test can compare them with the expected numbers.

#include <QSizeF>
#include <QString>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/drawing/color.h"  // ColorRef (0x00BBGGRR) and ToQColor

class QPainter;

namespace platform {

// A solid pen. The width is in logical units and scales with the mapping;
// 0 means one device pixel whatever the mapping (the stock pen's width).
struct PenSpec {
  int width;
  ColorRef color;
  bool operator==(const PenSpec&) const = default;
};

// height > 0: height of the character cell (ascent + descent) in logical
// units; height < 0: height of the characters without internal leading
// (the em height); 0: a default size of 12 points. weight 100..900.
struct FontSpec {
  std::string face;
  int height;
  int weight;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontSpec&) const = default;
};

enum class BackgroundMode { Opaque, Transparent };

// TopLeft: the point given to TextOut is the top left corner of the text's
// cell; BaselineLeft: the left end of the base line.
enum class TextAlign { TopLeft, BaselineLeft };

// A fresh canvas holds: text mapping (one logical unit = one device pixel,
// y downward, origin top left), the black pen of width 0, a white brush, a
// 12 point "MS Shell Dlg" font, black text, opaque background, TopLeft.
class Canvas {
 public:
  virtual ~Canvas() = default;

  // One uniform scale, the smaller of |viewportExt / windowExt| of the two
  // axes, each axis keeping its sign (a negative viewportExtY makes y grow
  // upward). Logical (0, 0) lands on the viewport origin, in device pixels.
  // A zero extent leaves the mapping as it was.
  virtual void SetIsotropicMapping(int windowExtX, int windowExtY, int viewportExtX,
                                   int viewportExtY, int viewportOrgX, int viewportOrgY) = 0;
  // One logical unit = 0.1 mm on the device, y upward, origin at the top
  // left corner of the device (so everything visible has y <= 0).
  virtual void SetLoMetricMapping() = 0;

  virtual void SelectPen(const PenSpec& pen) = 0;
  virtual void SelectBrush(ColorRef color) = 0;
  virtual void SelectFont(const FontSpec& font) = 0;
  virtual void SetTextColor(ColorRef color) = 0;
  virtual void SetBkMode(BackgroundMode mode) = 0;
  virtual void SetTextAlign(TextAlign align) = 0;

  virtual void MoveTo(int x, int y) = 0;
  // A line with the current pen from the current position to (x, y), which
  // then becomes the current position.
  virtual void LineTo(int x, int y) = 0;
  // Outlined with the current pen and filled with the current brush. A
  // rectangle without width or height draws nothing.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  // utf8 drawn in one line with the current font, text colour, background
  // mode and alignment; an empty text draws nothing.
  virtual void TextOut(int x, int y, const std::string& utf8) = 0;

  // The drawable size of the device in millimetres (the printable area of a
  // printer).
  virtual QSizeF DeviceSizeMm() const = 0;
};

// Paints with an active QPainter whose coordinates are the device's pixels
// (widget, QImage, QPrinter, print preview). Logical points are rounded to
// whole pixels and painted without antialiasing, text included, so the
// pixels a primitive covers can be computed beforehand. Pixel positions are
// limited to a generous range around the device, so huge logical values
// cost nothing.
class PainterCanvas : public Canvas {
 public:
  // The painter must stay active while the canvas is used. Its pen, brush,
  // font and render hints are changed; the painter's own state is saved
  // here and restored by the destructor.
  explicit PainterCanvas(QPainter& painter);
  ~PainterCanvas() override;
  PainterCanvas(const PainterCanvas&) = delete;
  PainterCanvas& operator=(const PainterCanvas&) = delete;

  void SetIsotropicMapping(int windowExtX, int windowExtY, int viewportExtX, int viewportExtY,
                           int viewportOrgX, int viewportOrgY) override;
  void SetLoMetricMapping() override;
  void SelectPen(const PenSpec& pen) override;
  void SelectBrush(ColorRef color) override;
  void SelectFont(const FontSpec& font) override;
  void SetTextColor(ColorRef color) override;
  void SetBkMode(BackgroundMode mode) override;
  void SetTextAlign(TextAlign align) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& utf8) override;
  QSizeF DeviceSizeMm() const override;

  // Device pixels per millimetre, as the mapping sees the device.
  double DotsPerMmX() const;
  double DotsPerMmY() const;
  // Where a logical point lands on the device, rounded and limited as drawn.
  // Tests and hit testing use it.
  std::int64_t DeviceX(double logicalX) const;
  std::int64_t DeviceY(double logicalY) const;
  // The Qt font family a face name resolves to ("Times New Roman" ->
  // "Liberation Serif", "Arial" -> "Liberation Sans", "MS Shell Dlg" -> the
  // default sans font; any other face unchanged).
  static QString ResolveFontFamily(const std::string& face);

 private:
  struct State;
  int DevicePenWidth() const;
  void ApplyFont();

  QPainter& m_painter;
  std::unique_ptr<State> m_state;
};

// Drawing calls as values, in the order they were made.
namespace rec {
struct SetIsotropicMapping {
  int windowExtX, windowExtY, viewportExtX, viewportExtY, viewportOrgX, viewportOrgY;
  bool operator==(const SetIsotropicMapping&) const = default;
};
struct SetLoMetricMapping {
  bool operator==(const SetLoMetricMapping&) const = default;
};
struct SelectPen {
  PenSpec pen;
  bool operator==(const SelectPen&) const = default;
};
struct SelectBrush {
  ColorRef color;
  bool operator==(const SelectBrush&) const = default;
};
struct SelectFont {
  FontSpec font;
  bool operator==(const SelectFont&) const = default;
};
struct SetTextColor {
  ColorRef color;
  bool operator==(const SetTextColor&) const = default;
};
struct SetBkMode {
  BackgroundMode mode;
  bool operator==(const SetBkMode&) const = default;
};
struct SetTextAlign {
  TextAlign align;
  bool operator==(const SetTextAlign&) const = default;
};
struct MoveTo {
  int x, y;
  bool operator==(const MoveTo&) const = default;
};
struct LineTo {
  int x, y;
  bool operator==(const LineTo&) const = default;
};
struct Rectangle {
  int x1, y1, x2, y2;
  bool operator==(const Rectangle&) const = default;
};
struct TextOut {
  int x, y;
  std::string text;
  bool operator==(const TextOut&) const = default;
};

using Call =
    std::variant<SetIsotropicMapping, SetLoMetricMapping, SelectPen, SelectBrush, SelectFont,
                 SetTextColor, SetBkMode, SetTextAlign, MoveTo, LineTo, Rectangle, TextOut>;

// Readable forms for test messages, e.g. "Rectangle(0, 380, 300, 320)".
std::string ToString(const Call& call);
std::ostream& operator<<(std::ostream& out, const SetIsotropicMapping& call);
std::ostream& operator<<(std::ostream& out, const SetLoMetricMapping& call);
std::ostream& operator<<(std::ostream& out, const SelectPen& call);
std::ostream& operator<<(std::ostream& out, const SelectBrush& call);
std::ostream& operator<<(std::ostream& out, const SelectFont& call);
std::ostream& operator<<(std::ostream& out, const SetTextColor& call);
std::ostream& operator<<(std::ostream& out, const SetBkMode& call);
std::ostream& operator<<(std::ostream& out, const SetTextAlign& call);
std::ostream& operator<<(std::ostream& out, const MoveTo& call);
std::ostream& operator<<(std::ostream& out, const LineTo& call);
std::ostream& operator<<(std::ostream& out, const Rectangle& call);
std::ostream& operator<<(std::ostream& out, const TextOut& call);
}  // namespace rec

// Keeps every call; draws nothing.
class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(QSizeF deviceSizeMm = QSizeF(210.0, 297.0));

  void SetIsotropicMapping(int windowExtX, int windowExtY, int viewportExtX, int viewportExtY,
                           int viewportOrgX, int viewportOrgY) override;
  void SetLoMetricMapping() override;
  void SelectPen(const PenSpec& pen) override;
  void SelectBrush(ColorRef color) override;
  void SelectFont(const FontSpec& font) override;
  void SetTextColor(ColorRef color) override;
  void SetBkMode(BackgroundMode mode) override;
  void SetTextAlign(TextAlign align) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& utf8) override;
  QSizeF DeviceSizeMm() const override { return m_deviceSizeMm; }

  const std::vector<rec::Call>& Calls() const { return m_calls; }
  void Clear() { m_calls.clear(); }

  // All calls of one kind, e.g. CallsOf<rec::Rectangle>().
  template <class T>
  std::vector<T> CallsOf() const {
    std::vector<T> found;
    for (const rec::Call& call : m_calls) {
      if (const T* one = std::get_if<T>(&call)) found.push_back(*one);
    }
    return found;
  }

 private:
  QSizeF m_deviceSizeMm;
  std::vector<rec::Call> m_calls;
};

}  // namespace platform
