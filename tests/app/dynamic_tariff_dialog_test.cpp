// "Dynamischer Tarif..." in the whole program: the application menu's entry
// opens the dialog on the open year, right before "Exportieren...", and
// without terms it says what is missing instead of computing.
#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "platform/command_surface/command_surface.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

using testsupport::Click;

class DynamicTariffAppTest : public AppTest {};

TEST_F(DynamicTariffAppTest, TheMenuEntryOpensTheDialogOnTheOpenYear) {
  ASSERT_TRUE(Start({WriteKwh("Haushalt 2025.kwh", SampleYear({{5, 180, 73}}))}));
  testsupport::MessageBoxRecorder boxes;
  bool opened = false;
  platform::PushModalDriver([&](QDialog& window) {
    opened = true;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Dynamischer Tarif..."));
    QStringList texts;
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>()) texts << edit->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("2025")))
        << texts.join(QLatin1Char('|')).toStdString();
    bool told = false;
    for (const QLabel* label : window.findChildren<QLabel*>())
      told = told ||
             label->text().startsWith(QStringLiteral("Es ist kein dynamischer Tarif eingetragen"));
    EXPECT_TRUE(told);
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  platform::CommandSurface* surface = Frame().GetCommandSurface();
  surface->openApplicationMenu();
  QAbstractButton* entry = surface->buttonFor(ID_DYNAMIC_TARIFF);
  ASSERT_NE(entry, nullptr);
  const QList<QAbstractButton*> buttons = surface->applicationMenuButtons();
  ASSERT_GE(buttons.size(), 2);
  EXPECT_EQ(buttons[buttons.size() - 2], entry) << "right before Exportieren...";
  Click(entry);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(boxes.requests().empty());
  // Through its command id as well, as the keyboard and the tests issue it.
  opened = false;
  platform::PushModalDriver([&](QDialog& window) {
    opened = true;
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  EXPECT_TRUE(Command(ID_DYNAMIC_TARIFF));
  EXPECT_TRUE(opened);
}

}  // namespace
