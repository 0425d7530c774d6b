#include "app/splash_wnd.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimerEvent>
#include <algorithm>

#include "app/splash_wnd_testing.h"
#include "app/startup_trace.h"
#include "platform/drawing/canvas.h"
#include "resources/app_resources.h"
#include "resources/resource.h"

CSplashWnd* g_pSplash = nullptr;

namespace {

constexpr int kTimerMilliseconds = 2000;
// The sizing border: a raised edge two pixels wide and a band of the
// button colour inside it, the picture and the texts within.
constexpr int kEdgeWidth = 2;
constexpr int kBorderWidth = 4;

std::string& VersionSource() {
  static std::string path;
  return path;
}

// "Times New Roman" at a cell height in pixels, proof quality, roman family;
// where it is missing, its metric twin, as everywhere the program draws.
QFont SplashFont(int pixelHeight, int weight, bool italic, bool underline) {
  QFont font(platform::PainterCanvas::ResolveFontFamily("Times New Roman"));
  font.setStyleHint(QFont::Serif, QFont::PreferQuality);
  font.setPixelSize(pixelHeight);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

QSize TextExtent(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  return {metrics.horizontalAdvance(text), metrics.height()};
}

// The product version as a build text: commas become points, blanks go.
std::string BuildTextOf(std::string version) {
  std::replace(version.begin(), version.end(), ',', '.');
  version.erase(std::remove(version.begin(), version.end(), ' '), version.end());
  return "Build:" + version;
}

}  // namespace

void SetSplashVersionSourceForTesting(const std::string& path) {
  VersionSource() = path;
}

namespace {

// A splash window without a frame that never takes the keyboard. It belongs
// to the main window (the window manager learns so from the owner it is made
// with), which keeps it above that window and above no other: a dialog or a
// question of the program comes over it, and a click on a button of theirs
// reaches the button. A Wayland compositor keeps a splash in front by itself.
constexpr Qt::WindowFlags kSplashWindowFlags =
    Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;

}  // namespace

CSplashWnd::CSplashWnd(QWidget* owner)
    // A splash window without a frame that never takes the keyboard from the
    // main window. Its kind lets the window manager or Wayland compositor
    // keep it in front and place it; a tooltip would be a popup tied to a
    // place in another window, which Wayland cannot show before that window.
    : QWidget(owner, kSplashWindowFlags),
      m_pOwner(owner),
      m_fontTitle(SplashFont(50, 900, true, true)),
      m_fontBuild(SplashFont(20, 400, false, false)),
      m_fontCopyright(SplashFont(20, 300, false, false)) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setContentsMargins(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth);
  // Some platforms activate every new window whatever it asks for; the
  // splash then hands the keyboard back (eventFilter).
  installEventFilter(this);
  // A window title of its own, so that nobody takes it for the main window.
  setWindowTitle(QStringLiteral("Startbild"));

  CModuleVersion version;
  const std::string path =
      VersionSource().empty() ? std::string(resources::kVersionResourcePath) : VersionSource();
  if (version.ReadVersionInfo(path)) {
    m_strProduct = version.GetVersionValue("ProductName");
    m_strBuild = BuildTextOf(version.GetVersionValue("ProductVersion"));
    m_strCopyright = version.GetVersionValue("LegalCopyright");
  }
  version.Release();

  // What the picture says, for those who cannot see it.
  setAccessibleName(QString::fromStdString(m_strProduct).trimmed());
  setAccessibleDescription(QString::fromStdString(m_strBuild + ", " + m_strCopyright));
}

CSplashWnd::~CSplashWnd() {
  if (g_pSplash == this) g_pSplash = nullptr;
}

bool CSplashWnd::ShowSplash(QWidget* parent) {
  if (g_pSplash != nullptr) return false;
  g_pSplash = new CSplashWnd(parent);
  startup_trace::Mark("splash made");
  g_pSplash->m_bitmap = resources::LoadBitmap(IDB_SPLASH);
  startup_trace::Mark("splash picture");
  // Without its picture the instance stays, windowless: no splash this run.
  if (g_pSplash->m_bitmap.isNull()) return false;

  // The owner's window is made (not shown) first, so that the splash's own
  // window is made as one that belongs to it.
  if (parent != nullptr) parent->window()->winId();
  startup_trace::Mark("main window made");
  g_pSplash->resize(g_pSplash->m_bitmap.size());
  // The first paint would grow the window to its texts; it grows before it
  // is shown, so that it appears once, in its final place.
  g_pSplash->FitTexts();
  g_pSplash->CenterOverOwner();
  startup_trace::Mark("splash fitted");
  // The main window appears maximized right after the first initial update;
  // the splash then stands over its middle.
  if (parent != nullptr && !parent->window()->isVisible()) {
    parent->window()->installEventFilter(g_pSplash);
  }
  g_pSplash->show();
  g_pSplash->m_bShown = true;
  g_pSplash->m_timer.start(kTimerMilliseconds, g_pSplash);
  return true;
}

void CSplashWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawSizingBorder(painter);
  // The picture and the texts fill what the border leaves, the client area.
  painter.translate(contentsRect().topLeft());
  painter.setClipRect(QRect(QPoint(0, 0), contentsRect().size()));
  OnEraseBkgnd(painter);
  OnPaint(painter);
}

