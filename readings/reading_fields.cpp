/*
 * Reads the fields of imported or typed readings: dates in German or ISO form with an optional
 * time of day, meter values with either decimal separator and grouped thousands, register and kind
 * names, and the role of a column header. Values take a fast path through ShapeOf when the text is
 * digits with at most one separator. Any other text goes through Clean, which strips a unit, a
 * sign and blank groupings before the separators are checked. DecimalHintOf tells which separator
 * one text suggests as decimal, ParseValueField reads a value with a given decimal separator, and
 * ValueProblemText words its problem in German.
 */
#include "readings/reading_fields.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// ASCII letters and the German capitals in lower case.
std::string Lower(std::string_view text) {
  // Works in place, byte for byte, so the result keeps the text's length; all other bytes are
  // copied unchanged.
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    char& c = out[i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    } else if (c == '\xC3' && i + 1 < out.size()) {
      char& next = out[i + 1];
      if (next == '\x84' || next == '\x96' || next == '\x9C') next = static_cast<char>(next + 0x20);
    }
  }
  return out;
}

// A run of 1 to maxDigits digits at text[i]; advances i.
bool Number(std::string_view text, std::size_t& i, std::size_t minDigits, std::size_t maxDigits,
            int& value) {
  value = 0;
  std::size_t count = 0;
  // Stops after maxDigits digits; the check after the loop then refuses a longer run instead of
  // cutting it, e.g. the year "20261" read with four digits.
  while (i < text.size() && IsDigit(text[i]) && count < maxDigits) {
    value = value * 10 + (text[i] - '0');
    ++i;
    ++count;
  }
  return count >= minDigits && (i >= text.size() || !IsDigit(text[i]));
}

// What may follow a date: a time of day in any of the usual forms.
bool IsTimeTail(std::string_view tail) {
  if (tail.empty()) return true;
  // Only a blank, 'T' or a comma may separate the date from the time, so "12.03.2026 08:15 Uhr"
  // and "2026-03-12T08:15:00+01:00" both pass. Only the characters are checked, not whether the
  // time exists.
  if (tail[0] != ' ' && tail[0] != 'T' && tail[0] != ',') return false;
  std::string_view rest = TrimField(tail.substr(1));
  if (rest.size() >= 3 && Lower(rest.substr(rest.size() - 3)) == "uhr") {
    rest = TrimField(rest.substr(0, rest.size() - 3));
  }
  if (rest.empty() || !IsDigit(rest[0])) return false;
  return std::all_of(rest.begin(), rest.end(), [](char c) {
    return IsDigit(c) || c == ':' || c == '.' || c == '+' || c == '-' || c == 'Z' || c == ' ';
  });
}

// The number's characters without blanks between its groups, a sign or a
// unit: digits, ',' and '.' only; nullopt for anything else.
struct CleanNumber {
  std::string_view text;  // the digits and separators, when nothing had to go
  std::string storage;    // else what is left of them
  // While plain stays true nothing was removed, and digits() views the trimmed text. Once a group
  // blank is met, storage holds the digits and separators read so far, and the rest are appended
  // to it.
  bool plain = true;
  bool negative = false;
  std::string_view digits() const { return plain ? text : std::string_view(storage); }
};

bool IsKwh(std::string_view unit) {
  return unit.size() == 3 && (unit[0] == 'k' || unit[0] == 'K') &&
         (unit[1] == 'w' || unit[1] == 'W') && (unit[2] == 'h' || unit[2] == 'H');
}

