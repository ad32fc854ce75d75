"""The window rules of the installed program under every kind of real input: bursts of real mouse
clicks, a program too slow to keep up (SIGSTOP/SIGCONT), a screen reader's actions on windows
that are not on screen, message boxes that another X client destroys or the window manager
minimises, side windows and the hand-set window state, and characters made of several code
points in the calculator's boxes.

Run by run_e2e.sh inside the private desktop of desktop.sh:
    python3 test_window_policy.py --program PATH/TO/preop --logs DIR
"""

import os
import signal
import sys
import time
import unittest

import pyatspi

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_driver as drv  # noqa: E402
from test_desktop_input import (  # noqa: E402
    ASA1_LAST,
    ASA1_TO_LAST,
    ASA2_LAST,
    ASA2_TO_LAST,
    DOUBLE_CLICK_INTERVAL,
    WITHIN_INTERVAL_MS,
    DesktopTest,
    point_at,
)


def centre(control):
    x, y, width, height = drv.extents(control)
    return x + width // 2, y + height // 2


def hidden_control(page, role, name):
    said = drv.heard(name)
    found = [c for c in drv.every_descendant(page.acc) if c.getRole() == role and c.name == said]
    if len(found) != 1:
        raise drv.DriverError(f"expected one {name!r} on the hidden {page.name}, found {len(found)}")
    return found[0]


def try_action(acc, name):
    """What a screen reader does: the action by name if the control offers it; returns whether it
    did."""
    actions = acc.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if name not in names:
        return False
    actions.doAction(names.index(name))
    return True


class PolicyTest(DesktopTest):
    def to_result(self):
        last = self.walk(ASA1_TO_LAST)
        last.choose(ASA1_LAST[1])
        return last.go("Volgende", "FrmOnderzoeken")

    def shown_pages(self):
        return [n for n, _ in self.program.pages()]

    def assert_page_answers(self, name):
        """The page is the one shown and takes a choice: nothing keeps it dead."""
        page = self.program.page(name)
        self.assertEqual(self.shown_pages(), [name])
        return page


