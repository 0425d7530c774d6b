/*
 * Tests command routing over platform::CommandTarget. A RecordingTarget registers single handlers,
 * range handlers and update handlers through the base's OnCommand, OnCommandRange and
 * OnUpdateCommand. Each handler appends "name:id" to a log that all targets share. A CommandRoute
 * gets an ordered list of targets. The tests then check, from the log and the return values, that
 * the first target able to handle an id runs it and that null entries are skipped. They also check
 * that within one target the earliest entry wins, and that State reads the handling target's
 * update entry without running a handler.
 */
#include "platform/frame/command_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A target that records which of its handlers ran.
class RecordingTarget : public platform::CommandTarget {
 public:
  // The log is held by reference, so it must outlive the target. Sharing one vector lets a test
  // read the order in which handlers ran across all targets.
  RecordingTarget(std::string name, std::vector<std::string>& log)
      : m_name(std::move(name)), m_log(log) {}
  void Handle(int id) {
    OnCommand(id, [this, id] { m_log.push_back(m_name + ":" + std::to_string(id)); });
  }
  void HandleRange(int first, int last) {
    OnCommandRange(first, last,
                   [this](int id) { m_log.push_back(m_name + ":" + std::to_string(id)); });
  }
  void Update(int first, int last, bool enabled, bool checked) {
    // Captures enabled and checked by value, because the lambda runs later, when a state is asked
    // for, after Update has returned.
    OnUpdateCommand(first, last, [=](int, platform::CommandState& state) {
      state.enabled = enabled;
      state.checked = checked;
    });
  }

 private:
  std::string m_name;
  std::vector<std::string>& m_log;
};

TEST(CommandRoute, ViewFirstThenFrameThenApplication) {
  std::vector<std::string> log;
  RecordingTarget view("view", log), frame("frame", log), app("app", log);
  view.Handle(1);
  frame.Handle(1);
  frame.Handle(2);
  app.Handle(2);
  app.Handle(3);
  platform::CommandRoute route;
  route.SetTargets({&view, &frame, &app});

  // Id 1 is handled by view and frame, and id 2 by frame and app. The log shows that only the
  // earlier target in the list ran each one. Id 4 has no handler anywhere, so Route returns false
  // and logs nothing.
  EXPECT_TRUE(route.Route(1));
  EXPECT_TRUE(route.Route(2));
  EXPECT_TRUE(route.Route(3));
  EXPECT_FALSE(route.Route(4));
  EXPECT_EQ(log, (std::vector<std::string>{"view:1", "frame:2", "app:3"}));
}

TEST(CommandRoute, MissingTargetsAreSkipped) {
  std::vector<std::string> log;
  RecordingTarget app("app", log);
  app.Handle(7);
  platform::CommandRoute route;
  route.SetTargets({nullptr, nullptr, &app});
  EXPECT_TRUE(route.Route(7));
  EXPECT_EQ(log, (std::vector<std::string>{"app:7"}));
}

TEST(CommandRoute, FirstMatchingEntryWinsWithinATarget) {
  std::vector<std::string> log;
  RecordingTarget looks("range", log);
  looks.HandleRange(205, 219);
  looks.Handle(210);  // never reached: the range comes first
  platform::CommandRoute route;
  route.SetTargets({&looks});
  EXPECT_TRUE(route.Route(210));
  EXPECT_EQ(log, (std::vector<std::string>{"range:210"}));
}

TEST(CommandRoute, StateComesFromTheTargetThatHandlesTheCommand) {
  std::vector<std::string> log;
  RecordingTarget view("view", log), app("app", log);
  view.Handle(10);
  app.HandleRange(215, 219);
  app.Update(215, 219, true, false);
  app.Update(217, 217, false, true);  // shadowed by the first update entry
  platform::CommandRoute route;
  route.SetTargets({&view, &app});

  struct Case {
    int id;
    bool enabled;
    bool checked;
  };
  const Case cases[] = {
      {10, true, false},    // handled, no update handler: enabled
      {216, true, false},   // update handler decides
      {217, true, false},   // first update entry wins
      {999, false, false},  // nobody handles it: disabled
  };
  for (const Case& c : cases) {
    const platform::CommandState state = route.State(c.id);
    EXPECT_EQ(state.enabled, c.enabled) << c.id;
    EXPECT_EQ(state.checked, c.checked) << c.id;
  }
  EXPECT_TRUE(log.empty()) << "asking for a state must not run a handler";
}

}  // namespace
