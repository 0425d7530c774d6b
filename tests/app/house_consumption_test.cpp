// "Hausverbrauch im Diagramm" and "Solarbilanz..." in the whole program:
// both from the application menu, the extension drawn after June's bar from
// the Zählerbuch of the data folder and gone again when off, the chart then
// pixel for pixel as before; the year, its file, the printout and the
// label table never see it.
#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "chart/chart_accessible.h"
#include "platform/command_surface/command_surface.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/canvas.h"
#include "readings/zaehlerbuch_file.h"
#include "record/data_folders.h"
#include "record/kwh_archive.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

using testsupport::Click;
namespace rec = platform::rec;

Reading R(int day, int month, Register reg, double kwh) {
  Reading reading;
  reading.day = DayOf(2026, month, day);
  reading.reg = reg;
  reading.value = *MilliOf(kwh);
  return reading;
}

class HouseConsumptionTest : public AppTest {
 protected:
  // "Haushalt 2026.kwh" with June's 180 kWh; the Zählerbuch has June's
  // Bezug 180, Einspeisung 20 and Erzeugung 70 kWh: Eigenverbrauch 50.
  void StartWithJune() {
    m_path = WriteKwh("Haushalt 2026.kwh", SampleYear({{5, 180, 73}}));
    ASSERT_TRUE(Start({m_path}));
    Zaehlerbuch book;
    book.readings = {R(31, 5, Register::Bezug, 1000),      R(30, 6, Register::Bezug, 1180),
                     R(31, 5, Register::Einspeisung, 500), R(30, 6, Register::Einspeisung, 520),
                     R(31, 5, Register::Erzeugung, 300),   R(30, 6, Register::Erzeugung, 370)};
    SortReadings(book.readings);
    ASSERT_TRUE(WriteZaehlerbuch(ZaehlerbuchPath(DataFolder::Primary), book));
  }
  void ChooseFromMenu(int id) {
    platform::CommandSurface* surface = Frame().GetCommandSurface();
    surface->openApplicationMenu();
    QAbstractButton* entry = surface->buttonFor(id);
    ASSERT_NE(entry, nullptr);
    Click(entry);
  }
  QImage Chart() {
    QImage image(1200, 800, QImage::Format_RGB32);
    View().render(&image);
    return image;
  }
  static int GreyPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (image.pixelColor(x, y) == QColor(127, 127, 127)) ++count;
      }
    }
    return count;
  }

  QString m_path;
};

TEST_F(HouseConsumptionTest, TheBarGrowsByTheEigenverbrauchAndOffIsTheChartAsBefore) {
  StartWithJune();
  EXPECT_FALSE(View().IsHouseConsumptionInChart()) << "off at every start";
  View().resize(1200, 800);
  const QImage before = Chart();
  const std::array<double, 12> valuesBefore = View().m_dKwh;
  const ChartLabels labelsBefore = g_chartLabels;

  ChooseFromMenu(ID_HOUSE_CONSUMPTION_IN_CHART);
  EXPECT_TRUE(View().IsHouseConsumptionInChart());
  const QImage on = Chart();
  // 1200 x 800: a logical unit is 0.8 pixels, the axis at column 300, row
  // 400 at y 0. June's row runs from y 30 to -30 (pixels 376 to 424); its
  // bar ends at 180 kWh (pixel 444), the extension at 230 kWh (pixel 484).
  EXPECT_GT(GreyPixels(on, QRect(446, 378, 36, 44)), 100) << "June extended";
  EXPECT_EQ(GreyPixels(on, QRect(302, 378, 140, 44)), 0) << "June's own bar as it was";
  EXPECT_EQ(GreyPixels(on, QRect(302, 98, 600, 44)), 0) << "January has no bar";
  EXPECT_EQ(GreyPixels(before, QRect(0, 0, 1200, 800)), 0);
  EXPECT_EQ(View().m_dKwh, valuesBefore) << "the extension stays out of the bars' values";
  EXPECT_EQ(g_chartLabels.kwh, labelsBefore.kwh) << "and out of the label table";
  EXPECT_EQ(Doc().m_dKwh[5], 180);
  EXPECT_TRUE(ChartDescription(View()).contains(
      QStringLiteral("Hausverbrauch Juni: + 50.00 kWh Eigenverbrauch")))
      << ChartDescription(View()).toStdString();
  // The printout is the chart without it.
  platform::RecordingCanvas page;
  View().OnPrint(page, QSize(4000, 5000));
  for (const rec::TextOut& text : page.CallsOf<rec::TextOut>())
    EXPECT_EQ(text.text.find("Eigenverbrauch"), std::string::npos);

  platform::CommandSurface* surface = Frame().GetCommandSurface();
  surface->openApplicationMenu();
  EXPECT_TRUE(surface->buttonFor(ID_HOUSE_CONSUMPTION_IN_CHART)->isChecked());
  Click(surface->buttonFor(ID_HOUSE_CONSUMPTION_IN_CHART));
  EXPECT_FALSE(View().IsHouseConsumptionInChart());
  EXPECT_TRUE(Chart() == before) << "off again: the chart pixel for pixel";
  EXPECT_FALSE(ChartDescription(View()).contains(QStringLiteral("Hausverbrauch")));
  surface->openApplicationMenu();
  EXPECT_FALSE(surface->buttonFor(ID_HOUSE_CONSUMPTION_IN_CHART)->isChecked());
  surface->closeMenus();
  EXPECT_FALSE(Frame().IsModified()) << "nothing of it enters the document";
}

// A meter that runs backwards shows only the net: June's Saldo 71.80 kWh
// and Erzeugung 108.20 kWh give a Hausverbrauch of 180.00 kWh, but how much
// of the 108.20 kWh the house used itself is unknown, as the Solarbilanz
// says; the chart does not call the whole Erzeugung Eigenverbrauch.
TEST_F(HouseConsumptionTest, ABackwardsMeterExtendsByTheErzeugungAndSaysSo) {
  StartWithJune();
  Zaehlerbuch book;
  book.readings = {R(31, 5, Register::Saldo, 1000), R(30, 6, Register::Saldo, 1071.8),
                   R(31, 5, Register::Erzeugung, 300), R(30, 6, Register::Erzeugung, 408.2)};
  SortReadings(book.readings);
  ASSERT_TRUE(WriteZaehlerbuch(ZaehlerbuchPath(DataFolder::Primary), book));
  ChooseFromMenu(ID_HOUSE_CONSUMPTION_IN_CHART);
  const QString description = ChartDescription(View());
  EXPECT_TRUE(description.contains(
      QStringLiteral("Hausverbrauch Juni: + 108.20 kWh Erzeugung (Eigenverbrauch unbekannt)")))
      << description.toStdString();
  EXPECT_FALSE(description.contains(QStringLiteral("kWh Eigenverbrauch")))
      << description.toStdString();
}

TEST_F(HouseConsumptionTest, SolarbilanzOpensFromTheMenuWithTheZaehlerbuch) {
  StartWithJune();
  bool opened = false;
  platform::PushModalDriver([&](QDialog& window) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Solarbilanz..."));
    // The twelve months and the year, read from the Zählerbuch as it opened.
    const QList<QTableView*> tables = window.findChildren<QTableView*>();
    ASSERT_FALSE(tables.isEmpty());
    EXPECT_EQ(tables.front()->model()->rowCount(), 13);
    opened = true;
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  ChooseFromMenu(ID_SOLAR_BALANCE);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(boxes.requests().empty());
}

}  // namespace
