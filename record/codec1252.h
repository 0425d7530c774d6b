#pragma once

// Windows-1252 is the code page of every file the program reads or writes;
// inside the program every text is UTF-8. The five bytes that Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control
// characters of the same number, so any byte sequence survives a load and a
// save unchanged.

#include <string>
#include <string_view>

// Every byte becomes one character.
std::string Cp1252ToUtf8(std::string_view bytes);

// A character that Windows-1252 cannot hold, and every invalid UTF-8
// sequence, becomes '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// UTF-8 in and out, with every character that Windows-1252 cannot hold
// replaced by '?': what a text taken from a control keeps once it is saved.
std::string KeepCp1252(std::string_view utf8);

// One code point in Windows-1252, or '?' when the code page has no byte for it.
char CodePointToCp1252(char32_t codePoint);
