#pragma once

// How a spreadsheet shows a number: as it is, or, where its cell is styled
// as a date or a time, as the German stamp of its serial day number. The
// texts are those a Lastgang's reader reads: "TT.MM.JJJJ HH:MM", a date
// alone "TT.MM.JJJJ", a time alone "HH:MM", a plain number with a decimal
// point and never an exponent.

#include <optional>
#include <string>
#include <string_view>

enum class NumberShape : unsigned char {
  Number,
  Date,      // a day, with its time where it has one
  Time,      // a time of day
  DateTime,  // a day and its time
};

// The built-in formats: 14–17 dates, 18–21 and 45–47 times, 22 both.
NumberShape ShapeOfBuiltInFormat(int id);

// A format code with d or y (a date) or h (a time) outside quotes, brackets
// and escaped characters; anything else shows a plain number.
NumberShape ShapeOfFormatCode(std::string_view code);

// The stamp of a serial day number (days since 30.12.1899 in the 1900
// system, which counts the 29.02.1900 that never was; days since 01.01.1904
// in the 1904 system), rounded to the nearest minute. nullopt where the
// text is no number or lies outside the years a spreadsheet shows.
std::optional<std::string> SerialDateText(std::string_view number, NumberShape shape,
                                          bool date1904);

// "0.017" for "1.7E-2", "0.121" for "0.12099999999999999": the number with
// at most 15 significant digits, as a spreadsheet shows it; the text as it
// is where it is no number.
std::string PlainNumberText(std::string_view number);
