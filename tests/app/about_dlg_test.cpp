// The About box through its real widgets: its texts and colours, the hand
// over the two pictures, the links they ask the desktop to open while the box
// stays open, and the ways to close it.
#include "app/about_dlg.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs/picture_button.h"
#include "platform/shell/shell_testing.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

using testsupport::Click;
using testsupport::TextOf;

// Records the links instead of starting a browser or a mail program.
class LinkRecorder {
 public:
  LinkRecorder() {
    platform::SetLinkOpenerForTesting([this](const std::string& url) { urls.push_back(url); });
  }
  ~LinkRecorder() { platform::SetLinkOpenerForTesting({}); }
  std::vector<std::string> urls;
};

class AboutDlgTest : public testing::Test {
 protected:
  AboutDlgTest() { resources::InstallDialogTemplates(); }

  // Opens the box, lets `act` work in it, then closes it with OK unless
  // `act` closed it already.
  int Run(const std::function<void(CAboutDlg&)>& act) {
    return testsupport::RunDialog(m_dlg, [&](QDialog& window) {
      act(m_dlg);
      if (window.isVisible()) Click(m_dlg.GetDlgItem(platform::IDOK));
    });
  }

  std::vector<QString> LabelTexts() const {
    std::vector<QString> texts;
    for (const QLabel* label : m_dlg.window()->findChildren<QLabel*>()) {
      if (!label->text().isEmpty()) texts.push_back(label->text());
    }
    return texts;
  }

  testsupport::ModalTestScope modal;
  LinkRecorder links;
  CAboutDlg m_dlg;
};

TEST_F(AboutDlgTest, ShowsNameVersionAndCopyrightOnWhite) {
  Run([this](CAboutDlg& dlg) {
    EXPECT_EQ(dlg.window()->windowTitle(), QString::fromUtf8("Info über Wattimo"));
    const std::vector<QString> texts = LabelTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], QStringLiteral("Wattimo, Version 1.0.0.9"));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("2014"))) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("Quendra Software"))) << texts[1].toStdString();
    EXPECT_EQ(TextOf(dlg.GetDlgItem(platform::IDOK)), QStringLiteral("OK"));
    // White behind the texts and the dialog; the pictures keep their own.
    const QImage shot = dlg.window()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(dlg.GetDlgItem(platform::IDOK)->palette().color(QPalette::Button), QColor(Qt::white));
    // The icon and both links show pictures.
    auto* web = qobject_cast<platform::PictureButton*>(dlg.GetDlgItem(IDC_ABOUT_WEB_LINK));
    auto* mail = qobject_cast<platform::PictureButton*>(dlg.GetDlgItem(IDC_ABOUT_MAIL_LINK));
    ASSERT_TRUE(web && mail);
    EXPECT_EQ(web->picture().size(), QSize(120, 120));
    EXPECT_EQ(mail->picture().size(), QSize(380, 45));
    auto* icon = qobject_cast<QLabel*>(dlg.GetDlgItem(IDC_STATIC));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
  });
}

TEST_F(AboutDlgTest, TheHandShowsOverThePicturesOnly) {
  Run([](CAboutDlg& dlg) {
    EXPECT_EQ(dlg.GetDlgItem(IDC_ABOUT_WEB_LINK)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(dlg.GetDlgItem(IDC_ABOUT_MAIL_LINK)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(dlg.window()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(dlg.GetDlgItem(platform::IDOK)->cursor().shape(), Qt::ArrowCursor);
  });
}

TEST_F(AboutDlgTest, EachPictureOpensItsLinkAndTheBoxStaysOpen) {
  const int result = Run([this](CAboutDlg& dlg) {
    Click(dlg.GetDlgItem(IDC_ABOUT_WEB_LINK));
    EXPECT_TRUE(dlg.window()->isVisible());
    Click(dlg.GetDlgItem(IDC_ABOUT_MAIL_LINK));
    EXPECT_TRUE(dlg.window()->isVisible());
    // From the keyboard as well: Tab reaches the picture, Space opens it.
    dlg.GetDlgItem(IDC_ABOUT_WEB_LINK)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dlg.GetDlgItem(IDC_ABOUT_WEB_LINK), Qt::Key_Space);
    EXPECT_TRUE(dlg.window()->isVisible());
  });
  EXPECT_EQ(result, platform::IDOK);
  EXPECT_EQ(links.urls, (std::vector<std::string>{"https://quendra.example/wattimo/",
                                                  "mailto:wattimo@quendra.example",
                                                  "https://quendra.example/wattimo/"}));
}

struct CloseCase {
  const char* what;
  std::function<void(CAboutDlg&)> close;
  int result;
};

TEST_F(AboutDlgTest, EnterOkEscapeAndTheCloseBoxCloseIt) {
  const CloseCase cases[] = {
      {"Enter", [](CAboutDlg&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
       platform::IDOK},
      {"OK", [](CAboutDlg& d) { Click(d.GetDlgItem(platform::IDOK)); }, platform::IDOK},
      {"Escape",
       [](CAboutDlg& d) { QTest::keyClick(d.GetDlgItem(platform::IDOK), Qt::Key_Escape); },
       platform::IDCANCEL},
      {"close box", [](CAboutDlg& d) { d.window()->close(); }, platform::IDCANCEL},
  };
  for (const CloseCase& test : cases) {
    SCOPED_TRACE(test.what);
    bool wasOpen = false;
    const int result = testsupport::RunDialog(m_dlg, [&](QDialog& window) {
      wasOpen = window.isVisible();
      // The OK button has the focus, as the default control.
      EXPECT_EQ(QApplication::focusWidget(), m_dlg.GetDlgItem(platform::IDOK));
      test.close(m_dlg);
    });
    EXPECT_TRUE(wasOpen);
    EXPECT_EQ(result, test.result);
  }
  EXPECT_TRUE(links.urls.empty());
}

TEST_F(AppTest, TheAboutCommandOpensTheBoxOverTheMainWindow) {
  ASSERT_TRUE(Start());
  QString caption;
  QWidget* owner = nullptr;
  platform::PushModalDriver([&](QDialog& window) {
    caption = window.windowTitle();
    owner = window.parentWidget();
    window.accept();
  });
  EXPECT_TRUE(Command(ID_APP_ABOUT));
  EXPECT_EQ(caption, QString::fromUtf8("Info über Wattimo"));
  EXPECT_EQ(owner, &Frame());
}

}  // namespace
