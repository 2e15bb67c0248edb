#!/usr/bin/python3
"""What a screen reader hears of long work, of the Project window's tick boxes and of the lines
of the statistics report and the credits, read over the accessibility bus (AT-SPI).

Run by long_work_session.sh inside a desktop session with the AT-SPI bus:
    long_work_check.py TOOLS_DIR FOLDER
TOOLS_DIR holds atspi_drive.py; FOLDER, the program's working folder, holds a.pas, b.pas and
long.pas (300,000 lines), which the program opened at start.
"""

import os
import sys
import time

sys.path.insert(0, sys.argv[1])
import atspi_drive as ad  # noqa: E402  (found through the path above)
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

folder = sys.argv[2]
driver = ad.Driver(timeout=30, pid=int(os.environ["GUI_APP_PID"]))
failures = []
LONG_LINES = 300000


def check(what, actual, expected):
    if actual != expected:
        failures.append("%s: %r, expected %r" % (what, actual, expected))


def until(what, read, expected, timeout=20):
    end = time.time() + timeout
    value = read()
    while value != expected and time.time() < end:
        pump(0.1)
        value = read()
    check(what, value, expected)


# The events a screen reader listens to, with the name of their source as it was heard.
heard = []


def on_event(event):
    heard.append((event.type, ad.name(event.source)))


pyatspi.Registry.registerEventListener(
    on_event, "object:property-change:accessible-name", "object:state-changed:checked",
    "object:state-changed:focused")