// False when the text is no number.
bool Clean(std::string_view text, CleanNumber& number) {
  // The unit is taken off before the sign, so "-5 kWh" ends as "5" with negative set. The sign is
  // only recorded here; the caller decides whether to refuse it.
  std::string_view rest = TrimField(text);
  if (rest.size() >= 3 && IsKwh(rest.substr(rest.size() - 3))) {
    rest = TrimField(rest.substr(0, rest.size() - 3));
  }
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
    number.negative = rest[0] == '-';
    rest = TrimField(rest.substr(1));
  }
  bool anyDigit = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (IsDigit(c) || c == ',' || c == '.') {
      anyDigit = anyDigit || IsDigit(c);
      if (!number.plain) number.storage += c;
      continue;
    }
    // A blank, a no-break blank (U+00A0) or a narrow one (U+202F) between
    // digits groups them.
    std::size_t length = 0;
    if (c == ' ') {
      length = 1;
    } else if (rest.substr(i, 2) == "\xC2\xA0") {
      length = 2;
    } else if (rest.substr(i, 3) == "\xE2\x80\xAF") {
      length = 3;
    }
    // Only before a group of exactly three digits, as in "45 210,5".
    const std::size_t group = i + length;
    // E.g. "45 210,5": at the blank i = 2, and "210" is followed by ',', so the blank groups;
    // storage becomes "45" and later "45210,5". "1 2345" and "12 34" are no numbers.
    const bool threeDigits = group + 3 <= rest.size() && IsDigit(rest[group]) &&
                             IsDigit(rest[group + 1]) && IsDigit(rest[group + 2]) &&
                             (group + 3 == rest.size() || !IsDigit(rest[group + 3]));
    // A grouping blank must also follow a digit: a blank at the start, after a separator or after
    // it any other character makes the text no number.
    if (length == 0 || i == 0 || !IsDigit(rest[i - 1]) || !threeDigits) return false;
    if (number.plain) number.storage = std::string(rest.substr(0, i));
    number.plain = false;
    // Skips the rest of a multi-byte blank; the loop's ++i passes its last byte.
    i += length - 1;
  }
  number.text = rest;
  return anyDigit;
}

// Digits with at most one separator and nothing else, as nearly every
// reading is written: read in one pass, without the general path.
struct PlainShape {
  bool plain = false;
  char sep = 0;  // 0: none
  std::size_t at = 0;
};

// A second separator of either kind, or any other character, sends the text to the general path. A
// blank counts as such a character because the text is not trimmed. A text without digits, such as
// "" or ",", is not plain either.
PlainShape ShapeOf(std::string_view s) {
  PlainShape shape;
  bool digit = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (IsDigit(c)) {
      digit = true;
    } else if ((c == ',' || c == '.') && shape.sep == 0) {
      shape.sep = c;
      shape.at = i;
    } else {
      return {};
    }
  }
  shape.plain = digit;
  return shape;
}

// "45,210" may be 45.21 or 45210; "45210,123" and "0,123" can only be
// decimals: a group of thousands has one to three digits before it and
// never begins with 0.
bool LoneSeparatorAmbiguous(std::string_view s, std::size_t at) {
  // Counts the digits after the separator. With exactly three after it, and one to three before it
  // not starting with 0, the text also reads as grouped: "45,210" is ambiguous, while "45,21" can
  // only be a decimal.
  const std::size_t after = s.size() - at - 1;
  return after == 3 && at >= 1 && at <= 3 && s[0] != '0';
}

// The value of a number's whole digits (grouping separators left out) and
// decimals, rounded to the thousandth, half up.
ValueField ValueOf(std::string_view whole, std::string_view fraction, char grouping) {
  ValueField field;
  MilliKwh kwh = 0;
  std::size_t significant = 0;
  for (const char c : whole) {
    if (c == grouping) continue;
    // Leading zeros do not count, and more than ten significant digits are refused before the
    // number grows further. A grouping character is skipped wherever it stands, because the
    // callers have checked the grouping.
    if (kwh > 0 || c != '0') ++significant;
    if (significant > 10) {
      field.problem = ValueProblem::TooLarge;
      return field;
    }
    kwh = kwh * 10 + (c - '0');
  }
  MilliKwh thousandths = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    // Takes the first three decimals, padded with zeros, and rounds on the fourth alone: "12,3456"
    // gives 12 and 346 thousandths, and "0,9995" gives 1000 thousandths.
    thousandths = thousandths * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  }
  if (fraction.size() > 3 && fraction[3] >= '5') ++thousandths;
  const MilliKwh milli = kwh * kMilliPerKwh + thousandths;
  if (milli > kLargestReading) {
    field.problem = ValueProblem::TooLarge;
    return field;
  }
  field.milli = milli;
  return field;
}

// Digits grouped in threes by sep, the first group of one to three.
bool GroupedWell(std::string_view whole, char sep) {
  // With '.': "1.234.567" passes, but "1234.567" (a first group of four), "12.34" and "1.234." do
  // not. A text without sep passes whatever its length.
  std::size_t group = 0;
  bool first = true;
  for (const char c : whole) {
    if (c == sep) {
      if (group == 0 || (first && group > 3) || (!first && group != 3)) return false;
      first = false;
      group = 0;
    } else {
      ++group;
    }
  }
  return first || group == 3;
}

