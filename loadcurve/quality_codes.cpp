/*
 * Maps the text a row gives for a value's quality to one of three LoadQuality states by comparing
 * it, trimmed and lower-cased, with a fixed table. If the whole text matches nothing and ends in
 * ')', the text inside the last bracket pair is tried instead. QualityOfCell applies the layout's
 * rule first and consults the table only under the Codes rule.
 */
#include "loadcurve/quality_codes.h"

#include <array>
#include <cctype>
#include <string>

namespace {

struct QualityCode {
  const char* code;  // lower case
  LoadQuality quality;
};

using Q = LoadQuality;

// Entries must be lower case because input is lowered with ASCII tolower only. Umlauts are
// compared as written, so an input with a capital umlaut matches no entry.
constexpr std::array<QualityCode, 30> kCodes = {{
    {"l1", Q::Gemessen},
    {"echtwert gemessen", Q::Gemessen},
    {"wert ist gültig", Q::Gemessen},
    {"der wert ist gültig", Q::Gemessen},
    {"val", Q::Gemessen},
    {"valid", Q::Gemessen},
    {"wahrer wert", Q::Gemessen},
    {"gemessen", Q::Gemessen},
    {"220", Q::Gemessen},
    {"w", Q::Gemessen},
    {"l2", Q::Ersatzwert},
    {"est", Q::Ersatzwert},
    {"rechnerisch ermittelt", Q::Ersatzwert},
    {"wert wurde geschätzt", Q::Ersatzwert},
    {"ersatzwert", Q::Ersatzwert},
    {"67", Q::Ersatzwert},
    {"eil", Q::Ersatzwert},
    {"ee", Q::Ersatzwert},
    {"m", Q::Ersatzwert},
    {"p", Q::Ersatzwert},
    {"l3", Q::Fehlt},
    {"l0", Q::Fehlt},
    {"wert fraglich/nicht belastbar", Q::Fehlt},
    {"wert fraglich", Q::Fehlt},
    {"nicht belastbar", Q::Fehlt},
    {"z18", Q::Fehlt},
    {"vorläufig", Q::Fehlt},
    {"g", Q::Fehlt},
    {"gestört", Q::Fehlt},
    {"fehlt", Q::Fehlt},
}};

// Strips spaces and double quotes from both ends, and also a carriage return from the end, so a
// quoted CSV field or a line ending in "\r" still matches. Tabs stay in place.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '"')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '"' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// ASCII letters only: the codes' umlauts are written in lower case anyway.
std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char keeps bytes of UTF-8 text, which are negative as char, in the range
  // tolower accepts.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::optional<LoadQuality> PlainCode(std::string_view code) {
  const std::string lower = Lower(Trimmed(code));
  for (const QualityCode& entry : kCodes) {
    if (lower == entry.code) return entry.quality;
  }
  return std::nullopt;
}

}  // namespace

std::optional<LoadQuality> QualityOfCode(std::string_view code) {
  // Trimming first lets the ')' test see the last real character of a quoted text such as "\"Wert
  // ist gültig(L1)\"".
  code = Trimmed(code);
  if (const std::optional<LoadQuality> quality = PlainCode(code)) return quality;
  // "Wert ist gültig(L1)": the code in brackets decides.
  if (!code.empty() && code.back() == ')') {
    const std::size_t open = code.rfind('(');
    // The test open + 2 < size requires at least one character between the brackets, so "()" gives
    // nullopt. For "Wert ist gültig(L1)" the substring is "L1", which PlainCode lowers to "l1",
    // giving Gemessen. The text before the bracket is ignored.
    if (open != std::string_view::npos && open + 2 < code.size()) {
      return PlainCode(code.substr(open + 1, code.size() - open - 2));
    }
  }
  return std::nullopt;
}

std::optional<LoadQuality> QualityOfCell(std::string_view cell, QualityRule rule) {
  cell = Trimmed(cell);
  // AllMeasured makes every cell measured, even unknown text. ErsatzwertFlag makes any non-empty
  // trimmed cell Ersatzwert. Only Codes falls through to the table.
  switch (rule) {
    case QualityRule::AllMeasured:
      return LoadQuality::Gemessen;
    case QualityRule::ErsatzwertFlag:
      return cell.empty() ? LoadQuality::Gemessen : LoadQuality::Ersatzwert;
    case QualityRule::Codes:
      break;
  }
  // Under Codes an empty cell counts as measured, and an unknown text gives nullopt.
  if (cell.empty()) return LoadQuality::Gemessen;
  return QualityOfCode(cell);
}