void CSplashWnd::DrawSizingBorder(QPainter& painter) const {
  // A popup with a sizing border and no title bar: the window manager draws
  // nothing around a window that stands above the others, so it draws its
  // own edge, raised, in the colours of the window's buttons.
  const QPalette& colors = palette();
  const QRect outer = rect();
  const QRect band = outer.adjusted(kEdgeWidth, kEdgeWidth, -kEdgeWidth, -kEdgeWidth);
  painter.fillRect(band, colors.button());
  const struct {
    QRect frame;
    QColor topLeft;
    QColor bottomRight;
  } edges[] = {
      {outer, colors.midlight().color(), colors.shadow().color()},
      {outer.adjusted(1, 1, -1, -1), colors.light().color(), colors.dark().color()},
  };
  for (const auto& edge : edges) {
    const QRect& r = edge.frame;
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), edge.topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), edge.topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), edge.bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), edge.bottomRight);
  }
}

void CSplashWnd::OnEraseBkgnd(QPainter& painter) {
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(QRect(QPoint(0, 0), contentsRect().size()), m_bitmap);
}

void CSplashWnd::OnPaint(QPainter& painter) {
  if (m_nWidth < m_bitmap.width()) {
    m_nWidth = m_bitmap.width();
    m_nHeight = m_bitmap.height();
  }
  const int w = contentsRect().width();
  const int h = contentsRect().height();
  const QString product = QString::fromStdString(m_strProduct);
  const QString build = QString::fromStdString(m_strBuild);
  const QString copyright = QString::fromStdString(m_strCopyright);
  const QSize title = TextExtent(m_fontTitle, product);
  const QSize buildSize = TextExtent(m_fontBuild, build);
  const QSize copyrightSize = TextExtent(m_fontCopyright, copyright);

  painter.setPen(platform::ToQColor(m_crText));
  const auto draw = [&painter](const QFont& font, int x, int y, QSize size, const QString& text) {
    painter.setFont(font);
    painter.drawText(QRect(QPoint(x, y), size), Qt::AlignLeft | Qt::AlignTop, text);
  };
  draw(m_fontTitle, w / 2 - title.width() / 2, 5, title, product);
  draw(m_fontBuild, 10, h - buildSize.height() - 1, buildSize, build);
  draw(m_fontCopyright, w - copyrightSize.width() - 1, h - copyrightSize.height() - 1,
       copyrightSize, copyright);

  // Should the texts have changed, the window follows them.
  if (FitTexts()) {
    CenterOverOwner();
    update();
  }
}

bool CSplashWnd::FitTexts() {
  if (m_nWidth < m_bitmap.width()) {
    m_nWidth = m_bitmap.width();
    m_nHeight = m_bitmap.height();
  }
  int maxWidth = 0;
  int maxHeight = 0;
  const std::pair<const QFont*, const std::string*> texts[] = {
      {&m_fontTitle, &m_strProduct},
      {&m_fontBuild, &m_strBuild},
      {&m_fontCopyright, &m_strCopyright},
  };
  for (const auto& [font, text] : texts) {
    // An empty text has no extent (the picture alone is shown).
    if (text->empty()) continue;
    m_sizeText = TextExtent(*font, QString::fromStdString(*text));
    maxWidth = std::max(maxWidth, m_sizeText.width());
    maxHeight = std::max(maxHeight, m_sizeText.height());
  }
  if (m_nWidth >= maxWidth && m_nHeight >= maxHeight) return false;
  m_nWidth = maxWidth + 50;
  m_nHeight = 2 * maxHeight;
  resize(m_nWidth, m_nHeight);
  return true;
}

void CSplashWnd::CenterOverOwner() {
  // Over the owner's window when it is on the screen, otherwise over the
  // screen's work area, where the main window is about to appear.
  QRect area;
  QWidget* frame = m_pOwner ? m_pOwner->window() : nullptr;
  if (frame != nullptr && frame->isVisible()) {
    area = frame->geometry();
  } else if (const QScreen* screen =
                 frame != nullptr ? frame->screen() : QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
  QWidget* frame = m_pOwner ? m_pOwner->window() : nullptr;
  if (watched == this) {
    if (event->type() == QEvent::WindowActivate) HandBackKeyboard(frame);
    return QWidget::eventFilter(watched, event);
  }
  if (event->type() == QEvent::Show || event->type() == QEvent::Resize ||
      event->type() == QEvent::Move) {
    CenterOverOwner();
  }
  if (event->type() == QEvent::Show) HandBackKeyboard(frame);
  // A window manager stacks the main window, mapped after the splash, on top
  // of it; once the main window has been put on the screen (its first
  // paint) the splash steps in front of it again, before any question of
  // the program comes.
  if (event->type() == QEvent::Paint && !m_bRaisedOverOwner) {
    m_bRaisedOverOwner = true;
    raise();
  }
  return QWidget::eventFilter(watched, event);
}

void CSplashWnd::HandBackKeyboard(QWidget* frame) {
  if (frame != nullptr && frame->isVisible() && QApplication::activeWindow() == this) {
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
  }
}

void CSplashWnd::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_timer.timerId()) {
    QWidget::timerEvent(event);
    return;
  }
  OnTimer();
}

void CSplashWnd::OnTimer() {
  m_timer.stop();
  hide();
  QWidget* owner = m_pOwner;
  // The window goes; the instance follows it as soon as control returns.
  deleteLater();
  if (owner != nullptr) owner->window()->repaint();
}
