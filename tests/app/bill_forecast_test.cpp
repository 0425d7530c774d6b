// The bill forecast in the whole program: the dialog from the application
// menu with the stored tariff and the open year, the settings it stores, and
// the estimate drawn over the chart on request and gone again when off. The
// year, its file and the chart's texts stay as they were.
#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>

#include "billing/billing_settings_file.h"
#include "billing/dialog/abrechnung_dlg.h"
#include "platform/command_surface/command_surface.h"
#include "record/data_folders.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

using testsupport::Click;
using testsupport::TextOf;
using testsupport::TypeOver;

class BillForecastTest : public AppTest {
 protected:
  void StartWithThreeMonths() {
    m_path =
        WriteKwh("Haushalt 2026.kwh", SampleYear({{0, 400, 130}, {1, 350, 115}, {2, 330, 109}}));
    ASSERT_TRUE(Start({m_path}));
    std::ofstream(PrimaryFile(kPriceFile), std::ios::binary) << "0,30";
    std::ofstream(PrimaryFile(kBaseFeeFile), std::ios::binary) << "10";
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

TEST_F(BillForecastTest, TheDialogAnswersFromTheOpenYearAndStoresItsSettings) {
  StartWithThreeMonths();
  EXPECT_EQ(View().BillForecastDialog(), nullptr) << "nothing of it made at start";
  const std::string kwhBefore = ReadBytes(m_path);
  const ChartLabels labelsBefore = g_chartLabels;
  platform::PushModalDriver([&](QDialog& window) {
    EXPECT_EQ(window.windowTitle(), "Abrechnung und Prognose...");
    CAbrechnungDlg& dlg = *View().BillForecastDialog();
    TypeOver(dlg.GetDlgItem(IDC_BILL_ADVANCE), "85");
    Click(dlg.GetDlgItem(IDC_BILL_CALCULATE));
    EXPECT_EQ(dlg.m_listMonths.GetItem(2),
              (platform::ListControl::Row{"März", "330.00 kWh", "109.00 €", "eingetragen"}));
    EXPECT_EQ(dlg.m_listMonths.GetItemText(3, 3), "geschätzt");
    EXPECT_EQ(TextOf(dlg.GetDlgItem(IDC_BILL_ADVANCES)), "Abschläge: 12 × 85.00 € = 1020.00 €");
    EXPECT_TRUE(TextOf(dlg.GetDlgItem(IDC_BILL_DIFFERENCE)).startsWith("Voraussichtliche"));
    Click(dlg.GetDlgItem(platform::IDOK));
  });
  ChooseFromMenu(ID_BILL_FORECAST);
  EXPECT_TRUE(boxes.requests().empty());
  EXPECT_EQ(ReadBillingSettings().advance, "85");
  EXPECT_EQ(ReadBytes(PrimaryFile(kBillingSettingsFile)).rfind("Abschlag=85\r\n", 0), 0u);
  EXPECT_FALSE(Frame().IsModified());
  EXPECT_EQ(ReadBytes(m_path), kwhBefore);
  EXPECT_EQ(g_chartLabels.kwh, labelsBefore.kwh);
  EXPECT_EQ(g_chartLabels.euro, labelsBefore.euro);
  EXPECT_EQ(g_chartLabels.totalKwh, labelsBefore.totalKwh);
}

TEST_F(BillForecastTest, ForecastInTheChartDrawsTheEstimateAndOffIsTheChartAsBefore) {
  StartWithThreeMonths();
  EXPECT_FALSE(View().IsForecastInChart()) << "off at every start";
  EXPECT_FALSE(std::filesystem::exists(PrimaryFile(kBillingSettingsFile)));
  View().resize(1200, 800);
  const QImage before = Chart();
  const std::array<double, 12> valuesBefore = View().m_dKwh;

  ChooseFromMenu(ID_FORECAST_IN_CHART);
  EXPECT_TRUE(View().IsForecastInChart());
  const QImage on = Chart();
  // 1200 x 800: a logical unit is 0.8 pixels, the axis at column 300, row
  // 400 at y 0. December's row runs from y -390 to -450, January's from 380 to 320.
  EXPECT_GT(GreyPixels(on, QRect(302, 714, 250, 44)), 200) << "December estimated";
  EXPECT_EQ(GreyPixels(on, QRect(302, 98, 250, 44)), 0) << "January entered";
  EXPECT_EQ(GreyPixels(before, QRect(0, 0, 1200, 800)), 0);
  EXPECT_EQ(View().m_dKwh, valuesBefore) << "the estimate stays out of the bars' values";
  EXPECT_TRUE(g_chartLabels.kwh[11].empty()) << "and out of the label table";
  EXPECT_TRUE(Doc().m_strKwh[11].empty());

  platform::CommandSurface* surface = Frame().GetCommandSurface();
  surface->openApplicationMenu();
  EXPECT_TRUE(surface->buttonFor(ID_FORECAST_IN_CHART)->isChecked());
  Click(surface->buttonFor(ID_FORECAST_IN_CHART));
  EXPECT_FALSE(View().IsForecastInChart());
  EXPECT_TRUE(Chart() == before) << "off again: the chart pixel for pixel";
  surface->openApplicationMenu();
  EXPECT_FALSE(surface->buttonFor(ID_FORECAST_IN_CHART)->isChecked());
  surface->closeMenus();
  EXPECT_FALSE(Frame().IsModified());
}

}  // namespace
