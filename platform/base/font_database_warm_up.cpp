#include "platform/base/font_database_warm_up.h"

#include <QFontDatabase>
#include <QStringList>
#include <system_error>

namespace platform {

FontDatabaseWarmUp::FontDatabaseWarmUp() {
  try {
    m_thread = std::thread([] { QFontDatabase::families(); });
  } catch (const std::system_error&) {
    // No thread to be had: the first text measured fills the database itself.
  }
}

FontDatabaseWarmUp::~FontDatabaseWarmUp() {
  if (m_thread.joinable()) m_thread.join();
}

}  // namespace platform
