#include "billing/solar/solar_sources.h"

#include "billing/tariffs/tariff_file.h"

SolarTariffs ReadSolarTariffs(DataFolder folder) {
  SolarTariffs tariffs;
  const TariffFileRead read = ReadTariffFile(TariffFilePath(folder));
  tariffs.readable = read.readable;
  tariffs.message = read.message;
  if (!read.readable) return tariffs;
  if (!read.file.rows.empty()) {
    tariffs.rows = read.file.rows;
    return tariffs;
  }
  const SettingValue price = ReadSetting(kPriceFile);
  // No price at all is no price of 0: the Ersparnis is then unknown.
  if (price.found && price.value > 0) tariffs.rows = TariffsOrSettings({}, price.value, 0);
  return tariffs;
}
