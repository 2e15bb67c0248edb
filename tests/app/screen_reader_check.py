#!/usr/bin/python3
"""What a screen reader sees of the desktop program, read over the accessibility bus (AT-SPI).

Run inside a desktop session with the AT-SPI bus, the program started with the sample unit:
    gui_session.sh --app tabrosa --app-arg sample.pas -- screen_reader_check.py TOOLS_DIR
TOOLS_DIR holds atspi_drive.py, whose Driver reads the tree as a screen reader does.
"""

import os
import sys
import time

sys.path.insert(0, sys.argv[1])
import atspi_drive as ad  # noqa: E402  (found through the path above)
import pyatspi  # noqa: E402

driver = ad.Driver(timeout=20, pid=int(os.environ["GUI_APP_PID"]))
failures = []


def check(what, actual, expected):
    if actual != expected:
        failures.append("%s: %r, expected %r" % (what, actual, expected))


def until(what, read, expected, timeout=10):
    """The value read once it is the one expected, or the last value read."""
    end = time.time() + timeout
    value = read()
    while value != expected and time.time() < end:
        time.sleep(0.1)
        value = read()
    check(what, value, expected)


def named(window, role, name):
    """The showing objects of `role` in `window` named `name`."""
    return [o for o in ad.walk(window, only_showing=True)
            if ad.role(o) == role and ad.name(o) == name]


def window_role(title):
    return ad.role_name(driver.wait_window(title))


main = driver.wait_window("Tabrosa")
check("main window's role", ad.role_name(main), "frame")
check("status panels at start", driver.status_panels(main), ["", "34", "sample.pas"])
check("editor's name", len(named(main, pyatspi.ROLE_TEXT, "Source text")), 1)

# The panels change as they are drawn.
driver.activate_menu(main, "Commands/Sourcecode formatting")
until("status panels after formatting", lambda: driver.status_panels(main),
      ["33", "34", "sample.pas"])

driver.activate_menu(main, "Options/Functions")
check("Options window's role", window_role("Options"), "frame")
options = driver.wait_window("Options")
check("start words", driver.list_items(options, "Words which start a section")[:3],
      ["begin", "finally", "except"])
check("end words", driver.list_items(options, "Words which exit a section"), ["end", "until"])

driver.activate_menu(main, "Commands/Sourcecode information")
check("statistics window's role", window_role("SourceCode-Information"), "frame")
report = driver.list_items(driver.wait_window("SourceCode-Information"), "Report")
check("report's lines", len(report), 31)
check("report's rows", report[3:6], ["Count of rows: 34", "", "Count of words: 93"])

driver.activate_menu(main, "?/?")
about = driver.wait_window("Info")
check("About box's role", ad.role_name(about), "dialog")
check("credits", driver.list_items(about, "Credits")[:3], ["Tabrosa", "", "Für Delphi Syntax"])
links = named(about, pyatspi.ROLE_LINK, "tabrosa.example.org")
check("links", len(links), 1)
if links:
    check("link's actions", "Press" in ad.action_names(links[0]), True)
    check("link can take the focus", pyatspi.STATE_FOCUSABLE in ad.states(links[0]), True)

driver.activate_menu(main, "Files/Load Project")
check("Project window's role", window_role("Project"), "frame")
project = driver.wait_window("Project")
check("Project lists", sorted(ad.name(o) for o in driver.lists(project)),
      ["Folders", "Source files"])

for failure in failures:
    print("FAIL " + failure)
print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
