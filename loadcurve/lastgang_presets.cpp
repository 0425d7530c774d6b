/*
 * Holds the built-in Lastgang layouts as a fixed table and answers whether a header's cells are
 * one of them. Each entry gives a name, one title pattern and role per column, and a unit and
 * quality rule only where they differ from the defaults, kWh and Codes. LastgangPresets hands out
 * the table, PresetMatches compares a header against one preset column by column, and TitleMatches
 * does each comparison with '*' as the only wildcard. Nothing here chooses among several presets
 * that match, and nothing here trims or prepares the cells.
 */
#include "loadcurve/lastgang_presets.h"

namespace {

using R = ColumnRole;

// Names say how the stamps are written: a portal that writes the end of a
// quarter-hour has its rows a quarter-hour later than one that writes the
// start, and the household should see which reading the program took.
const std::vector<LastgangPreset> kPresets = {
    {"E-Control (Ende der Viertelstunde)",
     {{"Ende Ablesezeitraum", R::EndStamp},
      {"Messintervall", R::Ignore},
      {"Abrechnungsmaßeinheit", R::Unit},
      {"* [kWh]", R::Energy}}},
    {"Wiener Netze (Beginn der Viertelstunde)",
     {{"Datum", R::StartDate},
      {"Zeit von", R::StartTime},
      {"Zeit bis", R::EndTime},
      {"* [kWh]", R::Energy}}},
    {"Netz NÖ 2023 (Ende der Viertelstunde)",
     {{"Messzeitpunkt", R::EndStamp},
      {"Gemessener Verbrauch (kWh)", R::Energy},
      {"Ersatzwert", R::Quality}},
     LoadUnit::Kwh,
     QualityRule::ErsatzwertFlag},
    // Its "G" on every row is not documented; taken as measured.
    {"Netz NÖ 2024 (Ende der Viertelstunde)",
     {{"Messzeitpunkt", R::EndStamp}, {"Verbrauch (kWh)", R::Energy}, {"Qualität", R::Quality}},
     LoadUnit::Kwh,
     QualityRule::AllMeasured},
    {"Netz NÖ Energiegemeinschaft (Ende der Viertelstunde)",
     {{"Messzeitpunkt", R::EndStamp},
      {"Verbrauch (kWh)", R::Energy},
      {"Restnetzbezug (kWh)", R::NotTaken},
      {"Eigendeckung (kWh)", R::NotTaken},
      {"Ideeller Anteil (kWh)", R::NotTaken},
      {"Eigendeckung erneuerb. Energie (kWh)", R::NotTaken}}},
    {"Netz NÖ Einspeisung (Ende der Viertelstunde)",
     {{"Messzeitpunkt", R::EndStamp}, {"Einspeisung (kWh)", R::Energy}}},
    {"Linz Netz (Beginn und Ende der Viertelstunde)",
     {{"Datum von", R::StartStamp},
      {"Datum bis", R::EndStamp},
      {"Verbrauch in kWh", R::Energy},
      {"Ersatzwert", R::Quality}},
     LoadUnit::Kwh,
     QualityRule::ErsatzwertFlag},
    {"Kärnten Netz 2025 (Beginn und Ende der Viertelstunde)",
     {{"Startdatum", R::StartStamp},
      {"Enddatum", R::EndStamp},
      {"Zählpunktbezeichnung", R::Zaehlpunkt},
      {"Name der Energiegemeinschaft", R::Ignore},
      {"ID der Energiegemeinschaft", R::Ignore},
      {"OBIS", R::Obis},
      {"OBIS Kurzbeschreibung", R::Ignore},
      {"Wert", R::Energy},
      {"Einheit", R::Unit},
      {"Qualität", R::Quality},
      {"Qualität Beschreibung", R::Ignore}}},
    {"Kärnten Netz (Beginn der Viertelstunde)",
     {{"Datum", R::StartDate}, {"Zeit", R::StartTime}, {"kWh", R::Energy}, {"Status", R::Quality}}},
    {"Salzburg Netz 2023 (Beginn der Viertelstunde)",
     {{"Datum und Uhrzeit", R::StartStamp}, {"Lastgänge (*)", R::Energy}, {"Status", R::Quality}}},
    {"Salzburg Netz 2026 (Beginn der Viertelstunde)",
     {{"Datum", R::StartStamp},
      {"Verbrauch (kWh)", R::Energy},
      {"Status", R::Quality},
      {"Zeitumstellung", R::Ignore}}},
    {"Stromnetz Graz (Ende der Viertelstunde)",
     {{"Ablesezeitpunkt", R::EndStamp},
      {"Zaehlerstand Gesamt - *", R::Reading},
      {"Verbrauch Gesamt - *", R::Energy},
      {"Status Gesamt - *", R::Quality},
      {"Zaehlerstand Hochtarif - *", R::NotTaken},
      {"Verbrauch Hochtarif - *", R::NotTaken},
      {"Status Hochtarif - *", R::Ignore},
      {"Zaehlerstand Niedertarif - *", R::NotTaken},
      {"Verbrauch Niedertarif - *", R::NotTaken},
      {"Status Niedertarif - *", R::Ignore}}},
    {"Energienetze Steiermark (Beginn und Ende der Viertelstunde)",
     {{"Anlagennummer", R::Ignore},
      {"Zaehlpunkt", R::Zaehlpunkt},
      {"Tarif", R::Ignore},
      {"Verbrauchszeitraum Beginn", R::StartStamp},
      {"Verbrauchszeitraum Ende", R::EndStamp},
      {"Verbrauch", R::Energy},
      {"Einheit", R::Unit},
      {"Messwert*", R::Quality}}},
    {"Energienetze Steiermark 2024 (Beginn und Ende der Viertelstunde)",
     {{"Anlagennummer", R::Ignore},
      {"Zaehlpunkt", R::Zaehlpunkt},
      {"Tarif", R::Ignore},
      {"Statistikzeitraum Beginn", R::StartStamp},
      {"Statistikzeitraum Ende", R::EndStamp},
      {"Wert", R::Energy},
      {"Einheit", R::Unit},
      {"Messwert*", R::Quality}}},
    {"Energienetze Steiermark 2024 Leistung (Beginn und Ende der Viertelstunde)",
     {{"Anlagennummer", R::Ignore},
      {"Zaehlpunkt", R::Zaehlpunkt},
      {"Tarif", R::Ignore},
      {"Leistungszeitraum Beginn", R::StartStamp},
      {"Leistungszeitraum Ende", R::EndStamp},
      {"Leistung", R::Energy},
      {"Einheit", R::Unit},
      {"Messwert*", R::Quality}},
     LoadUnit::Kw},
    {"Netz Burgenland (Beginn und Ende der Viertelstunde)",
     {{"Startdatum", R::StartDate},
      {"Startuhrzeit", R::StartTime},
      {"Enddatum", R::EndDate},
      {"Enduhrzeit", R::EndTime},
      {"Verbrauch (in kWh)", R::Energy},
      {"Zählerstand um 24 Uhr (in kWh)", R::DailyReading},
      {"Status", R::Quality}}},
    {"Vorarlberg Netz (Beginn und Ende der Viertelstunde)",
     {{"Beginn der Messreihe", R::StartStamp},
      {"Ende der Messreihe", R::EndStamp},
      {"Messwert in kWh", R::Energy}}},
    {"TINETZ (Beginn und Ende der Viertelstunde)",
     {{"DATE_FROM", R::StartStamp}, {"DATE_TO", R::EndStamp}, {"VALUE", R::Energy}}},
};

}  // namespace

