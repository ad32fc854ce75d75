"""The installed program on the desktops clinicians use, beside openbox: natively on Wayland under
GNOME's compositor (mutter) and under weston's headless back end, where no window is ever
activated, and on X11 through mutter's Xwayland. What the program decides itself (the result
list, the carried window state) never waits on the compositor; a message box keeps the keyboard
while it is open and cannot be lost; a page set back to normal has its designed size; the
windows carry the desktop entry's id.

Run by run_e2e.sh inside the private desktop of desktop.sh (PREOP_DESKTOP names it):
    python3 test_desktops.py --program PATH/TO/preop --logs DIR
"""

import os
import signal
import subprocess
import sys
import time
import unittest

import pyatspi

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_driver as drv  # noqa: E402
import test_wizard  # noqa: E402

PAGE_SIZE = drv.PAGE_SIZE
# s, how long a second start waits for the running program to answer.
ANSWER_S = 5.0

ASA2_PATIENT = (
    [("51 - 60", "FrmHeelkunde"), ("majeure", "FrmAsa"), ("ASA 2", "FrmObees"),
     ("nee", "FrmComorbiditeit"), (None, "FrmGeneesmiddelen"), (None, "FrmAnesthesie"),
     ("algemene", "FrmOnderzoeken")],
    ["- neem EKG", "- neem Cofo"],
)
ASA1_PATIENT = (
    [("61 - 70", "FrmHeelkunde"), ("urogenitale, heupprothese", "FrmAsa"), ("ASA 1", "FrmObees"),
     ("ja", "FrmAnemie"), ("ja", "FrmOnderzoeken")],
    ["- neem nierfunctie, K+ en EKG", "- neem glycemie", "- neem Cofo", "- neem urinesediment"],
)


# The compositors' own keys for the focused window.
# The double-click interval the desktop gives the program.
DOUBLE_CLICK_INTERVAL = int(os.environ.get("PREOP_DOUBLE_CLICK_MS", "400")) / 1000

KEYS = {
    "mutter-wayland": {"minimise": "super+h", "maximise": "super+Up", "restore": "super+Down"},
    "mutter-x11": {"minimise": "super+h", "maximise": "super+Up", "restore": "super+Down"},
    "mutter-xorg": {"minimise": "super+h", "maximise": "super+Up", "restore": "super+Down"},
    "kwin-wayland": {"minimise": "super+Next", "maximise": "super+Prior", "restore": "super+Prior"},
    "kwin-x11": {"minimise": "super+Next", "maximise": "super+Prior", "restore": "super+Prior"},
}


def needs(condition, reason):
    if not condition:
        raise unittest.SkipTest(reason)


