/*
 * Turns text typed into the Zählerbuch into a reading and, when a lone point before three digits
 * leaves it open, keeps both readings: the thousands reading becomes the value and the one read
 * first becomes the decimal alternative. ProposedReading then chooses between them by the readings
 * NeighboursOf finds around the day, and the answer functions print each in a form that reads only
 * one way.
 */
#include "readings/typed_reading.h"

#include "readings/reading_checks.h"
#include "readings/reading_fields.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// "12.000", "1.234": one to three digits, the first no 0, a point, three
// digits, nothing else. A group of thousands never begins with 0, so
// "0.125" can only be a decimal.
std::optional<MilliKwh> AsThousands(std::string_view text) {
  const std::size_t point = text.find('.');
  // The point must sit at index 1 to 3 with exactly three characters after it, and a leading 0
  // rules out a thousands group, so "0.125" and "12.3456" give nullopt here.
  if (point == std::string_view::npos || point < 1 || point > 3 || text.size() != point + 4 ||
      text[0] == '0') {
    return std::nullopt;
  }
  MilliKwh kwh = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == point) continue;
    if (!IsDigit(text[i])) return std::nullopt;
    kwh = kwh * 10 + (text[i] - '0');
  }
  // "1.234" gives 1234 kWh, scaled to milli.
  return kwh * kMilliPerKwh;
}

bool Fits(MilliKwh value, const NeighbourReadings& neighbours) {
  return (!neighbours.before || value >= *neighbours.before) &&
         (!neighbours.after || value <= *neighbours.after);
}

}  // namespace

TypedReading ReadTypedReading(std::string_view text) {
  TypedReading typed;
  typed.value = ReadTypedValue(text, typed.message);
  if (!typed.value) return typed;
  if (const std::optional<MilliKwh> thousands = AsThousands(TrimField(text))) {
    typed.decimal = typed.value;
    typed.value = thousands;
  }
  return typed;
}

NeighbourReadings NeighboursOf(const std::vector<Reading>& book, std::string_view meter,
                               Register reg, DayNumber day, std::optional<std::size_t> skip) {
  NeighbourReadings neighbours;
  std::optional<DayNumber> beforeDay;
  std::optional<DayNumber> afterDay;
  for (std::size_t i = 0; i < book.size(); ++i) {
    const Reading& reading = book[i];
    if ((skip && *skip == i) || reading.meter != meter || reading.reg != reg) continue;
    // On a tie for the nearest day, `before` takes the later entry in the book and `after` keeps
    // the earlier one.
    if (reading.day < day && (!beforeDay || reading.day >= *beforeDay)) {
      beforeDay = reading.day;
      neighbours.before = reading.value;
    } else if (reading.day > day && (!afterDay || reading.day < *afterDay)) {
      afterDay = reading.day;
      neighbours.after = reading.value;
    }
  }
  return neighbours;
}

MilliKwh ProposedReading(const TypedReading& typed, const NeighbourReadings& neighbours) {
  if (!typed.value) return 0;
  // With no neighbours both readings fit, so the thousands reading stands.
  if (typed.decimal && !Fits(*typed.value, neighbours) && Fits(*typed.decimal, neighbours)) {
    return *typed.decimal;
  }
  return *typed.value;
}

std::string UnmistakableKwh(MilliKwh milli, int decimals) {
  // Rounded half up to the decimals shown; beyond the third they are 0.
  const int kept = decimals < 3 ? decimals : 3;
  MilliKwh cut = 1;
  for (int i = kept; i < 3; ++i) cut *= 10;
  // For 12345678 milli with one decimal: cut 100, rounded 123457, unit 10, so the whole part is
  // "12 345" and the fraction is 7, giving "12 345,7 kWh".
  const MilliKwh rounded = (milli + cut / 2) / cut;
  const MilliKwh unit = kMilliPerKwh / cut;
  const std::string whole = std::to_string(rounded / unit);
  std::string text;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) text += ' ';
    text += whole[i];
  }
  if (decimals > 0) {
    text += ',';
    // Adding `unit` before dropping the first digit keeps the fraction's leading zeros: 5 with
    // unit 100 gives "105", then "05".
    if (kept > 0) text += std::to_string(unit + rounded % unit).substr(1);
    text.append(static_cast<std::size_t>(decimals - kept), '0');
  }
  return text + " kWh";
}

std::string ThousandsAnswer(const TypedReading& typed) {
  return UnmistakableKwh(typed.value.value_or(0), 0);
}

std::string DecimalAnswer(const TypedReading& typed) {
  return UnmistakableKwh(typed.decimal.value_or(0), 3);
}

std::string AmbiguityQuestion(const TypedReading& typed) {
  return "Meinten Sie " + ThousandsAnswer(typed) + " oder " + DecimalAnswer(typed) + "?";
}
