#include "resources/look_style_sheets.h"

#include <QFile>

namespace {

QString ReadResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

// The resources live in a static library; the linker keeps them only when
// someone asks for them by name (and the name must not sit in a namespace).
static void InitResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(app_resources);
    return true;
  }();
  (void)done;
}

namespace resources {

QString LookStyleSheet(const QString& scheme) {
  InitResources();
  const QString colours =
      ReadResource(QStringLiteral(":/wattimo/looks/") + scheme + QStringLiteral(".qss"));
  if (colours.isEmpty()) return {};
  return ReadResource(QStringLiteral(":/wattimo/looks/base.qss")) + colours;
}

}  // namespace resources
