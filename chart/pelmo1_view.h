#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_labels.h"
#include "chart/year_comparison_figures.h"
#include "chart/zaehlerdaten_dlg.h"
#include "consumers/verbraucherliste_dlg.h"
#include "platform/frame/view.h"
#include "record/pelmo1_doc.h"
#include "tools/einzeln_verbrauch_dlg.h"
#include "tools/kosten_vergleich_dlg.h"

class QMenu;

// The meter reading dialog's latest entry, as the document records it.
struct LastMeterEntry {
  std::string month;  // as chosen or typed
  std::string start;  // the readings as typed
  std::string end;
  double kwh = 0;
  double euro = 0;
  double price = 0;
};
struct SettingValue;

class CPelmo1Doc;
class CAbrechnungDlg;
class CZaehlerbuchDlg;
class CJahrUebernahmeDlg;
class BezugDaySource;
struct MonthPricing;
struct Reading;
struct ForecastRequest;

// The chart label table: the texts beside each month and the two totals.
extern ChartLabels g_chartLabels;
// "Ein" until the first initial update of this run has done its first-start work.
extern std::string g_strFirstStart;
inline bool FirstStart() {
  return g_strFirstStart == "Ein";
}
// "Ja" once the demo display has been refused; it stays refused for the run.
extern std::string g_strDemoLocked;
inline bool DemoLocked() {
  return g_strDemoLocked == "Ja";
}
// The chart's total kWh line without its words, as the provider comparison
// shows it; empty until a comparison finds a stored price.
extern std::string g_strComparisonKwh;

// The chart view: keeps the copies of the year that the chart shows and
// serves the chart's commands.
class CPelmo1View : public platform::View {
  Q_OBJECT

 public:
  explicit CPelmo1View(CPelmo1Doc* document, QWidget* parent = nullptr);
  ~CPelmo1View() override;

  CPelmo1Doc* GetDocument() const { return m_pDocument; }

  void OnInitialUpdate() override;
  virtual void UpdateFromDocument();
  void OnDraw(platform::Canvas& dc) override;
  // A printed or previewed chart: the window's picture filling the page.
  void OnPrint(platform::Canvas& dc, QSize printableArea) override;

  // Shows the splash window at the first start of a run; set by the
  // application, which owns the splash window.
  static std::function<void(QWidget* owner)> s_showSplash;
  // Makes the data folders (and the empty consumer lists) and remembers
  // which one is used. The first paint needs nothing from them, so the
  // application calls it once the window has been painted at the start.
  void PrepareFolders();

  CZaehlerdatenDlg m_dlgZaehlerdaten;
  CEinzelnVerbrauchDlg m_dlgEinzelnVerbrauch;
  std::array<double, 12> m_dKwh{};
  std::string m_strMarker = "Demo";
  std::string m_strScale;  // the document's scale marker, as the chart shows it
  bool LargeScale() const { return IsLargeScale(m_strScale); }
  double m_dPrice = 0.0;
  CKostenVergleichDlg m_dlgKostenVergleich;
  CVerbraucherlisteDlg m_dlgVerbraucherliste;
  bool m_bFallbackFolder = false;
  // Other years shown beside this one; never part of the document.
  YearComparison m_comparison;

