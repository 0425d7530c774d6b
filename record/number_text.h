#pragma once

// Number texts, independent of the process locale. Users type ',' or '.' as
// the decimal separator; the program's own formats always write '.'. Nothing
// else in the program turns a text into a number or a number into a text.

#include <string>
#include <string_view>

// Every ',' becomes '.'.
std::string CommaToPoint(std::string_view text);

// Every '.' becomes ','.
std::string PointToComma(std::string_view text);

// The leading number of a text exactly as the C library's atof reads it in
// the "C" locale: leading blanks, a sign, decimal or hexadecimal digits with
// point and exponent, "inf", "infinity", "nan"; 0 when there is none.
// Too large gives +-infinity, too small +-0 or the nearest subnormal.
double ParseNumber(std::string_view text);

// printf("%.*f", decimals, value) in the "C" locale.
std::string FormatFixed(double value, int decimals);

// printf("%.*g", significant, value) in the "C" locale.
std::string FormatGeneral(double value, int significant);