// Returns the namespace-scope table by reference, so callers see the same entries for the whole
// run and get no copy.
const std::vector<LastgangPreset>& LastgangPresets() {
  return kPresets;
}

// Greedy wildcard matching, byte by byte: a UTF-8 "ä" matches only the same bytes, and case
// counts. Trace "* [kWh]" on "AT1 [kWh]": the star is recorded with resume 0, and the space fails
// against 'A', 'T' and '1', each time letting the star take one more byte. The space then matches
// at title index 3 and the rest follows, so the result is true.
bool TitleMatches(std::string_view pattern, std::string_view title) {
  // Backtracks only to the last star: quick enough for a header's titles.
  std::size_t p = 0;
  std::size_t t = 0;
  // npos until a star is seen; while it stays so, a mismatch ends the match at once.
  std::size_t star = std::string_view::npos;
  std::size_t resume = 0;
  // Runs until the title is used up; what remains of the pattern is checked after the loop.
  while (t < title.size()) {
    // A star first takes the empty run, and `resume` notes where the title stood.
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == title[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      // A mismatch with no star before it cannot be repaired.
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Leftover literal pattern fails, e.g. "Datum" against the title "Dat". An empty title therefore
  // matches only a pattern that is empty or all stars.
  return p == pattern.size();
}

// The cells are compared as given, so trimming them and dropping empty cells at the end is left to
// the caller.
bool PresetMatches(const LastgangPreset& preset, const std::vector<std::string_view>& cells) {
  // A different column count never matches, even when every title present would fit.
  if (cells.size() != preset.columns.size()) return false;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!TitleMatches(preset.columns[i].pattern, cells[i])) return false;
  }
  return true;
}