std::vector<std::string> Tokens(std::string_view text) {
  std::vector<std::string> tokens;
  std::string token;
  // Splits the lower-case text on blanks, brackets and punctuation, so "Zählerstand (kWh)" gives
  // "zählerstand" and "kwh". '.', ':', '-' and '*' stay inside a token, which keeps an OBIS code
  // such as "1-0:1.8.0*255" whole.
  for (const char c : Lower(text)) {
    if (c == ' ' || c == '\t' || c == '(' || c == ')' || c == '[' || c == ']' || c == '/' ||
        c == '_' || c == ',' || c == ';' || c == '"' || c == '\'') {
      if (!token.empty()) tokens.push_back(std::move(token));
      token.clear();
    } else {
      token += c;
    }
  }
  if (!token.empty()) tokens.push_back(std::move(token));
  // "Zählernr." and "Stand:" name what they name without their point or colon.
  for (std::string& t : tokens) {
    while (t.size() > 1 && (t.back() == '.' || t.back() == ':')) t.pop_back();
  }
  return tokens;
}

bool AnyOf(const std::vector<std::string>& tokens, std::initializer_list<std::string_view> words) {
  for (const std::string& token : tokens) {
    for (const std::string_view word : words) {
      if (token == word) return true;
    }
  }
  return false;
}

}  // namespace

std::optional<DayNumber> ParseReadingDate(std::string_view text) {
  text = TrimField(text);
  // The program's own form first: it is nearly every date the Zählerbuch holds.
  if (text.size() == 10 && text[2] == '.' && text[5] == '.') {
    if (const std::optional<DayNumber> day = ParseGermanDate(text); day && IsReadingDay(*day)) {
      return day;
    }
  }
  int day = 0;
  int month = 0;
  int year = 0;
  std::size_t i = 0;
  // Four digits and a dash choose the ISO form; anything else is read day first.
  if (text.size() >= 5 && IsDigit(text[0]) && IsDigit(text[1]) && IsDigit(text[2]) &&
      IsDigit(text[3]) && text[4] == '-') {
    // JJJJ-MM-TT
    if (!Number(text, i, 4, 4, year) || text[i++] != '-' || !Number(text, i, 1, 2, month) ||
        i >= text.size() || text[i++] != '-' || !Number(text, i, 1, 2, day)) {
      return std::nullopt;
    }
  } else {
    // TT.MM.JJJJ or TT.MM.JJ
    if (!Number(text, i, 1, 2, day) || i >= text.size() || text[i++] != '.' ||
        !Number(text, i, 1, 2, month) || i >= text.size() || text[i++] != '.') {
      return std::nullopt;
    }
    const std::size_t yearStart = i;
    if (!Number(text, i, 2, 4, year)) return std::nullopt;
    const std::size_t yearDigits = i - yearStart;
    // A year of two digits is taken as 20JJ, so "5.3.26" is 5 March 2026; three digits are
    // refused.
    if (yearDigits == 3) return std::nullopt;
    if (yearDigits == 2) year += 2000;
  }
  // What follows the date must be a time of day or nothing; then the date must exist and pass
  // IsReadingDay.
  if (!IsTimeTail(text.substr(i))) return std::nullopt;
  if (!IsValidDate(year, month, day)) return std::nullopt;
  const DayNumber number = DayOf(year, month, day);
  if (!IsReadingDay(number)) return std::nullopt;
  return number;
}

