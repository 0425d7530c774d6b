#include "resources/app_resources.h"

#include <QString>

#include "resources/resource.h"

// The files live in a static library; the linker keeps them only when
// someone asks for them by name (and that name must not sit in a namespace).
static void InitCompiledFiles() {
  Q_INIT_RESOURCE(app_resources);
  Q_INIT_RESOURCE(version);
}

namespace resources {
namespace {

struct Bitmap {
  int id;
  const char* path;
};

const Bitmap kBitmaps[] = {
    {IDB_SPLASH, ":/wattimo/pictures/splash.svg"},
    {IDB_WEBLINK, ":/wattimo/pictures/weblink.svg"},
    {IDB_MAILLINK, ":/wattimo/pictures/maillink.svg"},
};

}  // namespace

void InitAppResources() {
  static const bool done = [] {
    InitCompiledFiles();
    return true;
  }();
  (void)done;
}

QPixmap LoadBitmap(int id) {
  InitAppResources();
  for (const Bitmap& bitmap : kBitmaps) {
    if (bitmap.id == id) return QPixmap(QString::fromLatin1(bitmap.path));
  }
  return {};
}

QIcon LoadIcon(int id) {
  InitAppResources();
  if (id != IDR_MAINFRAME) return {};
  return QIcon(QStringLiteral(":/wattimo/pictures/wattimo.svg"));
}

}  // namespace resources
