// Renders a drawing (.svg) into the raw pixels of a square picture while the
// program is built, so that the program shows its icon and start picture
// without an image decoder: reading any image file makes Qt load every image
// format plugin there is, the SVG renderer among them.
//   render_picture IN.svg OUT.rgba SIZE
// OUT holds SIZE x SIZE pixels, row by row, each as the bytes R, G, B, A
// with the colours premultiplied by A (QImage::Format_RGBA8888_Premultiplied).
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);  // finds the image format plugins
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_picture IN.svg OUT.rgba SIZE\n");
    return 2;
  }
  const int size = std::atoi(argv[3]);
  if (size <= 0) {
    std::fprintf(stderr, "render_picture: bad size %s\n", argv[3]);
    return 2;
  }
  QImageReader reader(QString::fromLocal8Bit(argv[1]));
  reader.setScaledSize(QSize(size, size));
  const QImage image = reader.read().convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  if (image.isNull() || image.size() != QSize(size, size)) {
    std::fprintf(stderr, "render_picture: %s: %s\n", argv[1], qPrintable(reader.errorString()));
    return 1;
  }
  QFile out(QString::fromLocal8Bit(argv[2]));
  bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
  for (int y = 0; written && y < size; ++y) {
    const auto* row = reinterpret_cast<const char*>(image.constScanLine(y));
    written = out.write(row, qint64(size) * 4) == qint64(size) * 4;
  }
  if (!written || !out.flush()) {
    std::fprintf(stderr, "render_picture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
