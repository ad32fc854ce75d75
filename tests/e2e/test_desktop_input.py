"""The installed program under real input: double clicks of a real mouse (xdotool on the private X
display), window-manager requests (maximise, minimise), another program taking the focus, and
accessibility actions sent while a message box is open.

Run by run_e2e.sh inside the private desktop of desktop.sh:
    python3 test_desktop_input.py --program PATH/TO/preop --logs DIR
"""

import os
import subprocess
import sys
import time

import pyatspi

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_driver as drv  # noqa: E402
import test_wizard  # noqa: E402

# The double-click interval the program has on the test desktop (desktop.sh), in seconds. Clicks
# meant to fall within it are at most 60 % of it apart, so that a loaded machine's delays do not
# push them past it.
DOUBLE_CLICK_INTERVAL = int(os.environ.get("PREOP_DOUBLE_CLICK_MS", "400")) / 1000
WITHIN_INTERVAL_MS = int(DOUBLE_CLICK_INTERVAL * 1000 * 0.6)




def stable_extents(control):
    """Where a control is once its window has stopped moving: a window manager may still be
    placing or resizing a window that was just shown or set back to normal (mutter does so
    after the window is active)."""
    last = [None]

    def settled():
        now = drv.extents(control)
        same, last[0] = now == last[0], now
        return now if same else None

    return drv.wait_for("the control to stay in place", settled, interval=0.15)


