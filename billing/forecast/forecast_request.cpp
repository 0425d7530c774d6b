/*
 * Runs one forecast from request to texts, the same way for every caller. A damaged previous-year
 * file stops it with that file's message. The next year's file is proposed and read only when
 * there is an open file and the billing year starts after January. The year number is taken from
 * the open file's name, PrepareForecast checks everything, and ForecastBill and FormatForecast
 * give the figures and their texts.
 */
#include "billing/forecast/forecast_request.h"

#include <ctime>

namespace {

const char kNextYearEstimated[] = "\nDie Monate des Folgejahres werden geschätzt.";

}  // namespace

ForecastOutcome RunForecast(const ForecastRequest& request) {
  ForecastOutcome outcome;
  ForecastSources sources;
  ForecastNames names;
  if (!request.previousYearFile.empty()) {
    const YearFile previous = LoadYearFile(request.previousYearFile);
    if (!previous.message.empty()) {
      outcome.message = previous.message;
      return outcome;
    }
    sources.previousYear = previous.months;
    names.previousYear = request.previousYearFile.filename().string();
  }
  // A billing year from January has no month in the next calendar year.
  if (!request.openFile.empty() && request.settings.firstMonth > 0) {
    if (const auto next = ProposeNextYear(request.openFile)) {
      const YearFile file = LoadYearFile(*next);
      if (file.message.empty()) {
        sources.nextYear = file.months;
        names.nextYear = next->filename().string();
      } else {
        // A next-year file that cannot be read does not stop the forecast: its months are
        // estimated, and the notice names the file.
        outcome.notice = file.message + kNextYearEstimated;
      }
    }
  }
  const int year = YearOfFileName(request.openFile);
  // A name without a four-digit group gives 0, and then the request's currentYear is used.
  sources.year = year > 0 ? year : request.currentYear;

  const InputCheck input = PrepareForecast(request.year, request.tariff, request.settings, sources);
  if (!input.input) {
    outcome.message = input.message;
    // Without a forecast only the reason is shown, so a notice about estimated months is dropped.
    outcome.notice.clear();
    return outcome;
  }
  outcome.forecast = ForecastBill(*input.input);
  outcome.texts = FormatForecast(*outcome.forecast, names);
  return outcome;
}

int CurrentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}