DecimalHint DecimalHintOf(std::string_view text) {
  if (const PlainShape shape = ShapeOf(text); shape.plain) {
    if (shape.sep == 0) return DecimalHint::None;
    if (LoneSeparatorAmbiguous(text, shape.at)) return DecimalHint::Ambiguous;
    return shape.sep == ',' ? DecimalHint::Comma : DecimalHint::Point;
  }
  CleanNumber number;
  if (!Clean(text, number)) return DecimalHint::NotANumber;
  const std::string_view s = number.digits();
  const auto commas = std::count(s.begin(), s.end(), ',');
  const auto points = std::count(s.begin(), s.end(), '.');
  if (commas == 0 && points == 0) return DecimalHint::None;
  // With both kinds present the last one is the decimal: "1.234,5" suggests Comma, "1,234.5"
  // suggests Point.
  if (commas > 0 && points > 0) {
    return s[s.find_last_of(",.")] == ',' ? DecimalHint::Comma : DecimalHint::Point;
  }
  const char sep = commas > 0 ? ',' : '.';
  const DecimalHint asDecimal = sep == ',' ? DecimalHint::Comma : DecimalHint::Point;
  const DecimalHint asGrouping = sep == ',' ? DecimalHint::Point : DecimalHint::Comma;
  // One kind appearing more than once can only group thousands, so the other one is the decimal:
  // "1.234.567" suggests Comma.
  if (commas + points > 1) return asGrouping;
  if (LoneSeparatorAmbiguous(s, s.find(sep))) return DecimalHint::Ambiguous;
  return asDecimal;
}

ValueField ParseValueField(std::string_view text, char decimal) {
  const char grouping = decimal == ',' ? '.' : ',';
  if (const PlainShape shape = ShapeOf(text); shape.plain) {
    if (shape.sep == 0) return ValueOf(text, {}, grouping);
    if (shape.sep == decimal)
      return ValueOf(text.substr(0, shape.at), text.substr(shape.at + 1), grouping);
    // A lone separator that is the grouping one makes a whole number only when it groups well.
    // With decimal ',', "45.210" gives 45210 kWh, while "45.21" is a Grouping problem.
    if (GroupedWell(text, grouping)) return ValueOf(text, {}, grouping);
    ValueField field;
    field.problem = ValueProblem::Grouping;
    return field;
  }
  ValueField field;
  // Reached for texts with blanks, a sign, a unit, no digits or several separators; an empty text
  // gets its own problem.
  if (TrimField(text).empty()) {
    field.problem = ValueProblem::Empty;
    return field;
  }
  CleanNumber number;
  if (!Clean(text, number)) {
    field.problem = ValueProblem::NotANumber;
    return field;
  }
  const std::string_view s = number.digits();
  const std::size_t at = s.find(decimal);
  if (at != std::string_view::npos && s.find(decimal, at + 1) != std::string_view::npos) {
    field.problem = ValueProblem::Grouping;
    return field;
  }
  const std::string_view whole = s.substr(0, at);
  const std::string_view fraction =
      at == std::string_view::npos ? std::string_view() : s.substr(at + 1);
  // The grouping separator is allowed only in the whole part and only in threes. The shape is
  // checked before the sign, so "-1.23.4" reports Grouping rather than Negative.
  if (fraction.find(grouping) != std::string_view::npos || !GroupedWell(whole, grouping)) {
    field.problem = ValueProblem::Grouping;
    return field;
  }
  if (number.negative) {
    field.problem = ValueProblem::Negative;
    return field;
  }
  return ValueOf(whole, fraction, grouping);
}

std::string ValueProblemText(std::string_view text, ValueProblem problem) {
  // Every message except None and Empty quotes the trimmed text.
  const std::string quoted = "„" + std::string(TrimField(text)) + "“";
  switch (problem) {
    case ValueProblem::None:
      return "";
    case ValueProblem::Empty:
      return "kein Zählerstand";
    case ValueProblem::NotANumber:
      return quoted + " ist kein Zählerstand";
    case ValueProblem::Negative:
      return quoted + " ist negativ";
    case ValueProblem::Grouping:
      return quoted + ": die Trennzeichen passen nicht zum Dezimaltrennzeichen der Datei";
    case ValueProblem::TooLarge:
      return quoted + " ist zu groß für einen Zählerstand";
  }
  return "";
}