def point_at(control):
    """Moves the pointer to the middle of a control. xdotool's --sync waits for the pointer to
    move, which it never does when it is there already: it goes to a corner first."""
    x, y, width, height = stable_extents(control)
    drv.xdotool("mousemove", 0, 0)
    # Under mutter on X11 this also waits until the compositor has passed the pointer on.
    drv.move_pointer(x + width // 2, y + height // 2)
    if drv.DESKTOP == "sway-x11":
        # sway takes the pointer's jump into a window for its entry only: a click counts there
        # once the pointer has moved inside.
        time.sleep(0.1)
        drv.xdotool("mousemove", "--sync", x + width // 2 + 1, y + height // 2)
        time.sleep(0.1)


class DesktopTest(test_wizard.WizardTest):
    def walk(self, steps):
        """Answers pages through the accessibility bus: (page, option or None, next page)."""
        page = self.program.page(steps[0][0])
        for name, option, target in steps:
            self.assertEqual(page.name, name)
            if option:
                page.choose(option)
            page = page.go("Volgende", target)
        return page

    def x_window(self, page):
        return self.program.x_window(page.acc)

    def settle(self):
        """Long enough for anything a late click or event would still do."""
        time.sleep(DOUBLE_CLICK_INTERVAL + 0.4)


ASA1_TO_LAST = [
    ("FrmLeeftijd", "51 - 60", "FrmHeelkunde"),
    ("FrmHeelkunde", "majeure", "FrmAsa"),
    ("FrmAsa", "ASA 1", "FrmObees"),
    ("FrmObees", "nee", "FrmAnemie"),
]
ASA1_LAST = ("FrmAnemie", "nee", ("- neem EKG", "- neem Cofo"))

ASA2_TO_LAST = [
    ("FrmLeeftijd", "51 - 60", "FrmHeelkunde"),
    ("FrmHeelkunde", "majeure", "FrmAsa"),
    ("FrmAsa", "ASA 2", "FrmObees"),
    ("FrmObees", "nee", "FrmComorbiditeit"),
    ("FrmComorbiditeit", None, "FrmGeneesmiddelen"),
    ("FrmGeneesmiddelen", None, "FrmAnesthesie"),
]
ASA2_LAST = ("FrmAnesthesie", "algemene", ("- neem EKG", "- neem Cofo"))


class DoubleClickOnLastNext(DesktopTest):
    """A double click on the last Next shows the list; its second click does not press START,
    which sits where Next sat."""

    def double_click_last_next(self, to_last, last, delay_ms):
        last_page = self.walk(to_last)
        name, option, lines = last
        self.assertEqual(last_page.name, name)
        last_page.choose(option)
        point_at(last_page.button("Volgende"))
        drv.assert_delivered_within(drv.burst(2, delay_ms), int(DOUBLE_CLICK_INTERVAL * 1000))
        result = self.program.page("FrmOnderzoeken")
        shown = time.monotonic()
        self.settle()
        # Still the result page, with the list, and START under the pointer was not pressed.
        self.assertEqual([n for n, _ in self.program.pages()], ["FrmOnderzoeken"])
        self.expect_result(result, lines)
        # A deliberate click once the result's reading time is over works as before.
        point_at(result.button("START"))
        time.sleep(max(0.0, shown + drv.READING_TIME + 0.1 - time.monotonic()))
        drv.xdotool("click", 1)
        first = self.program.page("FrmLeeftijd")
        self.assertEqual(first.selected(), [])

    def test_asa1(self):
        for delay in (60, 150, WITHIN_INTERVAL_MS):
            with self.subTest(delay=delay):
                self.double_click_last_next(ASA1_TO_LAST, ASA1_LAST, delay)

    def test_asa2(self):
        for delay in (60, 150, WITHIN_INTERVAL_MS):
            with self.subTest(delay=delay):
                self.double_click_last_next(ASA2_TO_LAST, ASA2_LAST, delay)

    def test_double_click_on_next_of_a_question(self):
        """The second click would press the next page's Next and show its missing-answer
        message."""
        page = self.program.page("FrmLeeftijd")
        page.choose("51 - 60")
        point_at(page.button("Volgende"))
        drv.assert_delivered_within(drv.burst(2, 150), int(DOUBLE_CLICK_INTERVAL * 1000))
        self.program.page("FrmHeelkunde")
        self.settle()
        self.assertFalse(self.alerts())
        self.assertEqual([n for n, _ in self.program.pages()], ["FrmHeelkunde"])


class NothingMovesBehindABox(DesktopTest):
    def press_behind_the_box(self, control):
        """What a screen reader does: a control offers no action while a box is open, and the
        first action it offers otherwise (Press, Toggle) is tried anyway."""
        action = control.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        self.assertNotIn("Press", names)
        self.assertNotIn("Toggle", names)
        if action.nActions:
            action.doAction(0)

    def test_accessibility_actions_behind_a_message(self):
        page = self.program.page("FrmLeeftijd")
        page.next()
        alert = self.program.alert()
        for _ in range(3):
            self.press_behind_the_box(page.button("Volgende"))
        self.press_behind_the_box(page.option("51 - 60"))
        self.settle()
        self.assertEqual(len(self.alerts()), 1)
        self.assertEqual(page.selected(), [])
        alert.answer("OK")
        self.program.page("FrmLeeftijd")

        # On question 2: choosing and Next behind the box change nothing.
        page = self.walk([("FrmLeeftijd", "51 - 60", "FrmHeelkunde")])
        page.next()
        alert = self.program.alert()
        self.press_behind_the_box(page.option("majeure"))
        self.press_behind_the_box(page.button("Volgende"))
        self.press_behind_the_box(page.button("Vorige"))
        self.settle()
        self.assertEqual(len(self.alerts()), 1)
        self.assertEqual([n for n, _ in self.program.pages()], ["FrmHeelkunde"])
        self.assertEqual(page.selected(), [])
        alert.answer("OK")
        # Afterwards the page answers again.
        page = self.program.page("FrmHeelkunde")
        page.choose("majeure")
        page.go("Volgende", "FrmAsa")


class WindowStates(DesktopTest):
    def test_a_minimised_page_comes_back_normal(self):
        page = self.program.page("FrmLeeftijd")
        page.choose("51 - 60")
        window = self.x_window(page)
        self.program.wm.minimise(window)
        drv.wait_for("question 1 minimised", lambda: self.program.wm.is_minimised(window))
        page.next()
        second = self.program.page("FrmHeelkunde")
        second.go("Vorige", "FrmLeeftijd")
        drv.wait_for("question 1 not minimised", lambda: not self.program.wm.is_minimised(window))
        self.assertEqual([n for n, _ in self.program.pages()], ["FrmLeeftijd"])

    def test_returning_from_another_program_keeps_a_hand_maximised_page(self):
        page = self.program.page("FrmLeeftijd")
        window = self.x_window(page)
        other = subprocess.Popen(
            ["xmessage", "-geometry", "+0+0", "ander programma"],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self.addCleanup(other.kill)
        other_window = drv.xdotool("search", "--sync", "--class", "xmessage").split()[0]
        drv.xdotool("windowactivate", "--sync", window)
        self.program.page("FrmLeeftijd")

        self.program.wm.maximise(window)
        drv.wait_for("question 1 maximised", lambda: self.program.wm.is_maximised(window))
        for _ in range(2):
            drv.xdotool("windowactivate", "--sync", other_window)
            drv.wait_for(
                "question 1 inactive", lambda: not drv.state(page.acc, pyatspi.STATE_ACTIVE)
            )
            drv.xdotool("windowactivate", "--sync", window)
            self.program.page("FrmLeeftijd")
            self.settle()
            self.assertTrue(self.program.wm.is_maximised(window))

        # Navigation still carries the state it finds: maximised on to question 2.
        page.choose("51 - 60")
        second = page.go("Volgende", "FrmHeelkunde")
        second_window = self.x_window(second)
        drv.wait_for("question 2 maximised", lambda: self.program.wm.is_maximised(second_window))

        # The result page still composes its list when the program comes back to it.
        result = self.walk(
            [
                ("FrmHeelkunde", "majeure", "FrmAsa"),
                ("FrmAsa", "ASA 1", "FrmObees"),
                ("FrmObees", "nee", "FrmAnemie"),
                ("FrmAnemie", "nee", "FrmOnderzoeken"),
            ]
        )
        result_window = self.x_window(result)
        drv.xdotool("windowactivate", "--sync", other_window)
        drv.wait_for("the result inactive", lambda: not drv.state(result.acc, pyatspi.STATE_ACTIVE))
        drv.xdotool("windowactivate", "--sync", result_window)
        result = self.program.page("FrmOnderzoeken")
        self.expect_result(result, ("- neem EKG", "- neem Cofo"))
        self.assertTrue(self.program.wm.is_maximised(result_window))


if __name__ == "__main__":
    drv.main()
