// Writes a Zählerbuch through the program's own file code, for the check
// that a spreadsheet opens it as it is: a meter exchange on one day, three
// decimals, notes with a ';' and with quotes.
//   zaehlerbuch_writer ZIEL
#include <cstdio>

#include "readings/zaehlerbuch_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "zaehlerbuch_writer ZIEL\n");
    return 2;
  }
  Zaehlerbuch book;
  book.readings = {
      {DayOf(2025, 12, 31), "1ESY1160", Register::Bezug, 45000000, ReadingKind::Abrechnung,
       "Jahresablesung"},
      {DayOf(2026, 5, 14), "1ESY1160", Register::Bezug, 45210125, ReadingKind::Ausbau,
       "Wechsel; Netzbetreiber"},
      {DayOf(2026, 5, 14), "2EBZ77", Register::Bezug, 300, ReadingKind::Einbau,
       "der \"neue\" Zähler"},
      {DayOf(2026, 5, 31), "2EBZ77", Register::Einspeisung, 12500, ReadingKind::Ordinary, ""},
      {DayOf(2026, 5, 31), "2EBZ77", Register::Bezug, 150300, ReadingKind::Ordinary, ""},
  };
  return WriteZaehlerbuch(argv[1], book) ? 0 : 1;
}
