/*
 * Gathers every dialog template of the program into one map keyed by template id. The map is built
 * on the first lookup and answers all lookups after that. InstallDialogTemplates hands
 * FindDialogTemplate to the platform so dialogs can be created by id.
 */
#include "resources/dialog_templates.h"

#include <map>

#include "record/months.h"
#include "resources/resource.h"
#include "resources/template_parts.h"

namespace resources {

namespace {

using platform::DialogTemplate;

const std::map<int, DialogTemplate>& Templates() {
  static const std::map<int, DialogTemplate> templates = [] {
    std::map<int, DialogTemplate> all;
    // Each template is copied out of the initializer list, whose elements are const, and then
    // moved into the map. If two templates shared an id, emplace would keep the first and drop the
    // later one.
    for (DialogTemplate dialogTemplate : {
             MeterReadingTemplate(),
             ApplianceCalculatorTemplate(),
             ProviderComparisonTemplate(),
             PriceEntryTemplate(),
             AboutBoxTemplate(),
             ConsumerListTemplate(),
             BillForecastTemplate(),
             ReadingImportTemplate(),
             TariffsTemplate(),
             BillByDaysTemplate(),
             SolarBalanceTemplate(),
             HouseholdComparisonTemplate(),
             LastgangTemplate(),
             LastgangImportTemplate(),
             LastgangEntfernenTemplate(),
             DynamicTariffTemplate(),
             AdderPartsTemplate(),
             DynamicDayTemplate(),
             ZaehlerbuchTemplate(),
             ZaehlerstandTemplate(),
             ZaehlerwechselTemplate(),
             JahrUebernahmeTemplate(),
             LastgangPictureTemplate(IDD_LG_TAGESVERLAUF),
             LastgangPictureTemplate(IDD_LG_JAHRESBILD),
             LastgangPictureTemplate(IDD_LG_GRUNDLAST),
         }) {
      // The id is read before the move, so nothing depends on the template after it has been moved
      // from.
      const int id = dialogTemplate.id;
      all.emplace(id, std::move(dialogTemplate));
    }
    return all;
  }();
  return templates;
}

}  // namespace

std::vector<std::string> MonthList() {
  return {kMonthNames.begin(), kMonthNames.end()};
}

const platform::DialogTemplate* FindDialogTemplate(int id) {
  const auto it = Templates().find(id);
  return it != Templates().end() ? &it->second : nullptr;
}

const platform::DialogTemplate& GetDialogTemplate(int id) {
  // A static empty template lets an unknown id still return a valid reference.
  static const DialogTemplate empty;
  const DialogTemplate* found = FindDialogTemplate(id);
  return found != nullptr ? *found : empty;
}

void InstallDialogTemplates() {
  platform::SetDialogTemplateSource(&FindDialogTemplate);
}

}  // namespace resources
