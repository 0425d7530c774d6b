// "Lastgang..." in the whole program: its entry in the application menu and
// its command open the dialog on the Lastgang.csv of the data folder, and
// closing it leaves the file as it was.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <fstream>

#include "platform/base/modal_driver.h"
#include "platform/command_surface/command_surface.h"
#include "record/data_folders.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

// Two quarter-hours of July 2024: 0.004 + 0.006 = 0.010 kWh.
const char kStored[] =
    "\xEF\xBB\xBF"
    "Beginn;Zeit;Minuten;Zählwerk;kWh;Qualität;Quelle\r\n"
    "03.07.2024 00:00;MESZ;15;Bezug;0,004;gemessen;linz.csv\r\n"
    "03.07.2024 00:15;MESZ;15;Bezug;0,006;gemessen;linz.csv\r\n";

class LastgangAppTest : public AppTest {
 protected:
  // Queues a look at the dialog that the next action opens: its caption and
  // its first month, then "Zurück".
  void ExpectTheDialog(int& opened) {
    platform::PushModalDriver([&opened](QDialog& window) {
      ++opened;
      EXPECT_EQ(window.windowTitle(), QStringLiteral("Lastgang..."));
      auto* months = window.findChild<QTableView*>();
      ASSERT_NE(months, nullptr);
      const QAbstractItemModel* model = months->model();
      ASSERT_EQ(model->rowCount(), 1);
      EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("07.2024"));
      EXPECT_EQ(model->data(model->index(0, 2)).toString(), QStringLiteral("0.010"));
      for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Zurück") && button->isVisible()) {
          button->click();
          return;
        }
      }
      ADD_FAILURE() << "no \"Zurück\"";
    });
  }
};

TEST_F(LastgangAppTest, TheCommandAndTheMenuEntryOpenTheDialog) {
  ASSERT_TRUE(Start());
  std::ofstream(PrimaryFile("Lastgang.csv"), std::ios::binary) << kStored;
  int opened = 0;
  ExpectTheDialog(opened);
  EXPECT_TRUE(Command(ID_LASTGANG));
  EXPECT_EQ(opened, 1);

  platform::CommandSurface* surface = Frame().GetCommandSurface();
  surface->openApplicationMenu();
  QAbstractButton* entry = surface->buttonFor(ID_LASTGANG);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->text().startsWith(QStringLiteral("Lastgang...")));
  ExpectTheDialog(opened);
  entry->click();
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(ReadBytes(PrimaryFile("Lastgang.csv")), kStored);
}

}  // namespace
