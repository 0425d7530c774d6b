#include "resources/app_resources.h"

#include <QByteArray>
#include <QImage>
#include <QResource>
#include <QString>

#include "resources/resource.h"

// The files live in a static library; the linker keeps them only when
// someone asks for them by name (and that name must not sit in a namespace).
// The pictures rendered at build time are linked as objects of their own and
// need no call.
static void InitCompiledFiles() {
  Q_INIT_RESOURCE(app_resources);
  Q_INIT_RESOURCE(version);
}

namespace resources {
namespace {

struct Bitmap {
  int id;
  const char* path;
  int rawSize;  // the side of a raw square picture; 0 for a drawing
};

const Bitmap kBitmaps[] = {
    {IDB_SPLASH, ":/wattimo/pictures/splash-48.rgba", 48},
    {IDB_WEBLINK, ":/wattimo/pictures/weblink.svg", 0},
    {IDB_MAILLINK, ":/wattimo/pictures/maillink.svg", 0},
};

// A square picture compiled in as raw pixels (R, G, B, A premultiplied, row
// by row): no decoder and no image format plugin is needed to show it.
QPixmap RawPicture(const QString& path, int size) {
  const QResource resource(path);
  const QByteArray pixels = resource.uncompressedData();
  if (pixels.size() != qsizetype(size) * size * 4) return {};
  const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size, size * 4,
                     QImage::Format_RGBA8888_Premultiplied);
  return QPixmap::fromImage(image);
}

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
    if (bitmap.id != id) continue;
    const QString path = QString::fromLatin1(bitmap.path);
    return bitmap.rawSize > 0 ? RawPicture(path, bitmap.rawSize) : QPixmap(path);
  }
  return {};
}

QIcon LoadIcon(int id) {
  InitAppResources();
  if (id != IDR_MAINFRAME) return {};
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128}) {
    icon.addPixmap(
        RawPicture(QStringLiteral(":/wattimo/pictures/wattimo-%1.rgba").arg(size), size));
  }
  return icon;
}

}  // namespace resources
