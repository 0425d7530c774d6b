/*
 * Stores command handlers in a table and answers which handler runs for a command and what state
 * the command shows. CommandRoute asks each target of its chain in order. A command is handled, or
 * its state is decided, by the first target with a covering entry; a command that no target covers
 * is shown disabled.
 */
#include "platform/frame/command_target.h"

#include <utility>

namespace platform {

bool CommandTarget::HandleCommand(int id) {
  // Entries are searched in registration order, so an earlier range shadows any later entry that
  // overlaps it.
  for (const Entry& entry : m_entries) {
    if (id >= entry.first && id <= entry.last) {
      // Copy the handler: it may replace the table while it runs.
      const std::function<void(int)> handler = entry.handler;
      handler(id);
      return true;
    }
  }
  return false;
}

bool CommandTarget::QueryCommand(int id, CommandState& state) const {
  bool handled = false;
  for (const Entry& entry : m_entries) {
    if (id >= entry.first && id <= entry.last) {
      handled = true;
      break;
    }
  }
  if (!handled) return false;
  // The state starts as enabled and unchecked, so a handled command with no update handler shows
  // as enabled.
  state = CommandState{};
  for (const UpdateEntry& entry : m_updateEntries) {
    if (id >= entry.first && id <= entry.last) {
      // Only the first update entry that covers the id decides the state.
      entry.handler(id, state);
      break;
    }
  }
  return true;
}

void CommandTarget::OnCommand(int id, std::function<void()> handler) {
  // A single-id handler is stored as a one-id range whose wrapper ignores the id.
  m_entries.push_back({id, id, [handler = std::move(handler)](int) { handler(); }});
}

void CommandTarget::OnCommandRange(int first, int last, std::function<void(int)> handler) {
  m_entries.push_back({first, last, std::move(handler)});
}

void CommandTarget::OnUpdateCommand(int first, int last,
                                    std::function<void(int, CommandState&)> handler) {
  m_updateEntries.push_back({first, last, std::move(handler)});
}

bool CommandRoute::Route(int id) const {
  for (CommandTarget* target : m_targets) {
    // Missing targets (null pointers) are skipped, so the route can hold an empty view slot.
    if (target != nullptr && target->HandleCommand(id)) return true;
  }
  return false;
}

CommandState CommandRoute::State(int id) const {
  CommandState state;
  for (CommandTarget* target : m_targets) {
    if (target != nullptr && target->QueryCommand(id, state)) return state;
  }
  // No target covers the command, so it is shown disabled.
  state.enabled = false;
  return state;
}

}  // namespace platform
