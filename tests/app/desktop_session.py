#!/usr/bin/python3
"""Drives the desktop program as a user does, on a real X display of its own (Xvfb, with
openbox, so that windows take the keyboard focus): the program opens a unit given on its
command line; the menus are worked by keyboard (Alt, the arrows and Return, sent by xdotool as
key presses); the save dialog, whichever the program shows, takes the typed path. Screenshots
go to SHOTS.

  desktop_session.py check  --program CMD... [--reference CMD...] --shots DIR
      Each unit of the table (CR LF with a UTF-8 mark, UTF-16 with its mark, Windows-1252,
      LF only) is opened, formatted through "Commands -> Sourcecode formatting" and saved
      through "Files -> Save"; the saved bytes must equal those the reference program saves
      in the same session (the Linux build, say), or, without one, tests/data's expectation.
      Then the Statistics, Project and About windows open from their menus, each on a
      screenshot, and the About box's credits must move.
  desktop_session.py bench --program CMD... [--reference CMD...] --lines N
      How long a format of an N-line unit takes through the menu, from Return on the menu item
      to the end of the work it makes the program do; and how long the program takes to show
      its main window.

CMD is the program with what runs it: `wine tabrosa.exe` under Wine (whose paths are then
given to it as Windows paths, through winepath), or a Linux program alone.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

MENUS = ["Files", "Commands", "Options", "?"]
# The items of each menu in order, separators left out (the arrows pass over them).
ITEMS = {
    "Files": ["Load", "Save", "Load Project", "Exit"],
    "Commands": ["Sourcecode formatting", "Sourcecode information"],
    "Options": ["Functions"],
    "?": ["?"],
}

BODY = "procedure P;\nvar\ns: string;\nbegin\nif s = 'äöü €' then\nbegin\ns := 'begin';\nend;\nend;\n"
EXPECTED = ("procedure P;\nvar\n s: string;\nbegin\n if s = 'äöü €' then\n  begin\n"
            "   s := 'begin';\n  end;\nend;\n")


def crlf(text):
    return text.replace("\n", "\r\n")


# Name, the unit's bytes, and what a save writes (CR LF, the default of the Options window).
UNITS = [
    ("utf8-mark-crlf", b"\xef\xbb\xbf" + crlf(BODY).encode(), b"\xef\xbb\xbf" + crlf(EXPECTED).encode()),
    ("utf16-mark-crlf", b"\xff\xfe" + crlf(BODY).encode("utf-16-le"),
     b"\xff\xfe" + crlf(EXPECTED).encode("utf-16-le")),
    ("windows-1252-crlf", crlf(BODY).encode("cp1252"), crlf(EXPECTED).encode("cp1252")),
    ("utf8-lf", BODY.encode(), crlf(EXPECTED).encode()),
]


class Failure(Exception):
    pass


class Display:
    """A private X display with a window manager, ended with the session."""

    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as stream:
            number = stream.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + number
        self.manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        time.sleep(1)

    def close(self):
        for process in (self.manager, self.server):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True).stdout.split()


def wait_for(what, probe, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    raise Failure(f"waited {timeout} s for {what}")


def window_named(title, timeout=60):
    return wait_for(f"the window '{title}'",
                    lambda: (xdotool("search", "--onlyvisible", "--name", f"^{title}$") or [None])[0],
                    timeout)


def keys(*names):
    for name in names:
        xdotool("key", name)
        time.sleep(0.15)


def choose(main, menu, item):
    """Alt to the menu bar, the arrows to the menu and to its item, Return."""
    xdotool("windowactivate", "--sync", main)
    time.sleep(0.2)
    keys("alt")
    keys(*["Right"] * MENUS.index(menu))
    keys("Down")
    keys(*["Down"] * ITEMS[menu].index(item))
    xdotool("key", "Return")


def screenshot(path, window="root"):
    subprocess.run(["import", "-window", window, path], check=True)
    return path


class Program:
    """One run of the desktop program with a file on its command line."""

    def __init__(self, command, unit):
        self.command = command
        self.wine = os.path.basename(command[0]).startswith("wine")
        self.started = time.monotonic()
        self.process = subprocess.Popen([*command, self.path(unit)], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.main = window_named("Tabrosa")
        self.shown_after = time.monotonic() - self.started
        self.settle()

    def settle(self, timeout=600):
        """Waits until the program has taken less than a tenth of a processor for a second and
        a half (a program that waits for input still takes some, under Wine): the file given is
        in the editor, or the command chosen is done, and keys go to the menus rather than into
        a queue behind the work. Answers when the work ended."""
        def busy():
            with open(f"/proc/{self.process.pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            return int(fields[11]) + int(fields[12])  # utime and stime
        step = 0.1
        enough = os.sysconf("SC_CLK_TCK") * step / 10
        end = time.monotonic() + timeout
        last = busy()
        last_busy = time.monotonic()
        while time.monotonic() < end:
            time.sleep(step)
            now = busy()
            if now - last > enough:
                last_busy = time.monotonic()
            last = now
            if time.monotonic() - last_busy >= 1.5:
                return last_busy
        raise Failure("the program stayed busy")

    def path(self, path):
        if not self.wine:
            return path
        return subprocess.run(["winepath", "-w", path], capture_output=True, text=True,
                              check=True).stdout.strip()

    def save_as(self, path, timeout=60):
        """Files -> Save, the path typed into the dialog. Answers the time the dialog showed,
        less that of the keys sent to open it."""
        chosen = time.monotonic()
        choose(self.main, "Files", "Save")
        keying = time.monotonic() - chosen
        wait_for("the save dialog",
                 lambda: (xdotool("getactivewindow") or [self.main])[0] != self.main, timeout)
        shown = time.monotonic() - keying
        time.sleep(0.5)
        xdotool("type", "--delay", "20", self.path(path))
        time.sleep(0.3)
        xdotool("key", "Return")
        wait_for(f"{path} to be written", lambda: os.path.exists(path), 30)
        time.sleep(0.5)
        return shown

    def exit(self, question_shot=None):
        """Files -> Exit; with unsaved edits the question, on a screenshot, answered Discard."""
        choose(self.main, "Files", "Exit")
        if question_shot:
            wait_for("the question", lambda: (xdotool("getactivewindow") or [self.main])[0] != self.main,
                     30)
            time.sleep(0.5)
            screenshot(question_shot)
            keys("Tab", "space")  # from Save, the default, to Discard
        try:
            self.process.wait(30)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end after Files -> Exit")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def saved_bytes(command, folder, name, unit_bytes):
    unit = os.path.join(folder, name + ".pas")
    with open(unit, "wb") as file:
        file.write(unit_bytes)
    program = Program(command, unit)
    try:
        choose(program.main, "Commands", "Sourcecode formatting")
        saved = os.path.join(folder, name + ".saved.pas")
        program.save_as(saved)
        program.exit()
    finally:
        program.kill()
    with open(saved, "rb") as file:
        return file.read()


def check(args):
    if os.path.basename(args.program[0]).startswith("wine"):
        # The settings of a new user: Wine's registry keeps the program's from earlier runs.
        subprocess.run([args.program[0], "reg", "delete", r"HKCU\Software\Tabrosa", "/f"],
                       capture_output=True)
    folder = tempfile.mkdtemp(prefix="tabrosa-session-")
    failures = []
    try:
        for name, unit_bytes, expected in UNITS:
            got = saved_bytes(args.program, folder, name, unit_bytes)
            if args.reference:
                expected = saved_bytes(args.reference, folder, name + ".reference", unit_bytes)
            if got != expected:
                failures.append(f"{name}: saved {got!r}, expected {expected!r}")
                print("FAILED:", failures[-1])
            else:
                print(f"{name}: saved {len(got)} bytes, as expected")
        check_windows(args, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 1 if failures else 0


def check_windows(args, folder):
    unit = os.path.join(folder, "sample.pas")
    shutil.copy(args.sample, unit)
    program = Program(args.program, unit)
    try:
        print(f"main window shown {program.shown_after:.2f} s after start")
        choose(program.main, "Commands", "Sourcecode formatting")
        time.sleep(1)
        print("screenshot", screenshot(os.path.join(args.shots, "main-window.png")))
        windows = [("Commands", "Sourcecode information", "SourceCode-Information",
                    "statistics-window.png"),
                   ("Files", "Load Project", "Project", "project-window.png"),
                   ("Options", "Functions", "Options", "options-window.png"),
                   ("?", "?", "Info", "about-box.png")]
        opened = {}
        for menu, item, title, shot in windows:
            choose(program.main, menu, item)
            opened[title] = window_named(title, 30)
            time.sleep(1)
            print("screenshot", screenshot(os.path.join(args.shots, shot)))
        about = opened["Info"]
        first = screenshot(os.path.join(args.shots, "about-box-alone-1.png"), about)
        with open(first, "rb") as file:
            before = file.read()

        def moved():
            time.sleep(0.5)
            second = screenshot(os.path.join(args.shots, "about-box-alone-2.png"), about)
            with open(second, "rb") as file:
                return file.read() != before
        wait_for("the About box's credits to move", moved, 20)
        print("the About box's credits move")
        program.exit(os.path.join(args.shots, "save-changes-question.png"))
    except Failure:
        screenshot(os.path.join(args.shots, "failure.png"))
        raise
    finally:
        program.kill()


def bench(args):
    folder = tempfile.mkdtemp(prefix="tabrosa-bench-")
    unit = os.path.join(folder, "long.pas")
    with open(unit, "wb") as file:
        subprocess.run([sys.executable, args.long_unit, str(args.lines)], stdout=file, check=True)
    times = {}
    try:
        for label, command in (("program", args.program), ("reference", args.reference)):
            if not command:
                continue
            program = Program(command, unit)
            try:
                choose(program.main, "Commands", "Sourcecode formatting")
                chosen = time.monotonic()
                took = program.settle() - chosen
                times[label] = took
                print(f"{label}: shown after {program.shown_after:.2f} s; "
                      f"{args.lines} lines formatted from the menu in {took:.2f} s")
                program.exit(question_shot=os.path.join(args.shots, label + "-formatted.png"))
            finally:
                program.kill()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    if len(times) == 2:
        print(f"ratio program / reference: {times['program'] / times['reference']:.2f}")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["check", "bench"])
    parser.add_argument("--program", nargs="+", required=True)
    parser.add_argument("--reference", nargs="+")
    parser.add_argument("--shots", default=".")
    parser.add_argument("--sample", default=os.path.join(os.path.dirname(__file__), "..", "data",
                                                         "sample.pas"))
    parser.add_argument("--lines", type=int, default=200_000)
    parser.add_argument("--long-unit", default=os.path.join(os.path.dirname(__file__),
                                                            "long_unit.py"))
    args = parser.parse_args()
    os.makedirs(args.shots, exist_ok=True)
    os.environ.setdefault("WINEDEBUG", "-all")
    display = Display()
    try:
        return check(args) if args.mode == "check" else bench(args)
    except Failure as failure:
        print("FAILED:", failure)
        return 1
    finally:
        display.close()


if __name__ == "__main__":
    sys.exit(main())
