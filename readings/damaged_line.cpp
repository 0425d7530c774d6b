/*
 * Builds one German line for each damaged line, each starting with the file's name, separated by
 * newlines; an empty list gives an empty string.
 */
#include "readings/damaged_line.h"

std::string DamagedLinesMessage(std::string_view file, const std::vector<DamagedLine>& damaged) {
  std::string message;
  for (const DamagedLine& line : damaged) {
    if (!message.empty()) message += '\n';
    message += std::string(file) + ": Zeile " + std::to_string(line.line) +
               " wird nicht verwendet: " + line.reason;
  }
  return message;
}
