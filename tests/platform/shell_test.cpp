// Starting a desktop calculator: the first of the list that starts, and
// nothing more once one has.
#include "platform/shell/shell.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/qt_program_starter.h"

namespace {

TEST(ShellTest, TheFirstCalculatorThatStartsIsTheOnlyOneStarted) {
  const std::vector<std::string> all = {"gnome-calculator", "kcalc",     "galculator",
                                        "qalculate-gtk",    "mate-calc", "xcalc"};
  // Each case gives the programs the recorder lets start, the names StartDesktopCalculator must
  // try in order, and its result; trying stops at the first that starts, so asked ends with that
  // name.
  const struct {
    const char* name;
    std::set<std::string> startable;
    std::vector<std::string> asked;
    bool started;
  } cases[] = {
      {"GNOME desktop", {"gnome-calculator", "xcalc"}, {"gnome-calculator"}, true},
      {"KDE desktop", {"kcalc", "galculator"}, {"gnome-calculator", "kcalc"}, true},
      {"only the last resort", {"xcalc"}, all, true},
      {"no calculator at all", {}, all, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh recorder for each case, so asked holds only that case's attempts.
    testsupport::ProgramStarterRecorder starter(c.startable);
    EXPECT_EQ(platform::StartDesktopCalculator(), c.started);
    EXPECT_EQ(starter.asked(), c.asked);
  }
}

}  // namespace
