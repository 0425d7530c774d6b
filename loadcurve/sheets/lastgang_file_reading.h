#pragma once

// A Lastgang file read by its kind, whichever way it reached the program
// (the command line, the "Lastgang..." dialog): a workbook of Excel 97–2003
// is named, an .xlsx workbook is read from its first sheet with a header a
// preset or mapping knows, and every other file as CSV.

#include <filesystem>
#include <vector>

#include "loadcurve/lastgang_mapping.h"
#include "loadcurve/lastgang_reader.h"

// A file that cannot be opened or is no readable workbook gives a reading
// whose message begins with the file's path on a line of its own, then why
// (German); a file read but not recognised gives the reader's message.
LastgangReading ReadLastgangFromFile(const std::filesystem::path& file,
                                     const std::vector<LastgangMapping>& mappings);
