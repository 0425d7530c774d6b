// The bill forecast in the whole program: the dialog from the application
// menu with the stored tariff and the open year, the settings it stores, and
// the estimate drawn over the chart on request and gone again when off. The
// year, its file and the chart's texts stay as they were.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "billing/dialog/abrechnung_dlg.h"
#include "billing/forecast/forecast_settings_file.h"
#include "chart/chart_accessible.h"
#include "platform/command_surface/command_surface.h"
#include "platform/drawing/canvas.h"
#include "record/data_folders.h"
#include "record/months.h"
#include "resources/resource.h"
#include "tests/app/app_fixture.h"

namespace {

using testsupport::Click;
using testsupport::TextOf;
using testsupport::TypeOver;
namespace rec = platform::rec;

// The estimated months' texts by calendar month: kWh and euro.
using EstimateTexts = std::map<int, std::pair<std::string, std::string>>;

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

  // What the chart draws of the estimate: the "≈" texts beside each month.
  EstimateTexts Overlay() {
    platform::RecordingCanvas dc;
    View().OnDraw(dc);
    EstimateTexts texts;
    for (const rec::TextOut& text : dc.CallsOf<rec::TextOut>()) {
      if (text.text.rfind("≈ ", 0) != 0) continue;
      const std::string figure = text.text.substr(std::string("≈ ").size());
      if (figure.find("kWh") != std::string::npos)
        texts[(380 - text.y) / 70].first = figure;
      else
        texts[(380 - (text.y + 20)) / 70].second = figure;
    }
    return texts;
  }

  // What "Berechnen" shows for the estimated months of the open calendar
  // year, with the stored settings (an advance typed where none is stored);
  // the dialog is left with Escape.
  EstimateTexts Dialog() {
    EstimateTexts texts;
    platform::PushModalDriver([&](QDialog&) {
      CAbrechnungDlg& dlg = *View().BillForecastDialog();
      if (TextOf(dlg.GetDlgItem(IDC_BILL_ADVANCE)).isEmpty())
        TypeOver(dlg.GetDlgItem(IDC_BILL_ADVANCE), "85");
      Click(dlg.GetDlgItem(IDC_BILL_CALCULATE));
      const int first = MonthIndex(TextOf(dlg.GetDlgItem(IDC_BILL_FIRST_MONTH)).toStdString());
      EXPECT_EQ(dlg.m_listMonths.GetItemCount(), 12);
      for (int position = 0; position < dlg.m_listMonths.GetItemCount(); ++position) {
        const platform::ListControl::Row row = dlg.m_listMonths.GetItem(position);
        if (row[3] != "geschätzt" || first + position >= 12) continue;
        texts[MonthIndex(row[0])] = {row[1], row[2]};
      }
      QTest::keyClick(dlg.GetDlgItem(IDC_BILL_ADVANCE), Qt::Key_Escape);
    });
    EXPECT_TRUE(Command(ID_BILL_FORECAST));
    return texts;
  }