std::optional<Register> ParseRegisterField(std::string_view text) {
  text = TrimField(text);
  // A name that RegisterNamed knows wins; the table below adds lower-case spellings and OBIS
  // codes.
  if (const std::optional<Register> named = RegisterNamed(text)) return named;
  const std::string lower = Lower(text);
  static constexpr std::array<std::pair<std::string_view, Register>, 12> kNames = {{
      {"bezug", Register::Bezug},
      {"bezug ht", Register::BezugHT},
      {"bezug nt", Register::BezugNT},
      {"saldo", Register::Saldo},
      {"einspeisung", Register::Einspeisung},
      {"erzeugung", Register::Erzeugung},
      {"ht", Register::BezugHT},
      {"nt", Register::BezugNT},
      {"1.8.0", Register::Bezug},
      {"1.8.1", Register::BezugHT},
      {"1.8.2", Register::BezugNT},
      {"2.8.0", Register::Einspeisung},
  }};
  std::string_view code = lower;
  // "1-0:1.8.0*255": the medium and channel before, the storage after.
  if (const std::size_t colon = code.find(':'); colon != std::string_view::npos) {
    code.remove_prefix(colon + 1);
  }
  if (const std::size_t star = code.find('*'); star != std::string_view::npos) {
    code = code.substr(0, star);
  }
  // Words must equal the whole lower-case text. Only the dotted codes may match the code cut out
  // of a full OBIS identifier, so "1-0:1.8.0*255" gives "1.8.0" and Bezug.
  for (const auto& [name, reg] : kNames) {
    if (name == lower || (name.find('.') != std::string_view::npos && name == code)) return reg;
  }
  return std::nullopt;
}

std::optional<ReadingKind> ParseKindField(std::string_view text) {
  text = TrimField(text);
  if (const std::optional<ReadingKind> named = KindNamed(text)) return named;
  const std::string lower = Lower(text);
  // An empty kind field is an ordinary reading.
  if (lower.empty() || lower == "ablesung") return ReadingKind::Ordinary;
  if (lower == "abrechnung") return ReadingKind::Abrechnung;
  if (lower == "einbau") return ReadingKind::Einbau;
  if (lower == "ausbau") return ReadingKind::Ausbau;
  return std::nullopt;
}

HeaderCell ClassifyHeaderCell(std::string_view text) {
  const std::vector<std::string> tokens = Tokens(text);
  HeaderCell cell;
  if (tokens.empty()) return cell;
  // The words for derived columns are checked first, so "Verbrauch kWh" is ignored, although "kwh"
  // alone would make it a value column.
  if (AnyOf(tokens,
            {"verbrauch", "differenz", "kosten", "preis", "euro", "€", "betrag", "consumption",
             "cost", "costs", "price", "usage", "durchschnitt", "average"})) {
    cell.role = ColumnRole::Ignored;
    return cell;
  }
  const bool registerWord =
      AnyOf(tokens, {"zählwerk", "zaehlwerk", "obis", "register", "tarif", "kennzahl"});
  std::optional<Register> named;
  // The first register name other than Bezug is kept, so "HT NT" gives BezugHT.
  for (const std::string& token : tokens) {
    const std::optional<Register> reg = ParseRegisterField(token);
    if (!reg) continue;
    // "Bezug HT" names the HT register, not Bezug.
    if (!named || *named == Register::Bezug) named = reg;
  }
  // A register name without a register word makes a value column for that register; with a
  // register word the column holds register names instead.
  if (named && !registerWord) {
    cell.role = ColumnRole::Value;
    cell.reg = named;
  } else if (registerWord) {
    cell.role = ColumnRole::Register;
  } else if (AnyOf(tokens, {"datum", "ablesedatum", "date", "ablesetag", "zeitpunkt", "zeitstempel",
                            "timestamp"})) {
    cell.role = ColumnRole::Date;
  } else if (AnyOf(tokens, {"zählerstand", "zaehlerstand", "zählerstände", "stand", "wert", "kwh",
                            "reading", "value", "messwert"})) {
    // Value words are tried before meter words, so "Zähler Stand" becomes a value column, not a
    // meter column.
    cell.role = ColumnRole::Value;
  } else if (AnyOf(tokens, {"zähler", "zaehler", "zählernummer", "zaehlernummer", "zählernr",
                            "zaehlernr", "meter", "nummer", "seriennummer"})) {
    cell.role = ColumnRole::Meter;
  } else if (AnyOf(tokens, {"art"})) {
    cell.role = ColumnRole::Kind;
  } else if (AnyOf(tokens, {"notiz", "notizen", "bemerkung", "bemerkungen", "kommentar",
                            "anmerkung", "hinweis", "note", "notes", "comment"})) {
    cell.role = ColumnRole::Note;
  }
  // A header that matches no word list keeps the role HeaderCell starts with.
  return cell;
}
