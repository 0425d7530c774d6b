#pragma once

#include <thread>

namespace platform {

// The first text a program measures waits for Qt's font database: the font
// configuration is read and every installed font listed. This fills it on a
// thread of its own while the program goes on building its windows; the
// first measurement then finds it ready (or waits for the rest of it). Qt
// guards the database, so either side may come first.
//
// Made after the application object and gone before it: going waits for the
// thread.
class FontDatabaseWarmUp {
 public:
  FontDatabaseWarmUp();
  ~FontDatabaseWarmUp();
  FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
  FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

 private:
  std::thread m_thread;
};

}  // namespace platform