  // Expects the chart's estimate to be the dialog's, and returns it.
  EstimateTexts ExpectOverlayAsDialog() {
    const EstimateTexts overlay = Overlay();
    EXPECT_FALSE(overlay.empty());
    EXPECT_EQ(overlay, Dialog());
    return overlay;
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
  EXPECT_FALSE(ChartDescription(View()).contains(QStringLiteral("Prognose")));
  surface->openApplicationMenu();
  EXPECT_FALSE(surface->buttonFor(ID_FORECAST_IN_CHART)->isChecked());
  surface->closeMenus();
  EXPECT_FALSE(Frame().IsModified());
}

// The estimate follows every input as the dialog does: the billing settings
// changed in the dialog, a month entered at a new price, another year opened
// (whose previous year is another file, or none).
TEST_F(BillForecastTest, TheEstimateInTheChartFollowsItsInputsAsTheDialogDoes) {
  // A previous year that shapes the estimate of 2026: a flat 300 kWh with a
  // winter of 600.
  std::initializer_list<SampleMonth> previous = {
      {0, 600, 190}, {1, 300, 100}, {2, 300, 100}, {3, 300, 100}, {4, 300, 100},  {5, 300, 100},
      {6, 300, 100}, {7, 300, 100}, {8, 300, 100}, {9, 300, 100}, {10, 300, 100}, {11, 600, 190}};
  WriteKwh("Haushalt 2025.kwh", SampleYear(previous));
  StartWithThreeMonths();
  Command(ID_FORECAST_IN_CHART);
  ASSERT_TRUE(View().IsForecastInChart());

  const EstimateTexts first = ExpectOverlayAsDialog();
  // January to March 1080 kWh on the previous year's 1200: April is
  // 300 × 1080 / 1200 = 270 kWh, 270 × 0.30 + 10 = 91 €.
  EXPECT_EQ(first.at(3), std::make_pair(std::string("270.00 kWh"), std::string("91.00 €")));

  // Settings: the billing year from March, a new price from July.
  platform::PushModalDriver([&](QDialog&) {
    CAbrechnungDlg& dlg = *View().BillForecastDialog();
    TypeOver(dlg.GetDlgItem(IDC_BILL_ADVANCE), "85");
    TypeOver(qobject_cast<QComboBox*>(dlg.GetDlgItem(IDC_BILL_FIRST_MONTH)), "März");
    TypeOver(qobject_cast<QComboBox*>(dlg.GetDlgItem(IDC_BILL_CHANGE_MONTH)), "Juli");
    TypeOver(dlg.GetDlgItem(IDC_BILL_NEW_PRICE), "0,40");
    // "Zurück" shows the forecast of what was typed first; the second keeps it.
    Click(dlg.GetDlgItem(platform::IDOK));
    EXPECT_EQ(dlg.m_listMonths.GetItemText(0, 0), "März");
    EXPECT_TRUE(dlg.window()->isVisible());
    Click(dlg.GetDlgItem(platform::IDOK));
  });
  EXPECT_TRUE(Command(ID_BILL_FORECAST));
  const EstimateTexts changed = ExpectOverlayAsDialog();
  // March alone is known now (330 on 300): July is 330 kWh at 0.40 + 10.
  EXPECT_EQ(changed.at(6), std::make_pair(std::string("330.00 kWh"), std::string("142.00 €")));
  // A screen reader hears the estimate too.
  EXPECT_TRUE(
      ChartDescription(View()).contains(QStringLiteral("Prognose Juli: ≈ 330.00 kWh, ≈ 142.00 €")))
      << ChartDescription(View()).toStdString();

  // April entered at a new price: it is no longer estimated, and the level
  // of the others follows.
  CZaehlerdatenDlg& meter = View().m_dlgZaehlerdaten;
  platform::PushModalDriver([&](QDialog&) {
    TypeOver(meter.GetDlgItem(IDC_METER_MONTH), "April");
    TypeOver(meter.GetDlgItem(IDC_METER_START), "0");
    TypeOver(meter.GetDlgItem(IDC_METER_END), "390");
    TypeOver(meter.GetDlgItem(IDC_METER_PRICE), "0,35");
    TypeOver(meter.GetDlgItem(IDC_METER_BASE_FEE), "12");
    Click(meter.GetDlgItem(IDC_METER_CALCULATE));
    Click(meter.GetDlgItem(platform::IDOK));
  });
  EXPECT_TRUE(Command(ID_METER_DATA_ENTRY));
  const EstimateTexts entered = ExpectOverlayAsDialog();
  EXPECT_EQ(entered.count(3), 0u) << "April is entered";
  // March and April 720 kWh on 600: May 360 kWh at the new 0.35 + 12 = 138 €.
  EXPECT_EQ(entered.at(4), std::make_pair(std::string("360.00 kWh"), std::string("138.00 €")));

  // Another year, whose year before has no file: the load profile of 2030.
  Frame().SetModifiedFlag(false);
  const QString other = WriteKwh("Haushalt 2030.kwh", SampleYear({{2, 330, 109}}));
  ASSERT_TRUE(Frame().OpenDocumentFile(other));
  const EstimateTexts opened = ExpectOverlayAsDialog();
  EXPECT_NE(opened.at(6), changed.at(6)) << "not the old file's previous year's shape";
  EXPECT_TRUE(boxes.requests().empty());
}

}  // namespace
