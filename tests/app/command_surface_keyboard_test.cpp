// The command surface inside the main window, from the keyboard and as a
// screen reader meets it.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "platform/command_surface/command_surface.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

TEST_F(AppTest, TabWalksTheWholeRowOfTheCommandSurface) {
  ASSERT_TRUE(Start());
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  platform::CommandSurface* surface = Frame().GetCommandSurface();
  // The About button has its command now, so it is enabled and Tab stops
  // there like at its neighbours; disabled buttons are passed by.
  QAbstractButton* about = surface->barButtonFor(ID_APP_ABOUT);
  ASSERT_TRUE(about->isEnabled());
  std::vector<QWidget*> expected = {surface->applicationButton()};
  for (QAbstractButton* button : surface->quickAccessButtons()) {
    if (button->isEnabled()) expected.push_back(button);
  }
  expected.push_back(surface->styleButton());
  expected.push_back(about);
  surface->applicationButton()->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> reached = {QApplication::focusWidget()};
  for (std::size_t i = 1; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(reached, expected);
  // Enter on it opens the About box.
  QString caption;
  platform::PushModalDriver([&](QDialog& window) {
    caption = window.windowTitle();
    window.reject();
  });
  QTest::keyClick(about, Qt::Key_Return);
  EXPECT_EQ(caption, QString::fromUtf8("Info über Wattimo"));
}

}  // namespace
