#!/usr/bin/env python3
"""Uses the program through its accessibility interface (AT-SPI on the
session's D-Bus), the way a screen reader user's tools reach it: by the
names of windows and controls, on any display server, Wayland included.

  atspi_user.py windows              the program's showing windows, one title a line
  atspi_user.py press WINDOW NAME    presses the control named NAME in the window
                                     titled WINDOW (a button, an entry of a menu)
  atspi_user.py where WINDOW NAME    prints "X Y", the middle of that control on
                                     the screen, for a pointer to click it there

Exit status 0 when done, 1 when the program, the window or the control is not
there (yet): the caller waits by asking again.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM = "wattimo"


def program():
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_name() == PROGRAM:
            return application
    return None


def showing(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def windows():
    application = program()
    if application is None:
        return []
    found = []
    for index in range(application.get_child_count()):
        window = application.get_child_at_index(index)
        if window is not None and showing(window):
            found.append(window)
    return found


def find(accessible, name, depth=0):
    """The first showing accessible named NAME below ACCESSIBLE."""
    if depth > 30:
        return None
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is None or not showing(child):
            continue
        if child.get_name() == name:
            return child
        below = find(child, name, depth + 1)
        if below is not None:
            return below
    return None


def press(window_title, name):
    for window in windows():
        if window.get_name() != window_title:
            continue
        control = find(window, name)
        if control is None:
            continue
        actions = control.get_action_iface()
        if actions is None:
            return False
        names = [actions.get_action_name(i) for i in range(actions.get_n_actions())]
        for wanted in ("Press", "ShowMenu", "press", "click"):
            if wanted in names:
                try:
                    actions.do_action(names.index(wanted))
                except GLib.Error:
                    # The press may open a modal window before the program
                    # answers; what it did shows in the windows that follow.
                    pass
                return True
        return False
    return False


def where(window_title, name):
    for window in windows():
        if window.get_name() != window_title:
            continue
        control = find(window, name)
        if control is None:
            continue
        box = control.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
        if box.width <= 0 or box.height <= 0:
            return None
        return box.x + box.width // 2, box.y + box.height // 2
    return None


def main(arguments):
    try:
        if arguments[:1] == ["windows"]:
            for window in windows():
                print(window.get_name())
            return 0
        if arguments[:1] == ["press"] and len(arguments) == 3:
            return 0 if press(arguments[1], arguments[2]) else 1
        if arguments[:1] == ["where"] and len(arguments) == 3:
            point = where(arguments[1], arguments[2])
            if point is None:
                return 1
            print(point[0], point[1])
            return 0
    except GLib.Error as error:
        print(error, file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
