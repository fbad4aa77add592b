#!/usr/bin/python3
"""The program's windows as assistive technology sees them through the AT-SPI bus:
every control with its on-screen name and its role, operated through its actions with
the same effect as a click, and the endings told through the status caption.
    accessibility_test.py PROGRAM SOURCE_DIR
Run inside an X session and a session bus of its own (accessibility_test.sh)."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from accessibility_client import action_names, application, find, role_of, running, states, windows

program_path, source_dir = sys.argv[1], sys.argv[2]
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def within(condition, seconds=5.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            result = condition()
        except Exception:  # the tree changes under a query now and then
            result = None
        if result:
            return result
        time.sleep(0.05)
    return None


def act(accessible, action):
    names = action_names(accessible)
    if action not in names:
        fail(f"{accessible.name}: no action {action}, only {names}")
        return
    accessible.queryAction().doAction(names.index(action))


def showing(app, title):
    window = windows(app).get(title)
    return window is not None and "showing" in states(window)


with running(program_path, source_dir):
    app = within(application, 20)
    if app is None:
        print("FAIL: the program never showed on the accessibility bus")
        sys.exit(1)
    main = windows(app)["Kolovrat 5"]

    # Open the other windows the way a reader's user would: through the actions.
    act(find(main, "push button", "Nápověda"), "Press")
    if not within(lambda: showing(app, "Nápověda")):
        fail("Press on Nápověda opened no help window")
    act(find(main, "check box", "Parazit"), "Toggle")
    if not within(lambda: showing(app, "Parazit")):
        fail("Toggle on Parazit opened no parasite window (a click opens it)")
    help_window = windows(app).get("Nápověda")
    if help_window is not None:
        act(find(help_window, "push button", "Změnit"), "Press")
        if not within(lambda: showing(app, "Změna pohybu")):
            fail("Press on Změnit opened no remapping window")

    # (window, role, name, states that must hold, states that must not, value)
    table = [
        ("Kolovrat 5", "frame", "Kolovrat 5", set(), set(), None),
        ("Kolovrat 5", "panel", "Hrací plán", set(), set(), None),
        ("Kolovrat 5", "panel", "Nastavení", set(), set(), None),
        ("Kolovrat 5", "panel", "Barva hada", set(), set(), None),
        ("Kolovrat 5", "panel", "Obrázek pozadí", set(), set(), None),
        ("Kolovrat 5", "check box", "Zvuky", set(), {"checked"}, None),
        ("Kolovrat 5", "check box", "Parazit", {"checked"}, set(), None),
        ("Kolovrat 5", "radio button", "Červený", {"checked"}, set(), None),
        ("Kolovrat 5", "radio button", "Zelený", set(), {"checked"}, None),
        ("Kolovrat 5", "radio button", "Žádný", {"checked"}, set(), None),
        ("Kolovrat 5", "push button", "START", {"sensitive"}, set(), None),
        ("Kolovrat 5", "status bar", "Nejprve nastavuj, potom hraj!", set(), set(), None),
        ("Kolovrat 5", "label", "Rychlost parazita:", set(), set(), None),
        ("Nápověda", "frame", "Nápověda", set(), set(), None),
        ("Nápověda", "panel", "Ovládání hada", set(), set(), None),
        ("Nápověda", "push button", "Zavřít", set(), set(), None),
        ("Parazit", "frame", "Parazit", set(), set(), None),
        ("Parazit", "slider", "Rychlost", set(), set(), (2, 0, 5)),
        ("Parazit", "progress bar", "Rychlost", set(), set(), (40, 0, 100)),
        ("Parazit", "radio button", "Modrá", {"checked"}, set(), None),
        ("Parazit", "push button", "Uložit a zavřít", set(), set(), None),
        ("Změna pohybu", "frame", "Změna pohybu", set(), set(), None),
        ("Změna pohybu", "text", "Nahoru", {"editable"}, set(), None),
        ("Změna pohybu", "text", "Dolu", set(), set(), None),
        ("Změna pohybu", "text", "Doleva", set(), set(), None),
        ("Změna pohybu", "text", "Doprava", set(), set(), None),
        ("Změna pohybu", "text", "Zastavení", set(), set(), None),
    ]
    for title, role, name, present, absent, value in table:
        window = windows(app).get(title)
        control = find(window, role, name) if role != "frame" else window
        if window is None or control is None or role_of(control) != role:
            fail(f"{title}: no {role} named {name!r}")
            continue
        have = states(control)
        if not present <= have or absent & have:
            fail(f"{title}: {role} {name!r} has states {sorted(have)}")
        if value is not None:
            v = control.queryValue()
            seen = (round(v.currentValue), round(v.minimumValue), round(v.maximumValue))
            if seen != value:
                fail(f"{title}: {role} {name!r} has value, minimum, maximum {seen}, not {value}")

    # A key field's mark: every default key is usable.
    remap = windows(app).get("Změna pohybu")
    up_field = find(remap, "text", "Nahoru")
    if up_field is not None and up_field.description != "klávesa v pořádku":
        fail(f"the field Nahoru is described {up_field.description!r}")

    # Setting a field's text reaches the model: its validator marks both duplicates.
    if up_field is not None:
        up_field.queryEditableText().setTextContents("5")
        down_field = find(remap, "text", "Dolu")
        if not within(lambda: up_field.description == "chybná klávesa"
                      and down_field.description == "chybná klávesa"):
            fail(f"a duplicate key typed through the bus was not marked: "
                 f"{up_field.description!r}, {down_field.description!r}")
        up_field.queryEditableText().setTextContents("8")

    # Moving the track bar reaches the model: the speed caption and gauge follow.
    parasite = windows(app).get("Parazit")
    if parasite is not None:
        slider = find(parasite, "slider", "Rychlost")
        slider.queryValue().currentValue = 5
        gauge = find(parasite, "progress bar", "Rychlost")
        if not within(lambda: round(gauge.queryValue().currentValue) == 100
                      and find(parasite, "label", "Neuvěřitelná") is not None):
            fail("moving the track bar through the bus changed neither speed nor gauge")

    # Toggle on a radio button chooses it alone in its group, as a click does, and the
    # snake takes its colors: its red body, parked in the reserve row too, turns lime.
    window_id = subprocess.run(["xdotool", "search", "--name", "^Kolovrat 5$"],
                               capture_output=True, text=True).stdout.split()[0]

    def pixels_of(color):
        shot = subprocess.run(["import", "-window", window_id, "png:-"], capture_output=True).stdout
        counted = subprocess.run(
            ["convert", "png:-", "-fill", "black", "+opaque", color, "-fill", "white",
             "-opaque", color, "-format", "%[fx:int(mean*w*h)]", "info:"],
            input=shot, capture_output=True).stdout
        return int(counted.decode() or 0)

    red_before = pixels_of("rgb(255,0,0)")
    green = find(main, "radio button", "Zelený")
    act(green, "Toggle")
    red = find(main, "radio button", "Červený")
    if not within(lambda: "checked" in states(green) and "checked" not in states(red)):
        fail(f"after Toggle on Zelený: Zelený {sorted(states(green))}, Červený {sorted(states(red))}")
    if not within(lambda: pixels_of("rgb(255,0,0)") < 200 < red_before):
        fail(f"the snake stayed red after Toggle on Zelený: {red_before} red pixels before, "
             f"{pixels_of('rgb(255,0,0)')} after")
    act(green, "Toggle")  # a second one, as a second click, leaves it chosen
    time.sleep(0.3)
    if "checked" not in states(green):
        fail("a second Toggle on Zelený unchose it")

    # The endings are news: the status caption's name changes, with its event.
    heard = []

    def on_name(event):
        if event.source is not None and event.source.getRoleName() == "status bar":
            heard.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    start = find(main, "push button", "START")
    act(start, "Press")
    if not within(lambda: "sensitive" not in states(start)):
        fail("Press on START started no game")
    # Up at full speed into the top wall: game over within a few seconds.
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id, "key", "space", "8"], check=False)

    def events_until(condition, seconds):
        loop = GLib.MainLoop()
        end = time.monotonic() + seconds

        def check():
            if condition() or time.monotonic() > end:
                loop.quit()
                return False
            return True
        GLib.timeout_add(50, check)
        loop.run()

    events_until(lambda: "GEJM OUVER" in heard, 15)
    if "GEJM OUVER" not in heard:
        fail(f"no name-changed event of the status bar said GEJM OUVER; heard {heard}")
    if "Hraješ!!!" not in heard:
        fail(f"no name-changed event said Hraješ!!! at the start; heard {heard}")

if failures:
    sys.exit(1)
print("every control is seen, named and operated as on screen")
