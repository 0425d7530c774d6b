#pragma once

#include <functional>
#include <vector>

namespace platform {

// What a command looks like on the command surface right now.
struct CommandState {
  bool enabled = true;
  bool checked = false;
};

// Something that serves command ids: the view, the frame, the application.
// Handlers are registered in a table, like a message map; the first entry
// that covers an id wins. A command that nobody in the chain handles is
// shown disabled.
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;

  // Runs the handler for id; false when this target has none.
  bool HandleCommand(int id);
  // True when this target has a handler for id; fills in its state.
  bool QueryCommand(int id, CommandState& state) const;

 protected:
  void OnCommand(int id, std::function<void()> handler);
  void OnCommandRange(int first, int last, std::function<void(int id)> handler);
  // An update handler decides the state of a command that has a handler.
  void OnUpdateCommand(int first, int last, std::function<void(int id, CommandState&)> handler);

 private:
  struct Entry {
    int first;
    int last;
    std::function<void(int)> handler;
  };
  struct UpdateEntry {
    int first;
    int last;
    std::function<void(int, CommandState&)> handler;
  };
  std::vector<Entry> m_entries;
  std::vector<UpdateEntry> m_updateEntries;
};

// The chain a command travels: the active view first, then the frame, then
// the application. Targets may be missing (no view yet).
class CommandRoute {
 public:
  void SetTargets(std::vector<CommandTarget*> targets) { m_targets = std::move(targets); }
  bool Route(int id) const;
  CommandState State(int id) const;

 private:
  std::vector<CommandTarget*> m_targets;
};

}  // namespace platform
