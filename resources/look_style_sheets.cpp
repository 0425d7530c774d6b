#include "resources/look_style_sheets.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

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

// A slot's value as the style sheet writes it: two colours are a gradient
// from top to bottom, anything else stands as it is.
QString SheetValue(const QString& value) {
  static const QRegularExpression kTwoColours(
      QStringLiteral("^(#[0-9a-fA-F]{6}) (#[0-9a-fA-F]{6})$"));
  const QRegularExpressionMatch two = kTwoColours.match(value);
  if (!two.hasMatch()) return value;
  return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
      .arg(two.captured(1), two.captured(2));
}

// The template with every @slot@ replaced; a slot the palette lacks stays
// visible as it is, so that a test finds it.
QString Fill(const QString& sheetTemplate, const QMap<QString, QString>& palette) {
  static const QRegularExpression kSlot(QStringLiteral("@([a-z-]+)@"));
  QString sheet;
  qsizetype last = 0;
  for (const QRegularExpressionMatch& slot : kSlot.globalMatch(sheetTemplate)) {
    sheet += sheetTemplate.mid(last, slot.capturedStart() - last);
    const auto value = palette.constFind(slot.captured(1));
    sheet += value == palette.constEnd() ? slot.captured(0) : SheetValue(*value);
    last = slot.capturedEnd();
  }
  return sheet + sheetTemplate.mid(last);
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
