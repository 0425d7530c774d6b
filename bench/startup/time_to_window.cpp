// Launches a program and measures the time until its main window is mapped
// (viewable) on the X display, then, after the program has been idle for a
// while, its resident memory:
//   time_to_window TITLE_SUFFIX IDLE_MS PROGRAM [ARGUMENTS...]
// prints "START_MS RSS_KIB PEAK_RSS_KIB" and ends the program. The main
// window is the first viewable top-level window whose name ends with
// TITLE_SUFFIX, so that a splash window does not count. With
// WATTIMO_STARTUP_TRACE naming a file, the launch and the mapped window are
// written into it as the program writes its own steps there.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

xcb_connection_t* g_connection = nullptr;
xcb_atom_t g_netWmName = XCB_NONE;
xcb_atom_t g_utf8 = XCB_NONE;

xcb_atom_t Atom(const char* name) {
  auto* reply = xcb_intern_atom_reply(
      g_connection, xcb_intern_atom(g_connection, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
  std::free(reply);
  return atom;
}

std::string Name(xcb_window_t window) {
  for (const auto& [property, type] :
       {std::pair{g_netWmName, g_utf8},
        std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
    auto* reply = xcb_get_property_reply(
        g_connection, xcb_get_property(g_connection, 0, window, property, type, 0, 256), nullptr);
    std::string name;
    if (reply != nullptr) {
      name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                  xcb_get_property_value_length(reply));
    }
    std::free(reply);
    if (!name.empty()) return name;
  }
  return {};
}

bool Viewable(xcb_window_t window) {
  auto* reply = xcb_get_window_attributes_reply(
      g_connection, xcb_get_window_attributes(g_connection, window), nullptr);
  const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(reply);
  return viewable;
}

// One line "MONOTONIC_MS STEP" of the trace file, the program's clock.
void Trace(std::chrono::steady_clock::time_point when, const char* step) {
  const char* path = std::getenv("WATTIMO_STARTUP_TRACE");
  if (path == nullptr || *path == '\0' || std::strcmp(path, "-") == 0) return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%.3f %s\n",
                 std::chrono::duration<double, std::milli>(when.time_since_epoch()).count(), step);
    std::fclose(file);
  }
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The window itself or, when a window manager has framed it, a child of it.
bool IsMainWindowShown(xcb_window_t window, const std::string& suffix, int depth = 0) {
  if (EndsWith(Name(window), suffix) && Viewable(window)) return true;
  if (depth >= 2) return false;
  auto* tree = xcb_query_tree_reply(g_connection, xcb_query_tree(g_connection, window), nullptr);
  if (tree == nullptr) return false;
  bool shown = false;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree) && !shown; ++i)
    shown = IsMainWindowShown(children[i], suffix, depth + 1);
  std::free(tree);
  return shown;
}

long StatusKib(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  }
  return -1;
}

// CPU time of the process in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  unsigned long user = 0;
  unsigned long system = 0;
  std::sscanf(text.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu",
              &user, &system);
  return long(user + system);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: time_to_window TITLE_SUFFIX IDLE_MS PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  const std::string suffix = argv[1];
  const int idleMs = std::atoi(argv[2]);
  g_connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(g_connection)) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(g_connection)).data->root;
  g_netWmName = Atom("_NET_WM_NAME");
  g_utf8 = Atom("UTF8_STRING");
  // Every window created, mapped, reparented or renamed below the root.
  const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(g_connection, root, XCB_CW_EVENT_MASK, &rootMask);
  xcb_flush(g_connection);

  const auto begin = std::chrono::steady_clock::now();
  Trace(begin, "launch");
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }

  const auto deadline = begin + std::chrono::seconds(60);
  bool shown = false;
  pollfd descriptor{xcb_get_file_descriptor(g_connection), POLLIN, 0};
  while (!shown && std::chrono::steady_clock::now() < deadline) {
    xcb_generic_event_t* event = xcb_poll_for_event(g_connection);
    if (event == nullptr) {
      if (xcb_connection_has_error(g_connection)) break;
      poll(&descriptor, 1, 100);
      continue;
    }
    const uint8_t type = event->response_type & 0x7f;
    xcb_window_t window = XCB_NONE;
    if (type == XCB_CREATE_NOTIFY) {
      window = reinterpret_cast<xcb_create_notify_event_t*>(event)->window;
      // Names and map states of new windows are watched from now on.
      const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
      xcb_change_window_attributes(g_connection, window, XCB_CW_EVENT_MASK, &mask);
    } else if (type == XCB_MAP_NOTIFY) {
      window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
    } else if (type == XCB_REPARENT_NOTIFY) {
      window = reinterpret_cast<xcb_reparent_notify_event_t*>(event)->parent;
    } else if (type == XCB_PROPERTY_NOTIFY) {
      window = reinterpret_cast<xcb_property_notify_event_t*>(event)->window;
    }
    std::free(event);
    if (window != XCB_NONE) shown = IsMainWindowShown(window, suffix);
  }
  const auto mapped = std::chrono::steady_clock::now();
  if (shown) Trace(mapped, "main window mapped");
  if (!shown) {
    std::fprintf(stderr, "no window ending in '%s' was shown\n", suffix.c_str());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return 1;
  }

  // Idle: no CPU time spent over the last idle period (or the deadline).
  long ticks = CpuTicks(child);
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(idleMs));
    const long now = CpuTicks(child);
    if (now == ticks) break;
    ticks = now;
  }
  const long rss = StatusKib(child, "VmRSS:");
  const long peak = StatusKib(child, "VmHWM:");
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  xcb_disconnect(g_connection);

  std::printf("%.2f %ld %ld\n", std::chrono::duration<double, std::milli>(mapped - begin).count(),
              rss, peak);
  return 0;
}
