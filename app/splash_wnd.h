#pragma once

// The splash window: at the first start of a run it shows the program's
// picture with the product name, the build and the copyright line, read from
// the program's own version resource, and goes away by itself after two
// seconds.

#include <QBasicTimer>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/drawing/color.h"

// The fixed part of a version resource.
struct FixedFileInfo {
  std::uint32_t dwSignature = 0;
  std::uint32_t dwFileVersionMS = 0;
  std::uint32_t dwFileVersionLS = 0;
  std::uint32_t dwProductVersionMS = 0;
  std::uint32_t dwProductVersionLS = 0;
};

class CSplashWnd : public QWidget {
  Q_OBJECT

 public:
  // A version resource: its fixed record, its first translation (language
  // and code page) and its string values.
  class CModuleVersion : public FixedFileInfo {
   public:
    static constexpr std::uint32_t kSignature = 0xFEEF04BD;

    // Reads the version resource at that path (the program's own lies among
    // its compiled-in resources). True when it was read and its fixed record
    // carries the signature.
    bool ReadVersionInfo(const std::string& modulePath);
    // The string value `name` of the translation found; empty when there is
    // no version data or no such value.
    std::string GetVersionValue(const std::string& name) const;
    void Release();

    std::uint16_t m_wLanguage = 0x0407;  // German, when the resource names none
    std::uint16_t m_wCodePage = 1252;

   private:
    std::unique_ptr<std::map<std::string, std::string>> m_pVersionInfo;
  };

  ~CSplashWnd() override;

  // Shows the splash window over parent's window; false when none was shown
  // (one is already there, or the picture is missing).
  static bool ShowSplash(QWidget* parent);

  const std::string& ProductText() const { return m_strProduct; }
  const std::string& BuildText() const { return m_strBuild; }
  const std::string& CopyrightText() const { return m_strCopyright; }
  // The size of the splash picture.
  QSize BitmapSize() const { return m_bitmap.size(); }
  const QFont& TitleFont() const { return m_fontTitle; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit CSplashWnd(QWidget* owner);

  void DrawSizingBorder(QPainter& painter) const;
  void OnEraseBkgnd(QPainter& painter);
  void OnPaint(QPainter& painter);
  void OnTimer();
  // Grows the window to its texts; true when it grew.
  bool FitTexts();
  void CenterOverOwner();
  // The main window gets the keyboard back should the platform have given
  // it to the splash.
  void HandBackKeyboard(QWidget* frame);

  QPointer<QWidget> m_pOwner;
  QPixmap m_bitmap;
  platform::ColorRef m_crText = platform::Rgb(0, 0, 255);
  bool m_bShown = false;
  bool m_bRaisedOverOwner = false;
  std::string m_strProduct;
  std::string m_strBuild;
  std::string m_strCopyright;
  QFont m_fontTitle;
  QFont m_fontBuild;
  QFont m_fontCopyright;
  int m_nWidth = 0;
  int m_nHeight = 0;
  QSize m_sizeText;
  QBasicTimer m_timer;
};

// The one splash window there is; null when there is none.
extern CSplashWnd* g_pSplash;
