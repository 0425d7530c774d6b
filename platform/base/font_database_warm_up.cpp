#include "platform/base/font_database_warm_up.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

FontDatabaseWarmUp::FontDatabaseWarmUp() : m_thread([] { QFontDatabase::families(); }) {}

FontDatabaseWarmUp::~FontDatabaseWarmUp() {
  m_thread.join();
}

}  // namespace platform