class ClickBursts(PolicyTest):
    """A burst of real clicks on Next moves one page, however long the burst lasts."""

    def setUp(self):
        if not drv.INPUT_DISPLAY:
            raise unittest.SkipTest(f"{drv.DESKTOP} takes no clicks")
        super().setUp()

    def burst(self, button, clicks, delay_ms, within=True):
        """Clicks on button delay_ms apart; within: the test's premise is that the desktop
        delivered them all within the interval."""
        point_at(button)
        gaps = drv.burst(clicks, delay_ms)
        if within:
            drv.assert_delivered_within(gaps, int(DOUBLE_CLICK_INTERVAL * 1000))

    def test_bursts_on_the_last_next(self):
        interval_ms = int(DOUBLE_CLICK_INTERVAL * 1000)
        # Each gap within the interval; the longer bursts last more than twice the interval.
        bursts = (
            (3, interval_ms * 3 // 10),
            (3, WITHIN_INTERVAL_MS),
            (5, WITHIN_INTERVAL_MS),
            (4, interval_ms * 3 // 8),
        )
        for clicks, delay in bursts:
            with self.subTest(clicks=clicks, delay=delay):
                last = self.walk(ASA1_TO_LAST)
                last.choose(ASA1_LAST[1])
                self.burst(last.button("Volgende"), clicks, delay)
                result = self.program.page("FrmOnderzoeken")
                self.settle()
                self.assertEqual(self.shown_pages(), ["FrmOnderzoeken"])
                self.expect_result(result, ASA1_LAST[2])
                time.sleep(0.5)
                result.go("START", "FrmLeeftijd")
        # Two clicks further apart than the interval, but within the result's reading time: the
        # list stays; START, where Next was, takes a click once that time is over (on Wayland
        # the compositor places the result page).
        if drv.WAYLAND:
            return
        with self.subTest(clicks=2, delay=interval_ms * 3 // 2):
            last = self.walk(ASA1_TO_LAST)
            last.choose(ASA1_LAST[1])
            self.burst(last.button("Volgende"), 2, interval_ms * 3 // 2, within=False)
            result = self.program.page("FrmOnderzoeken")
            shown = time.monotonic()
            self.settle()
            self.assertEqual(self.shown_pages(), ["FrmOnderzoeken"])
            self.expect_result(result, ASA1_LAST[2])
            time.sleep(max(0.0, shown + drv.READING_TIME + 0.1 - time.monotonic()))
            drv.xdotool("click", 1)
            first = self.program.page("FrmLeeftijd")
            self.assertEqual(first.selected(), [])

    def test_burst_on_next_of_question_4(self):
        page = self.to_obesity_page("ASA 2")
        page.choose("nee")
        self.burst(page.button("Volgende"), 3, WITHIN_INTERVAL_MS)
        self.program.page("FrmComorbiditeit")
        self.settle()
        self.assertEqual(self.shown_pages(), ["FrmComorbiditeit"])


class MixedBursts(PolicyTest):
    """Keys and clicks are one burst: with the pointer resting on Next and the keyboard's focus
    on it, a Space and a click that land together move one page, whichever comes first, and the
    result takes no press on START within its reading time."""

    # (the last question reached, the presses on its Next, ms apart, the page then shown). A
    # press is a keysym or None for a click.
    # Each row from question 1; the last one ends the walk on question 5.
    ROWS = (
        ("last", ["space", None], 200, "FrmOnderzoeken"),
        ("last", [None, None, None, "space"], 200, "FrmOnderzoeken"),
        # Past the interval: only the reading time keeps START from them.
        ("last", ["space", "space"], 500, "FrmOnderzoeken"),
        ("last", ["space", None], 450, "FrmOnderzoeken"),
        ("obesity", ["space", None], 100, "FrmComorbiditeit"),
    )

    def setUp(self):
        if not drv.INPUT_DISPLAY:
            raise unittest.SkipTest(f"{drv.DESKTOP} takes no real input")
        super().setUp()

    def to_question(self, which):
        if which == "obesity":
            page = self.to_obesity_page("ASA 2")
            page.choose("nee")
            return page
        page = self.walk(ASA2_TO_LAST)
        page.choose(ASA2_LAST[1])
        return page

    def test_space_and_click_are_one_burst(self):
        interval_ms = int(DOUBLE_CLICK_INTERVAL * 1000)
        for which, presses, gap, expected in self.ROWS:
            with self.subTest(question=which, presses=presses, gap=gap):
                page = self.to_question(which)
                next_button = page.button("Volgende")
                drv.wait_active(page.name, page.acc)
                next_button.queryComponent().grabFocus()
                drv.wait_for("Next focused", lambda: drv.state(next_button, pyatspi.STATE_FOCUSED))
                point_at(next_button)
                # The walk's own last step is no part of the burst.
                time.sleep(DOUBLE_CLICK_INTERVAL + 0.1)
                gaps = drv.burst(presses, gap)
                drv.assert_delivered_within(
                    gaps, interval_ms if gap < interval_ms else int(drv.READING_TIME * 1000)
                )
                shown = self.program.page(expected)
                at = time.monotonic()
                self.settle()
                self.assertEqual(self.shown_pages(), [expected])
                if expected != "FrmOnderzoeken":
                    # Nothing ticked: the click did not go on to the page after it.
                    self.assertEqual(shown.selected(), [])
                    continue
                self.expect_result(shown, ASA2_LAST[2])
                # Once the reading time is over, a click on START is one: the next patient.
                point_at(shown.button("START"))
                time.sleep(max(0.0, at + drv.READING_TIME + 0.1 - time.monotonic()))
                drv.xdotool("click", 1)
                first = self.program.page("FrmLeeftijd")
                self.assertEqual(first.selected(), [])


class SlowProgram(PolicyTest):
    def setUp(self):
        # Under mutter the click on Next given to the stopped program is lost (the page stays),
        # on X11 and on Wayland alike: not a case of the window rules, and left for now.
        if drv.DESKTOP != "openbox":
            raise unittest.SkipTest(f"a click to a stopped program is lost under {drv.DESKTOP}")
        super().setUp()

    def test_click_aimed_at_the_page_being_left(self):
        """Next, then a click where an option of question 1 sits, while the program cannot keep
        up: the second click was aimed at question 1, which Next is hiding."""
        page = self.program.page("FrmLeeftijd")
        page.choose("51 - 60")
        next_at = centre(page.button("Volgende"))
        older_at = centre(page.option("> 70"))
        pid = self.program.process.pid
        os.kill(pid, signal.SIGSTOP)
        try:
            drv.xdotool("mousemove", "--sync", *next_at)
            drv.xdotool("click", 1)
            drv.xdotool("mousemove", "--sync", *older_at)
            drv.xdotool("click", 1)
            time.sleep(0.3)
        finally:
            os.kill(pid, signal.SIGCONT)
        second = self.program.page("FrmHeelkunde")
        self.settle()
        self.assertEqual(self.shown_pages(), ["FrmHeelkunde"])
        self.assertEqual(second.selected(), [])
        first = second.go("Vorige", "FrmLeeftijd")
        self.assertEqual(first.selected(), ["51 - 60"])


class HiddenPages(PolicyTest):
    """A screen reader reaches the controls of pages that are not on screen; they answer no
    action."""

    def test_toggle_on_a_hidden_page(self):
        result = self.to_result()
        lines = result.result_lines()
        first = self.program.hidden_page("FrmLeeftijd")
        older = hidden_control(first, pyatspi.ROLE_RADIO_BUTTON, "> 70")
        try_action(older, "Toggle")
        self.settle()
        self.assertFalse(drv.is_checked(older))
        result = self.assert_page_answers("FrmOnderzoeken")
        self.assertEqual(result.result_lines(), lines)
        self.assertEqual(result.explanation_lines(), lines)

    def test_press_on_a_hidden_page(self):
        self.to_result()
        for name in ("FrmAnemie", "FrmObees"):
            hidden = self.program.hidden_page(name)
            for button in ("Vorige", "Volgende"):
                try_action(hidden_control(hidden, pyatspi.ROLE_PUSH_BUTTON, button), "Press")
        self.settle()
        self.assertEqual(self.shown_pages(), ["FrmOnderzoeken"])
        self.assertFalse(self.alerts())


class MessageBoxes(PolicyTest):
    def test_box_destroyed_by_another_client(self):
        """Counts as its close button: OK for a message, No for an exclusion prompt."""
        page = self.program.page("FrmLeeftijd")
        page.next()
        alert = self.program.alert()
        drv.xdotool("windowclose", self.program.x_window(alert.acc))
        self.program.window_gone("the destroyed box", alert.acc)
        page = self.assert_page_answers("FrmLeeftijd")
        page.choose("< 16")
        page.next()
        alert = self.program.alert()
        drv.xdotool("windowclose", self.program.x_window(alert.acc))
        self.program.window_gone("the destroyed prompt", alert.acc)
        self.settle()
        self.assertTrue(self.program.running())
        page = self.assert_page_answers("FrmLeeftijd")
        self.answer(page, "51 - 60", "FrmHeelkunde")

    def test_box_cannot_stay_minimised(self):
        page = self.program.page("FrmLeeftijd")
        page.next()
        alert = self.program.alert()
        window = self.program.x_window(alert.acc)
        self.program.wm.minimise(window)
        self.settle()
        self.assertFalse(self.program.wm.is_minimised(window))
        drv.wait_for("the box on screen", lambda: drv.is_showing(alert.acc))
        alert.answer("OK")
        page = self.assert_page_answers("FrmLeeftijd")
        self.answer(page, "51 - 60", "FrmHeelkunde")

    def test_text_behind_a_box(self):
        calc = self.open_calculator(self.to_obesity_page())
        weight = calc.control(pyatspi.ROLE_TEXT, "gewicht in kg")
        calc.press("Bereken BMI")
        alert = self.program.alert()
        weight.queryEditableText().setTextContents("80")
        self.settle()
        self.assertEqual(drv.text_of(weight), "")
        alert.answer("OK")
        drv.set_text(weight, "80")

    def test_calculator_destroyed_under_its_box(self):
        page = self.to_obesity_page()
        calc = self.open_calculator(page)
        calc.press("Bereken BMI")
        alert = self.program.alert()
        drv.xdotool("windowclose", self.program.x_window(calc.acc))
        self.program.window_gone("the destroyed calculator", calc.acc)
        self.program.window_gone("its box", alert.acc)
        self.settle()
        self.assertTrue(self.program.running())
        page = self.assert_page_answers("FrmObees")
        calc = self.open_calculator(page)
        self.assertEqual(drv.text_of(calc.control(pyatspi.ROLE_TEXT, "gewicht in kg")), "")
        page.choose("nee")


class SideWindowsKeepTheState(PolicyTest):
    """Closing a side window is no navigation: the page stays as the user set it."""

    def expect_state(self, page, maximised):
        window = self.x_window(page)
        self.settle()
        self.assertEqual(self.program.wm.is_maximised(window), maximised)

    def set_state(self, page, maximised):
        # A window manager takes the request for a window it manages: on a loaded machine a page
        # just shown is managed, and made active, a while after it showed.
        drv.wait_active(page.name, page.acc)
        window = self.x_window(page)
        if maximised:
            self.program.wm.maximise(window)
        else:
            self.program.wm.unmaximise(window)
        drv.wait_for("the state set", lambda: self.program.wm.is_maximised(window) == maximised)

    def pop_up_and_escape(self, page, member):
        """Opens the page's pop-up with its Uitleg button, waits until the pop-up (the window with
        a cell named member) is active, closes it with Escape and returns the page found anew."""
        name = page.name
        page.press("Uitleg")
        popup = self.program.window(
            "the pop-up", lambda w: drv.heard(member) in [c.name for c in drv.children(w)]
        )
        drv.wait_keyboard("the pop-up", popup)
        drv.xdotool("key", "Escape")
        self.program.window_gone("the pop-up", popup)
        return self.program.page(name)

    def test_pop_up_calculator_and_explanation(self):
        if drv.DESKTOP == "sway-x11":
            self.skipTest("sway has no maximised windows")
        page = self.walk([("FrmLeeftijd", "51 - 60", "FrmHeelkunde")])
        self.set_state(page, True)
        page = self.pop_up_and_escape(page, "mineur")
        self.expect_state(page, True)

        # Carried maximised to question 3, restored by hand there: a pop-up leaves it restored.
        page.choose("majeure")
        page = page.go("Volgende", "FrmAsa")
        drv.wait_for("question 3 maximised", lambda: self.program.wm.is_maximised(self.x_window(page)))
        self.set_state(page, False)
        page = self.pop_up_and_escape(page, "ASA 1")
        self.expect_state(page, False)

        page.choose("ASA 1")
        page = page.go("Volgende", "FrmObees")
        self.set_state(page, True)
        calc = self.open_calculator(page)
        calc.close()
        self.program.window_gone("the calculator", calc.acc)
        page = self.program.page("FrmObees")
        self.expect_state(page, True)

        page.choose("nee")
        page = page.go("Volgende", "FrmAnemie")
        self.set_state(page, False)
        page.choose("nee")
        result = page.go("Volgende", "FrmOnderzoeken")
        self.set_state(result, True)
        result.explanation_lines()
        result = self.program.page("FrmOnderzoeken")
        self.expect_state(result, True)


class NextPatient(PolicyTest):
    def test_start_clears_the_calculator(self):
        page = self.to_obesity_page()
        calc = self.open_calculator(page)
        drv.set_text(calc.control(pyatspi.ROLE_TEXT, "gewicht in kg"), "120")
        drv.set_text(calc.control(pyatspi.ROLE_TEXT, "lengte in m"), "1,70")
        calc.press("Bereken BMI")
        bmi = calc.control(pyatspi.ROLE_TEXT, "BMI")
        drv.wait_for("BMI 41,52", lambda: drv.text_of(bmi) == "41,52")
        self.program.activate(page.acc)
        page = self.program.page("FrmObees")
        page.choose("ja")
        page = page.go("Volgende", "FrmAnemie")
        page.choose("nee")
        result = page.go("Volgende", "FrmOnderzoeken")
        result.go("START", "FrmLeeftijd")

        page = self.to_obesity_page()
        calc = self.open_calculator(page)
        for name in ("gewicht in kg", "lengte in m", "BMI"):
            self.assertEqual(drv.text_of(calc.control(pyatspi.ROLE_TEXT, name)), "", name)


class WholeCharacters(PolicyTest):
    """The boxes hold ten characters as a reader counts them."""

    CLUSTERS = {
        "accent": "e\u0301",
        "flag": "\U0001F1E7\U0001F1EA",
        "family": "\U0001F468\u200D\U0001F469\u200D\U0001F467",
        "skin tone": "\U0001F44D\U0001F3FD",
        "keycap": "1\uFE0F\u20E3",
    }

    def test_limit_counts_whole_characters(self):
        calc = self.open_calculator(self.to_obesity_page())
        weight = calc.control(pyatspi.ROLE_TEXT, "gewicht in kg")
        for what, cluster in self.CLUSTERS.items():
            with self.subTest(what):
                # The tenth character is kept whole ...
                weight.queryEditableText().setTextContents("123456789" + cluster)
                drv.wait_for(
                    f"the {what} kept whole", lambda: drv.text_of(weight) == "123456789" + cluster
                )
                # ... an eleventh is dropped whole.
                weight.queryEditableText().setTextContents("1234567890" + cluster)
                drv.wait_for(f"the {what} dropped", lambda: drv.text_of(weight) == "1234567890")


if __name__ == "__main__":
    drv.main()
