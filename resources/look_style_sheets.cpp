#include "resources/look_style_sheets.h"

#include <QFile>
#include <QMap>
#include <algorithm>

#include "resources/app_resources.h"

namespace {

QString ReadResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// A look's palette: "slot: value" lines; '#' begins a comment line. The
// start asks for the frame colour and the style sheet of the same look in
// turn: the look in use is read once and kept.
QMap<QString, QString> ReadPalette(const QString& scheme) {
  static QString lastScheme;
  static QMap<QString, QString> lastPalette;
  if (!lastScheme.isEmpty() && scheme == lastScheme) return lastPalette;
  resources::InitAppResources();
  QMap<QString, QString> palette;
  const QString text =
      ReadResource(QStringLiteral(":/wattimo/looks/") + scheme + QStringLiteral(".look"));
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    if (colon > 0) palette.insert(line.left(colon), line.mid(colon + 2));
  }
  lastScheme = scheme;
  lastPalette = palette;
  return palette;
}

bool IsHexDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool IsHexColour(QStringView text) {
  if (text.size() != 7 || text[0] != u'#') return false;
  return std::all_of(text.begin() + 1, text.end(), [](QChar c) { return IsHexDigit(c); });
}

// A slot's value as the style sheet writes it: two colours are a gradient
// from top to bottom, anything else stands as it is.
QString SheetValue(const QString& value) {
  const QStringView text(value);
  if (value.size() != 15 || text[7] != u' ' || !IsHexColour(text.first(7)) ||
      !IsHexColour(text.last(7))) {
    return value;
  }
  return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
      .arg(text.first(7), text.last(7));
}

bool IsSlotCharacter(QChar c) {
  return (c >= u'a' && c <= u'z') || c == u'-';
}

// The template with every @slot@ (lower-case letters and dashes between two
// '@') replaced; a slot the palette lacks stays visible as it is, so that a
// test finds it. A plain scan: the start compiles no pattern for it.
QString Fill(const QString& sheetTemplate, const QMap<QString, QString>& palette) {
  QString sheet;
  sheet.reserve(sheetTemplate.size() + sheetTemplate.size() / 2);
  qsizetype last = 0;
  qsizetype at = sheetTemplate.indexOf(u'@');
  while (at >= 0) {
    qsizetype end = at + 1;
    while (end < sheetTemplate.size() && IsSlotCharacter(sheetTemplate[end])) ++end;
    if (end == at + 1 || end == sheetTemplate.size() || sheetTemplate[end] != u'@') {
      at = sheetTemplate.indexOf(u'@', at + 1);
      continue;
    }
    sheet += QStringView(sheetTemplate).sliced(last, at - last);
    const auto value = palette.constFind(sheetTemplate.sliced(at + 1, end - at - 1));
    sheet +=
        value == palette.constEnd() ? sheetTemplate.sliced(at, end + 1 - at) : SheetValue(*value);
    last = end + 1;
    at = sheetTemplate.indexOf(u'@', last);
  }
  sheet += QStringView(sheetTemplate).sliced(last);
  return sheet;
}

}  // namespace

namespace resources {

QString LookStyleSheet(const QString& scheme) {
  const QMap<QString, QString> palette = ReadPalette(scheme);
  if (palette.isEmpty()) return {};
  return ReadResource(QStringLiteral(":/wattimo/looks/base.qss")) +
         Fill(ReadResource(QStringLiteral(":/wattimo/looks/colours.qss")), palette);
}

QColor LookFrameColor(const QString& scheme) {
  return QColor(ReadPalette(scheme).value(QStringLiteral("frame")));
}

}  // namespace resources