class DesktopsTest(test_wizard.WizardTest):
    def walk_patient(self, page, steps):
        for option, target in steps:
            if option:
                page.choose(option)
            page = page.go("Volgende", target)
        return page

    def key(self, *keys):
        for key in keys:
            drv.xdotool("key", "--clearmodifiers", key)

    def page_on_screen(self):
        """Where the one window on the compositor's output is, found on its screen."""
        def probe():
            area = drv.light_area_on_screen()
            return area if area and area[2] >= PAGE_SIZE[0] and area[3] >= PAGE_SIZE[1] else None

        return drv.wait_for("the page drawn on the screen", probe)

    def point_at(self, x, y):
        # --sync waits for a move, which never comes where the pointer is already.
        drv.xdotool("mousemove", 0, 0)
        drv.xdotool("mousemove", "--sync", x, y)

    def click_margin(self, area):
        """A click into the left margin of a page's client area, where no control is: the
        compositor activates the page."""
        x, y, width, height = area
        self.point_at(x + 6, y + height // 2)
        drv.xdotool("click", 1)


class TwoPatients(DesktopsTest):
    def test_lists_of_two_patients(self):
        """An ASA 2 patient, START and an ASA 1 patient: each list shows when the page does,
        however the compositor activates (weston never does)."""
        page = self.program.page("FrmLeeftijd")
        for steps, lines in (ASA2_PATIENT, ASA1_PATIENT):
            page = self.walk_patient(page, steps)
            self.expect_result(page, lines)
            self.assertEqual(page.result_lines(), lines)
            page = page.go("START", "FrmLeeftijd")
            self.assertEqual(page.selected(), [])


class Returns(DesktopsTest):
    def test_pages_come_back_where_they_were(self):
        """Next and Previous again and again: questions 1 and 2 come back each time where they
        were (mutter, through Xwayland too, once put them a title bar higher on every return)."""
        needs(not drv.WAYLAND, "the compositor places the windows on Wayland")
        needs(drv.DESKTOP != "sway-x11", "sway on X11 tiles a page that comes back")
        wm = self.program.wm
        page = self.program.page("FrmLeeftijd")
        page.choose("51 - 60")

        def settled(page):
            """The page's client area once the window manager has stopped moving it (its frame
            is that and the extents the window manager publishes, which a loaded one publishes
            late on a window just mapped)."""
            window = self.program.x_window(page.acc)
            last = [None]

            def same():
                now = wm.client_rect(window)
                still, last[0] = now == last[0], now
                return now if still else None

            return drv.wait_for(f"{page.name} in place", same, interval=0.2)

        places = {}
        for turn in range(5):
            for target in ("FrmHeelkunde", "FrmLeeftijd"):
                page = page.go("Vorige" if target == "FrmLeeftijd" else "Volgende", target)
                frame = settled(page)
                with self.subTest(page=target, turn=turn):
                    self.assertEqual(frame, places.setdefault(target, frame))

        # Question 2 maximised by the window manager, on to question 3 (carried maximised),
        # question 3 set back to normal there, and back: question 2 normal, where it was.
        page = page.go("Volgende", "FrmHeelkunde")
        page.choose("majeure")
        wm.maximise(self.program.x_window(page.acc))
        drv.wait_for("question 2 maximised", lambda: settled(page) != places["FrmHeelkunde"])
        page = page.go("Volgende", "FrmAsa")
        window = self.program.x_window(page.acc)
        drv.wait_for("question 3 maximised", lambda: wm.is_maximised(window))
        wm.unmaximise(window)
        drv.wait_for("question 3 normal", lambda: not wm.is_maximised(window))
        page = page.go("Vorige", "FrmHeelkunde")
        self.assertEqual(settled(page), places["FrmHeelkunde"])


class Identity(DesktopsTest):
    def test_windows_tied_to_their_launcher(self):
        """Every window's class is the one the desktop entry names (StartupWMClass), by which
        a dock ties it to the launcher, and every window carries the program's icon."""
        needs(not drv.WAYLAND, "X11's window properties")
        prefix = os.path.dirname(os.path.dirname(drv.ARGS.program))
        entry = os.path.join(prefix, "share", "applications", "be.preop.Preop.desktop")
        with open(entry, encoding="utf-8") as lines:
            named = [l.split("=", 1)[1].strip() for l in lines if l.startswith("StartupWMClass=")]
        page = self.program.page("FrmLeeftijd")
        windows = {"question 1": self.program.x_window(page.acc)}
        page = self.answer(page, "51 - 60", "FrmHeelkunde")
        page.press("Uitleg")
        pop_up = self.program.window("the surgery pop-up", lambda w: w.name != page.acc.name)
        windows["the surgery pop-up"] = self.program.x_window(pop_up)
        for what, window in windows.items():
            with self.subTest(window=what):
                said = subprocess.run(["xprop", "-id", str(window), "WM_CLASS"], check=True,
                                      capture_output=True, text=True).stdout
                self.assertEqual(said.split("=", 1)[1].strip(), f'"preop", "{named[0]}"')
                icon = self.program.wm._cardinals(window, "_NET_WM_ICON")
                self.assertGreaterEqual(icon[:2], [16, 16], "no icon")


class Boxes(DesktopsTest):
    """On Wayland the compositor lets the user activate the page behind an open box, and may
    minimise a box whatever the program asks; the box keeps the keyboard and comes back."""

    def setUp(self):
        needs(drv.DESKTOP in KEYS, "needs a compositor with its keys and real input")
        super().setUp()

    def open_box(self):
        page = self.program.page("FrmLeeftijd")
        area = self.page_on_screen()
        page.next()
        alert = self.program.alert()
        drv.wait_for("the box active", lambda: drv.state(alert.acc, pyatspi.STATE_ACTIVE))
        return page, area, alert

    def box_back(self, alert):
        """Waits until the box is back with the keyboard after input to the page, and past the
        double-click interval in which a box that has just appeared takes no key: on Wayland it
        comes back as a window shown afresh, on a loaded machine some time after the input."""
        time.sleep(0.5)
        drv.wait_keyboard("the box", alert.acc)
        time.sleep(1.25 * DOUBLE_CLICK_INTERVAL)

    def expect_answered_by_return(self, alert):
        self.key("Return")
        self.program.window_gone("the box answered by Return", alert.acc, timeout=5)
        page = self.program.page("FrmLeeftijd")
        self.answer(page, "51 - 60", "FrmHeelkunde")

    def test_click_on_the_page_behind_a_box(self):
        page, area, alert = self.open_box()
        self.click_margin(area)
        self.box_back(alert)
        self.expect_answered_by_return(alert)

    def test_minimised_box_comes_back_on_input_to_the_page(self):
        page, area, alert = self.open_box()
        # The compositor's key for minimising the focused window; the box has no minimise button.
        self.key(KEYS[drv.DESKTOP]["minimise"])
        time.sleep(0.5)
        self.click_margin(area)
        self.box_back(alert)
        self.expect_answered_by_return(alert)


    def test_box_opened_by_a_burst_of_clicks_has_the_keyboard(self):
        """A triple click on Next of a page just shown, with no answer: the first click opens
        the box, the other two land on the page behind it. Once the burst is over the box has
        the keyboard, however late the compositor takes the page's activation."""
        page = self.program.page("FrmLeeftijd")
        page = self.answer(page, "51 - 60", "FrmHeelkunde")
        x, y, width, height = self.page_on_screen()
        # Next, at the lower right of the page.
        self.point_at(x + width - 56, y + height - 41)
        drv.xdotool("click", "--repeat", 3, "--delay", 90, 1)
        alert = self.program.alert()
        self.box_back(alert)
        self.key("Return")
        self.program.window_gone("the box answered by Return", alert.acc, timeout=5)
        self.answer(self.program.page("FrmHeelkunde"), "majeure", "FrmAsa")


class ActiveAfterABox(DesktopsTest):
    """Once a box is answered, by a key or by a click on its button, the page is the active
    window again: the window manager's, and the one the keys go to (space on its Next, which
    keeps the focus, opens the box again)."""

    def setUp(self):
        needs(drv.ACTIVATES and drv.INPUT_DISPLAY, "needs a desktop that activates and real input")
        super().setUp()

    def wait_box(self):
        alert = self.program.alert()
        drv.wait_for("the box active", lambda: drv.state(alert.acc, pyatspi.STATE_ACTIVE))
        # No key within the double-click interval of the box appearing answers it.
        time.sleep(0.5)
        return alert

    def test_page_active_after_each_box(self):
        page = self.program.page("FrmLeeftijd")
        drv.wait_active("question 1", page.acc)
        window = None if drv.WAYLAND else self.program.x_window(page.acc)
        next_button = page.button("Volgende")
        next_button.queryComponent().grabFocus()
        drv.wait_for("Next focused", lambda: drv.state(next_button, pyatspi.STATE_FOCUSED))
        self.key("space")
        # On Wayland the program cannot tell where the box is on the screen.
        for answer_by in ("key",) * 2 if drv.WAYLAND else ("key", "click", "key"):
            alert = self.wait_box()
            if answer_by == "key":
                self.key("Return")
            else:
                x, y, width, height = drv.extents(alert.button("OK"))
                drv.click_at(x + width // 2, y + height // 2)
            self.program.window_gone("the box answered", alert.acc, timeout=5)
            what = f"question 1 active after a box answered by a {answer_by}"
            drv.wait_for(what, lambda: drv.state(page.acc, pyatspi.STATE_ACTIVE), timeout=5)
            if window:
                drv.wait_for(f"{what}, to the window manager",
                             lambda: self.program.wm.active() == window, timeout=5)
            # Past the interval in which a key on Next is the rest of the gesture before.
            time.sleep(0.5)
            self.key("space")
        self.wait_box()


class DesignedSize(DesktopsTest):
    def setUp(self):
        needs(drv.DESKTOP in KEYS, "needs a compositor with its keys and real input")
        super().setUp()

    def size(self, page):
        box = page.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (box.width, box.height)

    def test_page_set_back_to_normal(self):
        """Question 3 maximised by the compositor; on to the result and START, carried
        maximised; question 1 set back to normal by the compositor, then on to question 3."""
        page = self.program.page("FrmLeeftijd")
        page = self.walk_patient(page, ASA1_PATIENT[0][:2])
        # The compositor's keys act on the window it has made active: on a loaded machine that
        # may come well after the page showed.
        drv.wait_active("question 3", page.acc)
        self.key(KEYS[drv.DESKTOP]["maximise"])
        drv.wait_for("question 3 maximised", lambda: self.size(page) != PAGE_SIZE)
        page = self.walk_patient(page, ASA1_PATIENT[0][2:])
        page = page.go("START", "FrmLeeftijd")
        drv.wait_for("question 1 maximised", lambda: self.size(page) != PAGE_SIZE)
        drv.wait_active("question 1", page.acc)
        self.key(KEYS[drv.DESKTOP]["restore"])
        drv.wait_for("question 1 normal", lambda: self.size(page) == PAGE_SIZE)
        page = self.walk_patient(page, ASA1_PATIENT[0][:2])
        time.sleep(0.5)
        self.assertEqual(self.size(page), PAGE_SIZE)


# The running program as an earlier version answered a second start: its bus name, and a call
# to come to the front without arguments.
EARLIER_VERSION_HOLDER = r"""
import sys
from gi.repository import Gio, GLib

XML = (
    "<node><interface name='be.preop.Preop'><method name='activate'/></interface></node>"
)
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
loop = GLib.MainLoop()


def called(connection, sender, path, interface, method, parameters, invocation):
    invocation.return_value(None)
    print("activated", flush=True)


bus.register_object("/be/preop/Preop", Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0], called)
Gio.bus_own_name_on_connection(
    bus, sys.argv[1], Gio.BusNameOwnerFlags.NONE,
    lambda *_: print("holding", flush=True), lambda *_: loop.quit(),
)
loop.run()
"""


class SecondStart(DesktopsTest):
    """A second start (a double start from the menu) on the same display hands over to the
    running program, which comes to the front as it was, and ends; one on another display runs
    on its own."""

    def start_again(self, **env):
        log = open(os.path.join(drv.ARGS.logs, "second-start.log"), "ab")
        self.addCleanup(log.close)
        second = subprocess.Popen(
            [drv.ARGS.program], stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
            env={**os.environ, **env},
        )
        self.addCleanup(lambda: second.poll() is None and (second.kill(), second.wait()))
        return second

    def test_second_start_brings_the_first_to_the_front(self):
        page = self.program.page("FrmLeeftijd")
        page = self.answer(page, "51 - 60", "FrmHeelkunde")
        # sway has no minimised windows: it leaves a request for one unanswered.
        minimised = not drv.WAYLAND and drv.DESKTOP != "sway-x11"
        if minimised:
            window = self.program.x_window(page.acc)
            self.program.wm.minimise(window)
            drv.wait_for("minimised", lambda: self.program.wm.is_minimised(window))
        second = self.start_again()
        self.assertEqual(second.wait(timeout=10), 0)
        page = self.program.page("FrmHeelkunde")
        if minimised:
            # The first program is told before the second ends; the window manager shows it
            # again in its own time.
            drv.wait_for("shown again", lambda: not self.program.wm.is_minimised(window))
        self.assertEqual(len([a for a in pyatspi.Registry.getDesktop(0)
                              if a is not None and a.get_process_id() == second.pid]), 0)
        page = page.go("Vorige", "FrmLeeftijd")
        self.assertEqual(page.selected(), ["51 - 60"])

    def test_second_start_from_a_launcher_comes_forward_on_wayland(self):
        """On Wayland a window comes forward only with a token of the compositor's: a second
        start from a launcher (a dock, a menu) hands the token it was started with to the
        running program, whose page comes forward from behind the launcher and out of
        minimised (once the program came forward on X11 only, and stayed behind on Wayland)."""
        needs(drv.WAYLAND and drv.ACTIVATES, "a Wayland compositor that activates windows")
        # sway takes the token and, by its default focus_on_window_activation, only marks the
        # window urgent.
        needs(drv.DESKTOP != "sway-wayland", "sway marks a window urgent for an activation")
        launcher_program = os.environ.get("PREOP_ACTIVATION_LAUNCHER")
        needs(launcher_program, "no launcher was built")
        page = self.program.page("FrmLeeftijd")
        page = self.answer(page, "51 - 60", "FrmHeelkunde")
        for case in ("behind the launcher", "minimised"):
            with self.subTest(case):
                drv.wait_active("question 2", page.acc)
                if case == "minimised":
                    self.key(KEYS[drv.DESKTOP]["minimise"])
                    drv.wait_for("question 2 minimised",
                                 lambda: not drv.state(page.acc, pyatspi.STATE_ACTIVE))
                launcher = subprocess.Popen(
                    [launcher_program, drv.ARGS.program], stdin=subprocess.DEVNULL,
                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                )
                self.addCleanup(launcher.stdout.close)
                self.addCleanup(
                    lambda: launcher.poll() is None and (launcher.kill(), launcher.wait())
                )
                os.set_blocking(launcher.stdout.fileno(), False)
                said = []

                def ended():
                    said.extend(line.split() for line in launcher.stdout.readlines())
                    return [int(words[1]) for words in said if words[0] == "ended"]

                window = drv.wait_for(
                    "the launcher's window", lambda: drv.Program.of_process(launcher).windows()
                )[0]
                drv.wait_active("the launcher", window)
                # The program hears of its page's deactivation in its own time.
                drv.wait_for("question 2 no longer active",
                             lambda: not drv.state(page.acc, pyatspi.STATE_ACTIVE))
                self.key("space")
                self.assertEqual(drv.wait_for("the second start's end", ended, timeout=20), [0],
                                 f"the launcher said {said}")
                drv.wait_active("question 2, come forward", page.acc)
                self.assertTrue(drv.is_showing(page.acc))
                launcher.kill()
                launcher.wait()
        page = page.go("Vorige", "FrmLeeftijd")
        self.assertEqual(page.selected(), ["51 - 60"])

    def test_first_program_held_up(self):
        """The running program stopped (a machine too loaded to run it) while a second start
        asks it to come forward: the second start waits the few seconds it gives it, tells the
        user that the program runs but does not answer, and ends; never a second program beside
        the first, which goes on with its patient when it resumes."""
        page = self.program.page("FrmLeeftijd")
        page = self.answer(page, "51 - 60", "FrmHeelkunde")
        first = self.program.process
        os.kill(first.pid, signal.SIGSTOP)
        self.addCleanup(os.kill, first.pid, signal.SIGCONT)
        asked = time.monotonic()
        second = self.start_again()
        second_program = drv.Program.of_process(second)
        box = second_program.alert(timeout=ANSWER_S + 15)
        waited = time.monotonic() - asked
        self.assertEqual(box.text, "Het programma loopt al, maar antwoordt niet.")
        self.assertGreaterEqual(waited, ANSWER_S - 0.5, "the second start did not wait")
        self.assertLess(waited, ANSWER_S + 10)
        self.assertEqual(len(second_program.windows()), 1, "more than the box")
        box.press("OK")
        self.assertEqual(second.wait(timeout=10), 1)
        os.kill(first.pid, signal.SIGCONT)
        page = self.program.page("FrmHeelkunde")
        page = page.go("Vorige", "FrmLeeftijd")
        self.assertEqual(page.selected(), ["51 - 60"])

    def test_second_start_hands_over_to_an_earlier_version(self):
        """A program of an earlier version, running while the package was upgraded, knows the
        call without the compositor's token: the second start hands over to it all the same
        rather than report it silent."""
        self.program.page("FrmLeeftijd")
        holder = subprocess.Popen(
            [sys.executable, "-c", EARLIER_VERSION_HOLDER, "be.preop.Preop.on__4242"],
            stdout=subprocess.PIPE, text=True,
        )
        self.addCleanup(holder.stdout.close)
        self.addCleanup(lambda: holder.poll() is None and (holder.kill(), holder.wait()))
        self.assertEqual(holder.stdout.readline().strip(), "holding")
        second = self.start_again(QT_QPA_PLATFORM="offscreen", DISPLAY=":4242",
                                  WAYLAND_DISPLAY="none", XDG_ACTIVATION_TOKEN="a-token")
        self.assertEqual(second.wait(timeout=15), 0)
        self.assertEqual(holder.stdout.readline().strip(), "activated")

    def test_another_display_is_another_program(self):
        self.program.page("FrmLeeftijd")
        second = self.start_again(QT_QPA_PLATFORM="offscreen", DISPLAY=":4242",
                                  WAYLAND_DISPLAY="none")
        time.sleep(2)
        self.assertIsNone(second.poll(), "the start on another display ended")
        self.assertTrue(self.program.running())


class DesktopEntryId(DesktopsTest):
    def setUp(self):
        needs(drv.WAYLAND, "the application id is Wayland's")
        os.environ["WAYLAND_DEBUG"] = "client"
        try:
            super().setUp()
        finally:
            del os.environ["WAYLAND_DEBUG"]

    def test_windows_carry_the_desktop_entry_id(self):
        self.program.page("FrmLeeftijd")
        log = os.path.join(drv.ARGS.logs, "test_windows_carry_the_desktop_entry_id.log")
        with open(log, encoding="utf-8", errors="replace") as f:
            ids = {line.split("set_app_id(", 1)[1].split(")", 1)[0] for line in f if "set_app_id(" in line}
        self.assertEqual(ids, {'"be.preop.Preop"'})


if __name__ == "__main__":
    drv.main()
