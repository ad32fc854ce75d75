"""A model-based random walk through the installed program with real input: clicks and bursts of
clicks at random delays, keys, accessibility actions on any control of any window (hidden pages
included), window-manager requests, side windows opened and closed, message boxes answered or
destroyed by another X client, prints. A small model of the wizard (the page shown, every page's
selections) follows each step; after every step the walk checks that the program is alive, that
exactly the model's page shows and is not minimised, that the page's controls hold the model's
answers, and on the result page that the list, its explanation and the printout agree.

Each seed is a fixed sequence of steps; a failure names the seed and the steps before it.

On Wayland no other client can act on the program's windows or tell where they are: the walk
leaves out the window-manager requests and boxes destroyed from outside, and presses buttons by
their actions and keys rather than by clicks; on weston, which has no input device at all, it
keeps to accessibility actions. Under mutter on X11 it leaves out the window-manager requests,
after which that compositor loses the program's windows for the pointer.

Run by run_e2e.sh inside the private desktop of desktop.sh:
    python3 test_random_walk.py --program PATH/TO/preop --logs DIR
"""

import glob
import os
import re
import random
import subprocess
import sys
import time

import pyatspi

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_driver as drv  # noqa: E402
from test_desktop_input import DOUBLE_CLICK_INTERVAL, WITHIN_INTERVAL_MS, point_at  # noqa: E402
from test_wizard import WizardTest  # noqa: E402

# The seeds walked: PREOP_WALK_SEEDS ("11 23", or "11,23") picks some, so that walks run side by
# side (the runs on other desktops take one).
SEEDS = tuple(int(seed) for seed in re.split(r"[ ,]+", os.environ.get("PREOP_WALK_SEEDS", "11 23").strip()))
# Bounded by steps, never by time: a seed walks the same steps on any machine.
STEPS = 200

NEXT = {
    "FrmLeeftijd": lambda m: "FrmHeelkunde",
    "FrmHeelkunde": lambda m: "FrmAsa",
    "FrmAsa": lambda m: "FrmObees",
    "FrmObees": lambda m: "FrmAnemie" if m.selected("FrmAsa") == {"ASA 1"} else "FrmComorbiditeit",
    "FrmAnemie": lambda m: "FrmOnderzoeken",
    "FrmComorbiditeit": lambda m: "FrmGeneesmiddelen",
    "FrmGeneesmiddelen": lambda m: "FrmAnesthesie",
    "FrmAnesthesie": lambda m: "FrmOnderzoeken",
    "FrmOnderzoeken": lambda m: "FrmLeeftijd",
}
PREVIOUS = {
    "FrmHeelkunde": "FrmLeeftijd",
    "FrmAsa": "FrmHeelkunde",
    "FrmObees": "FrmAsa",
    "FrmAnemie": "FrmObees",
    "FrmComorbiditeit": "FrmObees",
    "FrmGeneesmiddelen": "FrmComorbiditeit",
    "FrmAnesthesie": "FrmGeneesmiddelen",
}
OPTION_PAGES = ("FrmLeeftijd", "FrmHeelkunde", "FrmAsa", "FrmObees", "FrmAnemie", "FrmAnesthesie")
EXCLUDED = {"< 16", "cardiothoracale", "ASA 4"}
# The comorbidity page's sub-options, by the box they refine.
SUB_OPTIONS = {
    "diabetes": ("niet insulinedependent", "insulinedependent"),
    "nierlijden": ("gekend creatinine <= 2", "gekend creatinine > 2", "creatinine niet gekend"),
    "longlijden": ("matige COPD, astma, restrictief longlijden", "ernstig (ASA 3)"),
}
PARENT_OF = {option: box for box, options in SUB_OPTIONS.items() for option in options}
SIDE_WINDOW = {"FrmHeelkunde": "Uitleg", "FrmAsa": "Uitleg", "FrmObees": "BMI berekenen"}