def pump(seconds):
    """Lets the events come in for `seconds`."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.time() >= end:
            break
        time.sleep(0.02)


def heard_since(mark, kind, source_name):
    return any(t.startswith(kind) and n == source_name for t, n in heard[mark:])


def item_named(items, text):
    hits = [i for i in items if ad.name(i) == text]
    return hits[0] if hits else None


def list_children(window, list_name):
    lists = [o for o in driver.lists(window) if ad.name(o) == list_name]
    return ad.children(lists[0]) if lists else []


def load(main, path):
    """Files -> Load, the file named in the file dialog."""
    driver.activate_menu(main, "Files/Load")
    driver.file_dialog(path)


def press_keys(keysym, times=1):
    for _ in range(times):
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
        pump(0.2)


KEY_DOWN = 0xFF54

main = driver.wait_window("Tabrosa")
check("status panels at start", driver.status_panels(main), ["", str(LONG_LINES), "long.pas"])

# Loading a file changes panels 1 and 2, and the screen reader hears it.
mark = len(heard)
load(main, os.path.join(folder, "a.pas"))
until("status panels after Load", lambda: driver.status_panels(main)[1:], ["34", "a.pas"])
pump(1)
check("name change of panel 1 heard", heard_since(mark, "object:property-change", "34"), True)
check("name change of panel 2 heard", heard_since(mark, "object:property-change", "a.pas"), True)

# The Project window's entries are tick boxes; its folders tell their depth.
driver.activate_menu(main, "Files/Load Project")
project = driver.wait_window("Project")
files = list_children(project, "Source files")
check("listed files", sorted(ad.name(i) for i in files), ["a.pas", "b.pas", "long.pas"])
for entry in files:
    # A tick box: its role says that it can be ticked (as Qt tells the state "checkable").
    checkable = (ad.role(entry) == pyatspi.ROLE_CHECK_BOX or
                 pyatspi.STATE_CHECKABLE in ad.states(entry))
    check("%s is checkable" % ad.name(entry), checkable, True)
    check("%s is unticked" % ad.name(entry), pyatspi.STATE_CHECKED in ad.states(entry), False)
    check("%s's default action" % ad.name(entry), ad.action_names(entry)[:1], ["Toggle"])
a_entry, b_entry = item_named(files, "a.pas"), item_named(files, "b.pas")
if a_entry and b_entry:
    mark = len(heard)
    ad.do_action(a_entry, 0)
    until("a.pas ticked by its default action",
          lambda: pyatspi.STATE_CHECKED in ad.states(a_entry), True)
    pump(0.5)
    check("tick heard", heard_since(mark, "object:state-changed:checked", "a.pas"), True)
    ad.do_action(a_entry, 0)
    until("a.pas unticked again", lambda: pyatspi.STATE_CHECKED in ad.states(a_entry), False)
    ad.do_action(a_entry, 0)
    ad.do_action(b_entry, 0)
    until("b.pas ticked", lambda: pyatspi.STATE_CHECKED in ad.states(b_entry), True)
folders = list_children(project, "Folders")
depth = len([p for p in folder.split("/") if p])
check("root folder's level", [f.description for f in folders[:1]], ["Level 0"])
check("working folder's level",
      [f.description for f in folders if ad.name(f) == os.path.basename(folder)],
      ["Level %d" % depth])

# The batch's end is announced, with no message box.
mark = len(heard)
driver.press(project, "Use Tabrosa on checked files")
done = 'Done: 2 files formatted into "Tabrosa".'
end = time.time() + 30
while not heard_since(mark, "object:property-change", done) and time.time() < end:
    pump(0.2)
check("end of the batch heard", heard_since(mark, "object:property-change", done), True)
check("results written", sorted(os.listdir(os.path.join(folder, "Tabrosa"))), ["a.pas", "b.pas"])

# During a long format the program keeps answering: panel 0 is read as it rises.
load(main, os.path.join(folder, "long.pas"))
until("status panels before the format", lambda: driver.status_panels(main)[1:],
      [str(LONG_LINES), "long.pas"])
status_bar = driver.status_bar(main)
panel0 = ad.children(status_bar)[0]
driver.reply_wait = 0.1
chosen = time.time()
driver.activate_menu(main, "Commands/Sourcecode formatting")
driver.reply_wait = 1.0
read, slowest, started = [], 0.0, time.time()
first_answer = None
slowest_at = ""
last = str(LONG_LINES - 1)
while time.time() - started < 120:
    asked = time.time()
    value = ad.name(panel0)
    if first_answer is None:
        first_answer = time.time() - chosen
    if time.time() - asked > slowest:
        slowest, slowest_at = time.time() - asked, "reading %r" % value
    read.append(value)
    if value == last:
        break
    time.sleep(0.01)
# While the editor takes the result, the panel stays, and questions are still answered.
for _ in range(20):
    asked = time.time()
    check("panel 0 while the editor takes the result", ad.name(panel0), last)
    if time.time() - asked > slowest:
        slowest, slowest_at = time.time() - asked, "while the editor takes the result"
    time.sleep(0.05)
during = [int(v) for v in read[:-1] if v.isdigit()]
check("panel 0 at the end", read[-1:], [last])
# A fast machine may finish the pass before the first question arrives; then there was no
# silence to speak of. Otherwise some value must have been read before the last.
answered = len(during) >= 1 or first_answer < 2.0
check("panel 0 read during the pass, or the pass over within 2 s (values read: %s, first "
      "answer after %.2f s)" % (read[:12], first_answer), answered, True)
check("panel 0 only rises", during == sorted(during), True)
# A program that did not answer during the pass would be read only once it ended: the values
# read before the last show that it answers. How fast depends on the machine, so the slowest
# answer is only told.
print("slowest answer during the format: %.2f s, %s" % (slowest, slowest_at))

# The statistics report and the credits are read line by line with the arrow keys.
for command, title, list_name in (("Commands/Sourcecode information", "SourceCode-Information",
                                   "Report"), ("?/?", "Info", "Credits")):
    driver.activate_menu(main, command)
    window = driver.wait_window(title)
    lists = [o for o in driver.lists(window) if ad.name(o) == list_name]
    if not lists:
        failures.append("%s: no list %r" % (title, list_name))
        continue
    panel = lists[0]
    check("%s can take the focus" % list_name, pyatspi.STATE_FOCUSABLE in ad.states(panel), True)
    panel.queryComponent().grabFocus()
    until("%s has the focus" % list_name, lambda: pyatspi.STATE_FOCUSED in ad.states(panel), True)
    mark = len(heard)
    press_keys(KEY_DOWN, 3)
    lines = ad.children(panel)
    focused = [i for i, line in enumerate(lines) if pyatspi.STATE_FOCUSED in ad.states(line)]
    check("%s: one line has the focus" % list_name, len(focused), 1)
    if focused:
        line = lines[focused[0]]
        check("%s: the focused line was heard" % list_name,
              heard_since(mark, "object:state-changed:focused", ad.name(line)), True)
        box, here = ad.extents(panel), ad.extents(line)
        after = ad.extents(lines[(focused[0] + 1) % len(lines)])
        inside = (box[0] <= here[0] and box[1] <= here[1] and
                  here[0] + here[2] <= box[0] + box[2] and here[1] + here[3] <= box[1] + box[3])
        check("%s: the line lies in the panel %r %r" % (list_name, here, box), inside, True)
        check("%s: the next line lies below it" % list_name, after[1] >= here[1] + here[3], True)

for failure in failures:
    print("FAIL " + failure)
print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
