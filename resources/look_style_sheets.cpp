#include "resources/look_style_sheets.h"

#include <QFile>

#include "resources/app_resources.h"

namespace {

QString ReadResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

namespace resources {

QString LookStyleSheet(const QString& scheme) {
  InitAppResources();
  const QString colours =
      ReadResource(QStringLiteral(":/wattimo/looks/") + scheme + QStringLiteral(".qss"));
  if (colours.isEmpty()) return {};
  return ReadResource(QStringLiteral(":/wattimo/looks/base.qss")) + colours;
}

}  // namespace resources
