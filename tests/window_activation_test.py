#!/usr/bin/python3
"""Each window the player opens, opened ten times, is the only one the accessibility
bus hears activated as it comes up: a screen reader follows an activation of another
window, and ignores one from an object already gone.
    window_activation_test.py PROGRAM SOURCE_DIR
Run inside an X session with a window manager and a session bus of its own
(accessibility_test.sh)."""

import sys
import time

import pyatspi
from gi.repository import GLib

from accessibility_client import action_names, application, find, running, states, windows

program_path, source_dir = sys.argv[1], sys.argv[2]
failures = []
heard = []  # (activate or deactivate, the window's name, None for an object gone)


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def pump(condition, seconds):
    """Takes the bus's events until condition() holds or the time is up."""
    loop = GLib.MainLoop()
    end = time.monotonic() + seconds
    result = [False]

    def check():
        try:
            result[0] = bool(condition())
        except Exception:  # the tree changes under a query now and then
            result[0] = False
        if result[0] or time.monotonic() > end:
            loop.quit()
            return False
        return True
    GLib.timeout_add(20, check)
    loop.run()
    return result[0]


def on_window(event):
    try:
        name = event.source.name
    except Exception:
        name = None
    heard.append((event.type.minor or event.type.major, name))


def press(root, role, name, action="Press"):
    control = find(root, role, name)
    control.queryAction().doAction(action_names(control).index(action))


def active(app, title):
    window = windows(app).get(title)
    return window is not None and "active" in states(window)


with running(program_path, source_dir):
    pyatspi.Registry.registerEventListener(on_window, "window:activate", "window:deactivate")
    if not pump(lambda: "Kolovrat 5" in windows(application()), 20):
        print("FAIL: the program's main window never showed on the accessibility bus")
        sys.exit(1)
    app = application()
    main = windows(app)["Kolovrat 5"]
    pump(lambda: active(app, "Kolovrat 5"), 5)

    def window(title):
        return windows(app).get(title)

    # (title, how it opens, how it closes, the window it opens from)
    cases = [
        ("Parazit", lambda: press(main, "check box", "Parazit", "Toggle"),
         lambda: press(main, "check box", "Parazit", "Toggle"), "Kolovrat 5"),
        ("Nápověda", lambda: press(main, "push button", "Nápověda"),
         lambda: press(window("Nápověda"), "push button", "Zavřít"), "Kolovrat 5"),
        ("Změna pohybu", lambda: press(window("Nápověda"), "push button", "Změnit"),
         lambda: press(window("Změna pohybu"), "push button", "Zavřít a uložit"), "Nápověda"),
    ]
    for title, open_it, close_it, opener in cases:
        if not active(app, opener):
            press(main, "push button", opener)
            pump(lambda: active(app, opener), 5)
            pump(lambda: False, 0.6)
        for attempt in range(1, 11):
            del heard[:]
            open_it()
            if not pump(lambda: active(app, title), 5):
                fail(f"{title}, opening {attempt}: never active; heard {heard}")
            pump(lambda: False, 0.6)  # whatever follows, as a manager's second activation
            activations = [name for kind, name in heard if kind == "activate"]
            if set(activations) != {title}:
                fail(f"{title}, opening {attempt}: activations {activations}; heard {heard}")
            close_it()
            pump(lambda: active(app, opener), 5)
            pump(lambda: False, 0.6)

if failures:
    sys.exit(1)
print("each window opened is the only one activated as it comes up, ten times of ten")