  // Commands of the chart.
  void OnMeterDataEntry();
  void OnApplianceCalculator();
  void OnProviderComparison();
  void OnDeleteMonth(int month);
  void OnDemoDisplay();
  void OnPrintReport();
  void OnPrintPreview();
  void OnConsumerList();
  void OnBillForecast();
  // The bill by days when the Zählerbuch has readings; false: it has none.
  bool OnBillByDays();
  void OnForecastInChart();
  bool IsForecastInChart() const { return m_bForecastInChart; }
  // What the forecast of the open year is computed from with the stored
  // settings: the dialog opens with it, the chart's estimate is drawn from it.
  ForecastRequest BillForecastRequest() const;
  // The estimated months the chart shows while the forecast is on, as
  // "Juli: ≈ 330.00 kWh, ≈ 142.00 €"; empty while it is off.
  std::vector<std::string> ForecastDescriptions() const;
  // nullptr until "Abrechnung und Prognose..." is first used.
  CAbrechnungDlg* BillForecastDialog() const { return m_pDlgAbrechnung.get(); }
  // "Zählerstände...": the Zählerbuch, read when the dialog opens.
  void OnReadings();
  // nullptr until "Zählerstände..." is first used.
  CZaehlerbuchDlg* ReadingsDialog() const { return m_pDlgZaehlerbuch.get(); }
  // nullptr until "In das Jahr übernehmen..." is first used.
  CJahrUebernahmeDlg* TransferDialog() const { return m_pDlgJahrUebernahme.get(); }
  void OnCompareYears();
  void OnEndComparison();
  // "Solarbilanz...": the Zählerbuch of the view's data folder, read at
  // every opening.
  void OnSolarBalance();
  // "Haushaltsvergleich...": the Stromspiegel's class and the CO2 of a year.
  void OnHouseholdComparison();
  // "Lastgang...": the household's quarter-hours, their import and removal.
  void OnLastgang();
  // "Dynamischer Tarif...": the months priced at the exchange and fixed.
  void OnDynamicTariff();
  // "Hausverbrauch im Diagramm": the open year's bars made longer by what
  // the household used of its own solar power. Off at every start; drawn
  // only, like "Prognose im Diagramm".
  void OnHouseConsumptionInChart();
  bool IsHouseConsumptionInChart() const { return m_bHouseConsumptionInChart; }
  // The extensions the chart shows while it is on, as "Juni: + 50.00 kWh
  // Eigenverbrauch"; empty while it is off.
  std::vector<std::string> HouseConsumptionDescriptions() const;
  void OnContextMenu(const QPoint& screenPoint);

  // The year's edits: a month reaches the year, or leaves it, only through
  // these. Each writes the label table, the view's bar values and the
  // document alike and marks the document modified; none repaints.
  // Stores month m's kWh and euro texts and value (m outside 0..11 stores no
  // month) and the year's totals from the twelve month texts.
  void StoreMonth(int m, double kwh, double euro);
  // Clears month m and takes its texts off the totals as displayed.
  void DeleteMonth(int m);
  // The meter reading dialog's own record of its latest entry.
  void RecordLastEntry(const LastMeterEntry& entry);
  // A month above 800 kWh switches to the 0 to 1600 kWh scale, with its
  // message when the switch happens and another above 1600 kWh.
  void SwitchScaleFor(double kwh);
  // Menu 320's popup, as the context menu shows it; the caller owns it.
  QMenu* CreateContextMenu();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetDocumentModified();
  // An entry or a deletion works on the document's year, never on the demo's.
  void EndDemoDisplay();
  // Every command that finds a price hands it to the consumer list dialog too.
  void HandPriceToConsumerList(const SettingValue& price);

  CPelmo1Doc* m_pDocument;
  // Made at the first use of its command: the forecast costs nothing at start.
  std::unique_ptr<CAbrechnungDlg> m_pDlgAbrechnung;
  // Made at the first use of "Zählerstände...".
  std::unique_ptr<CZaehlerbuchDlg> m_pDlgZaehlerbuch;
  std::unique_ptr<CJahrUebernahmeDlg> m_pDlgJahrUebernahme;
  // "In das Jahr übernehmen...": the ticked months through StoreMonth.
  void TransferReadings(QWidget* parent, const std::vector<Reading>& readings);
  // What a month taken from the readings costs.
  MonthPricing ReadingMonthPricing(const BezugDaySource& spread) const;
  // "Prognose im Diagramm": off at every start. While on, every routed
  // command repaints the chart, as any of them may have changed what the
  // estimate rests on (the tariff, the settings, the file's name).
  bool m_bForecastInChart = false;
  void DrawForecast(platform::Canvas& dc);
  void RepaintForecast();
  // Read at every drawing while on, as the forecast is: the Zählerbuch may
  // have changed with any command.
  bool m_bHouseConsumptionInChart = false;
  void DrawHouseConsumption(platform::Canvas& dc);
  void RepaintHouseConsumption();
  // The calendar year of the open file: the year in its name, else this year.
  int OpenYearNumber() const;
};
