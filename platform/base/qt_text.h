#pragma once

// The program keeps its texts as UTF-8 std::string; widgets want QString.

#include <QString>
#include <string_view>

namespace platform {

inline QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace platform