class Model:
    """What the wizard must show: the page, and the selected captions of every page."""

    def __init__(self):
        self.page = "FrmLeeftijd"
        self.answers = {}

    def selected(self, page):
        return self.answers.setdefault(page, set())

    def choose(self, page, caption):
        chosen = self.selected(page)
        if page in OPTION_PAGES:
            chosen.clear()
            chosen.add(caption)
        elif caption in PARENT_OF:
            parent = PARENT_OF[caption]
            chosen.difference_update(SUB_OPTIONS[parent])
            chosen.update({caption, parent})
        elif caption in chosen:
            chosen.discard(caption)
            chosen.difference_update(SUB_OPTIONS.get(caption, ()))
        else:
            chosen.add(caption)

    def next_outcome(self):
        """What Next does on the model's page: ("message"), ("prompt") or ("page", target)."""
        if self.page in OPTION_PAGES:
            chosen = self.selected(self.page)
            if not chosen:
                return ("message", None)
            if chosen & EXCLUDED:
                return ("prompt", None)
        return ("page", NEXT[self.page](self))

    def start(self):
        self.answers = {}
        self.page = "FrmLeeftijd"


class Walk:
    def __init__(self, test, seed):
        self.test = test
        self.program = test.program
        self.rng = random.Random(seed)
        self.seed = seed
        self.model = Model()
        self.log = []
        self.last_mouse_navigation = 0.0
        self.last_page_change = 0.0
        self.prints = 0
        self.page = self.program.page("FrmLeeftijd")

    # --- input ----------------------------------------------------------------------------------

    def wait_out_the_guard(self):
        """A deliberate press on a navigation button, of mouse or keys alike, comes after the
        double-click interval of the last burst of clicks and of the last page change (one within
        it is taken for the rest of that gesture), and on the result page after its reading
        time."""
        on_result = self.model.page == "FrmOnderzoeken"
        since_change = drv.READING_TIME if on_result else DOUBLE_CLICK_INTERVAL
        rest = max(
            self.last_mouse_navigation + 1.5 * DOUBLE_CLICK_INTERVAL,
            self.last_page_change + since_change + 0.1,
        ) - time.monotonic()
        if rest > 0:
            time.sleep(rest)

    def press_navigation(self, button, burst):
        """A navigation button pressed one of four ways; a burst only where the step passes."""
        if drv.WAYLAND:
            how = "action"
        else:
            how = self.rng.choice(("click", "burst", "action") if burst else ("click", "action"))
        control = self.page.button(button)
        if how == "action":
            drv.do_action(control, "Press")
            return how
        self.wait_out_the_guard()
        point_at(control)
        if how == "burst":
            clicks = self.rng.randint(2, 4)
            delay = self.rng.randint(60, WITHIN_INTERVAL_MS)
            drv.assert_delivered_within(
                drv.burst(clicks, delay), int(DOUBLE_CLICK_INTERVAL * 1000)
            )
            how = f"burst of {clicks} at {delay} ms"
        else:
            drv.xdotool("click", 1)
        self.last_mouse_navigation = time.monotonic()
        return how

    def answer_box(self, alert):
        """OK or No as the user presses them, or the box destroyed by another X client, which
        counts as its close button."""
        if self.rng.random() < 0.25 and not drv.WAYLAND:
            drv.xdotool("windowclose", self.program.x_window(alert.acc))
            self.program.window_gone("the destroyed box", alert.acc)
            return "destroyed"
        button = "OK" if "OK" in alert.buttons() else "Nee"
        alert.answer(button)
        return button

    # --- steps ----------------------------------------------------------------------------------

    def step_answer(self):
        page = self.model.page
        if page in OPTION_PAGES:
            controls = self.page.options()
        elif page in ("FrmComorbiditeit", "FrmGeneesmiddelen"):
            controls = self.page.options() + self.page.check_boxes()
        else:
            return self.step_next()
        control = self.rng.choice(controls)
        caption = drv.shown_of(control.name)
        if page in OPTION_PAGES and drv.is_checked(control):
            return f"{caption!r} again"
        drv.do_action(control, "Toggle")
        self.model.choose(page, caption)
        return f"toggle {caption!r}"

    def step_next(self):
        outcome, target = self.model.next_outcome()
        button = "START" if self.model.page == "FrmOnderzoeken" else "Volgende"
        how = self.press_navigation(button, burst=outcome == "page")
        if outcome == "page":
            if self.model.page == "FrmOnderzoeken":
                self.model.start()
            else:
                self.model.page = target
            return f"{button} by {how} to {target}"
        answered = self.answer_box(self.program.alert())
        return f"{button} by {how}: {outcome}, {answered}"

    def step_previous(self):
        if self.model.page not in PREVIOUS:
            return self.step_next()
        how = self.press_navigation("Vorige", burst=True)
        self.model.page = PREVIOUS[self.model.page]
        return f"Vorige by {how}"

    def step_key(self):
        """Space on the control that has the keyboard focus, or Tab to move it."""
        focused = [
            c
            for c in drv.descendants(self.page.acc)
            if drv.state(c, pyatspi.STATE_FOCUSED) and c.getRole() != pyatspi.ROLE_FRAME
        ]
        drv.wait_passed_on(self.page.acc)
        if len(focused) != 1 or self.rng.random() < 0.5:
            drv.xdotool("key", "Tab")
            return "Tab"
        control = focused[0]
        role, name = control.getRole(), control.name
        if role == pyatspi.ROLE_PUSH_BUTTON and name in ("Volgende", "Vorige", "START"):
            outcome, target = self.model.next_outcome() if name != "Vorige" else ("page", None)
            self.wait_out_the_guard()
            drv.xdotool("key", "space")
            if outcome != "page":
                return f"Space on {name}: {outcome}, {self.answer_box(self.program.alert())}"
            if name == "Vorige":
                self.model.page = PREVIOUS[self.model.page]
            elif name == "START":
                self.model.start()
            else:
                self.model.page = target
            return f"Space on {name}"
        if role in (pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_CHECK_BOX):
            if role == pyatspi.ROLE_RADIO_BUTTON and drv.is_checked(control):
                return f"Space on {name!r}, selected already"
            drv.xdotool("key", "space")
            self.model.choose(self.model.page, name)
            return f"Space on {name!r}"
        drv.xdotool("key", "Tab")
        return f"Tab from {name!r}"

    def step_hidden(self):
        """A screen reader's action on any control of a page that is not shown."""
        hidden = []
        for window in drv.children(self.program.app):
            if window is None or drv.is_showing(window) or window.name != drv.QUESTION_TITLE:
                continue
            for control in drv.every_descendant(window):
                if control.getRole() in (
                    pyatspi.ROLE_PUSH_BUTTON,
                    pyatspi.ROLE_RADIO_BUTTON,
                    pyatspi.ROLE_CHECK_BOX,
                ):
                    hidden.append((drv.page_name(window), control))
        if not hidden:
            return "no hidden page yet"
        name, control = self.rng.choice(hidden)
        actions = control.queryAction()
        for i in range(actions.nActions):
            actions.doAction(i)
        return f"action on hidden {name} {control.name!r}"

    def step_window_manager(self):
        window = self.test.x_window(self.page)
        wm = self.program.wm
        what = self.rng.choice(("maximise", "restore", "minimise"))
        if what == "maximise":
            wm.maximise(window)
            drv.wait_for("maximised", lambda: wm.is_maximised(window))
        elif what == "restore":
            wm.unmaximise(window)
            drv.wait_for("restored", lambda: not wm.is_maximised(window))
        else:
            wm.minimise(window)
            drv.wait_for("minimised", lambda: wm.is_minimised(window))
            wm.activate(window)
            drv.wait_for("shown again", lambda: not wm.is_minimised(window))
        return what

    def step_side_window(self):
        page = self.model.page
        if page == "FrmOnderzoeken":
            return self.step_result()
        if page not in SIDE_WINDOW:
            return self.step_answer()
        self.page.press(SIDE_WINDOW[page])
        if page == "FrmObees":
            side = self.program.window(
                "the calculator", lambda w: w.name == drv.heard("BMI calculator")
            )
            drv.wait_for("the calculator active", lambda: drv.state(side, pyatspi.STATE_ACTIVE))
            weight = drv.find(side, pyatspi.ROLE_TEXT, "gewicht in kg")
            drv.set_text(weight, str(self.rng.randint(40, 150)))
            self.program.close(side)
        else:
            side = self.program.window("the pop-up", lambda w: w.name != drv.QUESTION_TITLE)
            drv.wait_keyboard("the pop-up", side)
            drv.xdotool("key", "Escape")
        self.program.window_gone("the side window", side)
        return f"side window of {page}"

    def step_result(self):
        # The explanation is closed by a key, or by another window's activation.
        what = self.rng.choice(("explanation", "print") if drv.INPUT_DISPLAY else ("print",))
        lines = self.page.result_lines()
        if what == "explanation":
            self.test.assertEqual(self.page.explanation_lines(), lines, "explanation and list")
        elif self.prints < 2 and os.environ.get("PREOP_TEST_CUPS") == "1":
            self.prints += 1
            self.test.assertEqual(self.printed_lines(), lines, "printout and list")
        else:
            return "nothing to print with"
        return what

    # --- what the program shows -----------------------------------------------------------------

    def printed_lines(self):
        folder = os.environ["PREOP_CUPS_PDF_DIR"]
        before = set(glob.glob(os.path.join(folder, "**", "*.pdf"), recursive=True))
        # A screen reader's press prints whenever it comes, also right after another print, once
        # the print before has ended: while the program follows a job to its end it takes nothing,
        # and its controls offer no action.
        self.page.press("Afdrukken")
        new = drv.wait_for(
            "the printout",
            lambda: set(glob.glob(os.path.join(folder, "**", "*.pdf"), recursive=True)) - before,
            timeout=30,
        )
        button = self.page.button("Afdrukken")
        actions = button.queryAction()
        drv.wait_for(
            "the print followed to its end",
            lambda: "Press" in [actions.getName(i) for i in range(actions.nActions)],
        )
        pdf = sorted(new)[0]
        text = drv.wait_for(
            "the printout's text",
            lambda: subprocess.run(
                ["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True
            ).stdout,
        )
        return [
            line.strip()
            for line in text.splitlines()
            if line.strip().startswith("- ") or line.strip() == "geen vereiste onderzoeken"
        ]

    # --- the invariants ---------------------------------------------------------------------------

    def check(self):
        test = self.test
        test.assertTrue(self.program.running(), "the program is alive")
        self.page = self.program.page(self.model.page)
        test.assertEqual([n for n, _ in self.program.pages()], [self.model.page])
        if not drv.WAYLAND:
            test.assertFalse(
                self.program.wm.is_minimised(test.x_window(self.page)), "not minimised"
            )
        test.assertEqual(set(self.page.selected()), self.model.selected(self.model.page))

    def run(self, steps):
        kinds = (
            (self.step_answer, 30),
            (self.step_next, 25),
            (self.step_previous, 8),
            (self.step_key, 8),
            (self.step_hidden, 8),
            (self.step_window_manager, 6),
            (self.step_side_window, 8),
        )
        if drv.DESKTOP == "mutter-x11":
            # Mutter nested on an Xvfb loses the program's windows for the pointer after these
            # requests: a page mapped maximised (every page after a maximise) gets the pointer's
            # entry from it and then no motion and no button, and a page restored from minimised
            # is at times drawn at the screen's corner while the X server has it in its place,
            # with the pointer there passed to no window of the program's.
            kinds = tuple((f, w) for f, w in kinds if f != self.step_window_manager)
        if drv.WAYLAND:
            real_input = (self.step_key, self.step_side_window) if drv.INPUT_DISPLAY else ()
            kinds = tuple(
                (f, w)
                for f, w in kinds
                if f != self.step_window_manager
                and (f not in (self.step_key, self.step_side_window) or f in real_input)
            )
        functions = [f for f, _ in kinds]
        weights = [w for _, w in kinds]
        for number in range(steps):
            step = self.rng.choices(functions, weights)[0]
            # On the result page, half the steps read it: its explanation or its printout.
            if self.model.page == "FrmOnderzoeken" and self.rng.random() < 0.5:
                step = self.step_result
            before = self.model.page
            try:
                self.log.append(f"{number}: {step()}")
                self.check()
                # The page on screen by now: the change, if any, has happened.
                if self.model.page != before:
                    self.last_page_change = time.monotonic()
            except Exception as error:
                recent = "\n".join(self.log[-12:])
                shot = os.path.join(drv.ARGS.logs, f"seed-{self.seed}-step-{number}.png")
                windows = self.program.describe(shot)
                raise AssertionError(
                    f"seed {self.seed}, step {number} on {self.model.page}: {error}\n{recent}\n"
                    f"windows now:\n{windows}\nscreen: {shot}"
                ) from error
        print(f"seed {self.seed}: {len(self.log)} steps, {self.prints} prints", file=sys.stderr)


class RandomWalk(WizardTest):
    def x_window(self, page):
        return self.program.x_window(page.acc)

    def test_walk(self):
        for seed in SEEDS:
            with self.subTest(seed=seed):
                if seed != SEEDS[0]:
                    self.program.stop()
                    self.setUp()
                Walk(self, seed).run(STEPS)


if __name__ == "__main__":
    drv.main()
