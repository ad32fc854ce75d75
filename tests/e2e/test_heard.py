"""What a blind clinician hears and what his keys do, by the keyboard alone with Orca running:
every window's arrival heard whole in a real session (no variable forcing the toolkit's
accessibility on, a busy machine, the program started before or after Orca), and no key that
wipes a patient (a key pressed twice or repeating on a navigation button or into a fresh box,
START leaving the last patient's focus, selection or clipboard behind).

Run by run_e2e.sh inside the private desktop of desktop.sh:
    python3 test_heard.py --program PATH/TO/preop --logs DIR
The program's texts come from test_screen_reader.py's table for the language of LANG.
"""

import json
import os
import re
import subprocess
import sys
import time
from html import escape as html_escape

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_driver as drv  # noqa: E402
import pyatspi  # noqa: E402
import screen_reader  # noqa: E402
import test_screen_reader as walk  # noqa: E402

T = walk.T
Q = T["questions"]
O = T["options"]
INTERVAL = screen_reader.DOUBLE_CLICK
# A deliberate Space on START comes once the result's reading time is over, counted from when the
# result is heard (after the page changed).
AFTER_RESULT = max(INTERVAL * 1.25, drv.READING_TIME + 0.1)

MORE = {
    "nl": {
        "none": "geen vereiste onderzoeken",
        "surgery_missing": "Selecteer eerst een heelkunde",
        "position": "{} van {}",
    },
    "fr": {
        "none": "aucun examen requis",
        "surgery_missing": "Sélectionnez d'abord une chirurgie",
        "position": "{} sur {}",
    },
}[walk.LANGUAGE]

# The driver finds the pages by their texts, in the program's language.
if walk.LANGUAGE == "fr":
    drv.use_translation(drv.TRANSLATION_FILES["fr"])

# Busy processes beside the program, on the one processor it runs on: on a loaded machine the
# screen reader hears a window later than the program shows it, and whatever the arrival
# announces must be set by then. One processor of the machine's, not all of them: the machine
# is shared.
LOAD = 3
BUSY_CPU = str(max(os.sched_getaffinity(0)))


def set_status(**values):
    """Sets properties of the accessibility bus's status, as a desktop's settings do."""
    for name, value in values.items():
        subprocess.run(
            [
                "dbus-send",
                "--session",
                "--print-reply",
                "--dest=org.a11y.Bus",
                "/org/a11y/bus",
                "org.freedesktop.DBus.Properties.Set",
                "string:org.a11y.Status",
                f"string:{name}",
                f"variant:boolean:{'true' if value else 'false'}",
            ],
            check=True,
            stdout=subprocess.DEVNULL,
        )


def selection(which):
    """The X selection's text (clipboard or primary), or None when nobody holds one."""
    result = subprocess.run(
        ["xclip", "-o", "-selection", which],
        capture_output=True,
        timeout=5,
    )
    return result.stdout.decode("utf-8", errors="replace") if result.returncode == 0 else None


def clipboard(target):
    """The clipboard in the flavour asked for (TARGETS: the flavours it offers), as a program
    that pastes asks for it; None when nobody holds it or it has no such flavour."""
    result = subprocess.run(
        ["xclip", "-o", "-selection", "clipboard", "-t", target],
        capture_output=True,
        timeout=5,
    )
    return result.stdout.decode("utf-8", errors="replace") if result.returncode == 0 else None


# The rows of what was entered, as the copy has them, for the walk's ASA 1 patient.
ENTERED = {
    "nl": {
        "heading": "Ingegeven:",
        "separator": ": ",
        "labels": [
            "Leeftijd",
            "Heelkunde",
            "ASA-classificatie",
            "Obesitas (BMI > 30)",
            "Anemie of recent bloedverlies",
        ],
    },
    "fr": {
        "heading": "Réponses\u00a0:",
        "separator": "\u00a0: ",
        "labels": [
            "Âge",
            "Chirurgie",
            "Classe ASA",
            "Obésité (IMC > 30)",
            "Antécédent d'anémie ou perte de sang récente",
        ],
    },
}.get(walk.LANGUAGE)


class HeardTest(walk.ScreenReaderTest):
    """Orca and the program in the order and the session a test asks for."""

    program_first = False
    # A real session: the bridge turned on by the bus's ScreenReaderEnabled alone, on a loaded
    # machine.
    real_session = False

    def setUp(self):
        # Class and test: the same test runs in several sessions, each with a log of its own.
        name = "-".join(self.id().split(".")[-2:])
        if self.real_session:
            saved = os.environ.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
            if saved is not None:
                self.addCleanup(os.environ.__setitem__, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", saved)
            set_status(IsEnabled=False, ScreenReaderEnabled=True)
            self.addCleanup(set_status, IsEnabled=True, ScreenReaderEnabled=False)
            for _ in range(LOAD):
                busy = subprocess.Popen(
                    ["taskset", "-c", BUSY_CPU, sys.executable, "-c", "while True: pass"]
                )
                self.addCleanup(busy.wait)
                self.addCleanup(busy.kill)
            self.program_prefix = ("taskset", "-c", BUSY_CPU)
        if self.program_first:
            drv.ProgramTest.setUp(self)
            self.orca = screen_reader.ScreenReader(drv.ARGS.logs, name)
            self.addCleanup(self.orca.stop)
        else:
            self.orca = screen_reader.ScreenReader(drv.ARGS.logs, name)
            self.addCleanup(self.orca.stop)
            drv.ProgramTest.setUp(self)

    def until_orca_follows(self):
        """With the program up before Orca: Tab until Orca announces what the program
        focuses (its first keys may come before it listens), then back to Next."""
        for _ in range(10):
            self.orca.mark()
            drv.xdotool("key", "Tab")
            try:
                self.orca.wait_until("a control", walk.focus_heard, timeout=3.0)
                break
            except screen_reader.ScreenReaderError:
                continue
        else:
            self.fail("Orca announced nothing of the program")
        self.tab_to("button", T["next"])

    def press_twice(self, gap):
        """Space, and Space again gap seconds after the first one's release (the click):
        a key pressed twice, or bouncing, as the desktop delivered it."""
        self.orca.mark()
        gaps = drv.burst(2, int(gap * 1000), key="space")
        drv.assert_delivered_within(gaps, int(INTERVAL * 1000))

    def first_patient_to_result(self):
        """The first patient of the walk's table answered from question 1 on, each Next by Space,
        and the result heard as it appears. Returns that patient."""
        p1 = T["patient1"]
        self.answer_and_next(O["age"], p1["answers"][0], Q["surgery"])
        self.answer_and_next(O["surgery"], p1["answers"][1], Q["asa"])
        self.answer_and_next(O["asa"], p1["answers"][2], Q["obese"])
        self.answer_and_next(O["obese"], p1["answers"][3], Q["anemia"])
        self.choose(O["anemia"], p1["answers"][4])
        self.orca.mark()
        drv.xdotool("key", "space")
        self.expect_result(p1["lines"])
        return p1

    def answer_and_next(self, options, caption, question):
        self.choose(options, caption)
        self.press_next(question)

    def expect_result(self, lines):
        """The result page: its heading and list heard as it appears, before START."""
        heard = "".join(f"\r\n{drv.heard_line(line)}" for line in lines)
        self.orca.wait_for(
            T["window"], T["heading"] + heard, f"{T['start']} push button.", timeout=30.0
        )

    def still_on(self, page, not_heard):
        """After the interval: the page still shows, and Orca said nothing of not_heard."""
        time.sleep(INTERVAL * 2)
        self.assertTrue(self.program.running(), "the program ended")
        self.program.page(page)
        said = self.orca.since()
        self.assertFalse(
            [s for s in said if screen_reader.plain(not_heard) in s], f"Orca said {said!r}"
        )


class Arrivals:
    """Every kind of arrival heard whole: a message, the exclusion prompt with No preselected,
    the result page without a list and with one, and question 1 again after START with Tab on its
    first option."""

    def test_every_arrival_heard(self):
        if self.program_first:
            self.until_orca_follows()
        else:
            self.expect_page(Q["age"], timeout=30.0, since_mark=False)
        self.orca.mark()
        drv.xdotool("key", "space")
        self.expect_box(T["messages"]["age"], "OK", timeout=30.0)
        self.after_box_appeared()
        self.key("space", T["window"], Q["age"], f"{T['next']} push button.", timeout=30.0)

        self.answer_and_next(O["age"], O["age"][1], Q["surgery"])
        self.choose(O["surgery"], O["surgery"][0])
        self.orca.mark()
        drv.xdotool("key", "space")
        prompt = T["exclusion"]
        self.expect_box(prompt["text"], T["no"], prompt["title"], timeout=30.0)
        self.after_box_appeared()
        self.key("space", T["window"], Q["surgery"], f"{T['next']} push button.", timeout=30.0)

        # 16 - 50, minor surgery, ASA 1, not obese, no anemia: no investigation.
        self.answer_and_next(O["surgery"], O["surgery"][1], Q["asa"])
        self.answer_and_next(O["asa"], O["asa"][0], Q["obese"])
        self.answer_and_next(O["obese"], O["obese"][0], Q["anemia"])
        self.choose(O["anemia"], O["anemia"][0])
        self.orca.mark()
        drv.xdotool("key", "space")
        self.expect_result([MORE["none"]])

        time.sleep(AFTER_RESULT)
        self.key("space", T["window"], Q["age"], f"{T['next']} push button.", timeout=30.0)
        heard = self.move()
        self.assertEqual(heard.key(), ("option", O["age"][0]))
        self.tab_to("button", T["next"])
        self.first_patient_to_result()


class OrcaFirst(Arrivals, HeardTest):
    real_session = True


class ProgramFirst(Arrivals, HeardTest):
    real_session = True
    program_first = True


class Keys(HeardTest):
    def to_last_question(self, gaps):
        """An ASA 1 patient (the first of the walk's table) to question 5, every Next pressed
        twice, the gaps taken in turn: the second press is dropped, the page does not move on
        and its message does not come."""
        p1 = T["patient1"]
        pages = [("age", "surgery"), ("surgery", "asa"), ("asa", "obese"), ("obese", "anemia")]
        for at, (page, following) in enumerate(pages):
            self.choose(O[page], p1["answers"][at])
            gap = gaps[at % len(gaps)]
            self.press_twice(gap * INTERVAL)
            # A key pressed while the page changes makes Orca announce the focus alone: Next.
            self.orca.wait_for(f"{T['next']} push button.")
            self.still_on(list(drv.PAGES)[at + 1], "alert")
        self.choose(O["anemia"], p1["answers"][4])

    def test_key_pressed_twice_moves_one_page(self):
        """On the last question Space twice 0.2, 0.4 and 0.6 of the double-click interval apart
        (no closer to it: a loaded machine handles the two keys tens of milliseconds apart from
        when they were pressed): the result stays, START is not pressed and the patient is
        kept."""
        self.expect_page(Q["age"], timeout=30.0, since_mark=False)
        for gap in (0.2, 0.4, 0.6):
            self.to_last_question([gap])
            self.press_twice(gap * INTERVAL)
            self.orca.wait_for(f"{T['start']} push button.", timeout=30.0)
            self.still_on("FrmOnderzoeken", Q["age"])
            # The patient's list, read from the page by Tab.
            stops = [h.key() for h in self.tab_cycle(("button", T["start"]))]
            self.assertIn(("label", walk.list_heard(T["patient1"]["lines"])), stops)
            time.sleep(AFTER_RESULT)
            self.key("space", T["window"], Q["age"], f"{T['next']} push button.", timeout=30.0)
        # Past the interval the second press is a press of its own: question 2's Next, no
        # answer there, its message. The interval runs from the page change, which a loaded
        # machine makes well after the key: the second press comes past it from the moment
        # question 2 is heard.
        self.choose(O["age"], O["age"][1])
        self.orca.mark()
        drv.xdotool("key", "space")
        self.orca.wait_for(Q["surgery"])
        time.sleep(1.25 * INTERVAL)
        self.orca.mark()
        drv.xdotool("key", "space")
        self.orca.wait_for("alert", MORE["surgery_missing"], "OK push button.")

    def test_repeating_key_keeps_the_patient(self):
        """Space repeating at 30 Hz on Next with cardiothoracic surgery chosen: the prompt
        comes, takes none of the repeat, and its preselected No keeps the patient."""
        self.expect_page(Q["age"], timeout=30.0, since_mark=False)
        self.answer_and_next(O["age"], O["age"][2], Q["surgery"])
        self.choose(O["surgery"], O["surgery"][0])
        self.orca.mark()
        drv.xdotool("key", "--delay", str(1000 // 30), *["space"] * 20)
        prompt = T["exclusion"]
        self.orca.wait_for("alert " + prompt["title"], prompt["text"], f"{T['no']} push button.")
        time.sleep(INTERVAL * 2)
        self.assertTrue(self.program.running(), "the program ended under the repeating key")
        self.program.alert()
        self.key("space", T["window"], Q["surgery"], f"{T['next']} push button.")
        heard = self.tab_to("option", O["surgery"][0])
        self.assertEqual(heard.state, "selected")

    def test_start_leaves_nothing_of_the_patient(self):
        """The list selected and copied, then START: question 1 with the focus on Next and Tab
        on its first option, the ASA question the same, and neither the clipboard nor the
        selection holds the last patient's list."""
        self.expect_page(Q["age"], timeout=30.0, since_mark=False)
        p1 = self.first_patient_to_result()

        # A colleague selects the list with the mouse; Ctrl+C copies it.
        page = self.program.page("FrmOnderzoeken")
        heading = screen_reader.plain(T["heading"])
        label = [
            c
            for c in drv.find_all(page.acc, pyatspi.ROLE_LABEL)
            if drv.heard_line(p1["lines"][0]) in (c.name or "")
            and screen_reader.plain(c.name) != heading
        ][0]
        x, y, w, h = drv.extents(label)
        drv.xdotool("mousemove", str(x + 2), str(y + 2), "mousedown", "1")
        drv.xdotool("mousemove", str(x + w - 2), str(y + h - 2), "mouseup", "1")
        drv.xdotool("key", "ctrl+c")
        drv.wait_for("the list on the clipboard", lambda: p1["lines"][0] in (selection("clipboard") or ""))
        self.assertIn(p1["lines"][0], selection("primary") or "")

        self.tab_to("button", T["start"])
        time.sleep(AFTER_RESULT)
        self.key("space", T["window"], Q["age"], f"{T['next']} push button.", timeout=30.0)
        heard = self.move()
        self.assertEqual(heard.key(), ("option", O["age"][0]))
        self.tab_to("button", T["next"])
        self.answer_and_next(O["age"], O["age"][1], Q["surgery"])
        self.answer_and_next(O["surgery"], O["surgery"][1], Q["asa"])
        heard = self.move()
        self.assertEqual(heard.key(), ("button", T["previous"]))
        heard = self.move()
        self.assertEqual(heard.key(), ("option", O["asa"][0]))
        for which in ("clipboard", "primary"):
            held = selection(which)
            self.assertFalse(held and p1["lines"][0] in held, f"the {which} holds {held!r}")


class Copy(HeardTest):
    def test_list_heard_and_copied_for_the_record(self):
        """Tab from START past the printer button to the list: heard whole, without the
        screen's dashes; Ctrl+C on it: "Gekopieerd" heard, and the clipboard holds the record as
        text, HTML and FHIR JSON for any program that asks (xclip). START takes it back; the
        copy button copies again, and the program's end takes that back too."""
        self.expect_page(Q["age"], timeout=30.0, since_mark=False)
        p1 = self.first_patient_to_result()
        self.assertEqual(self.move().key(), ("button", T["print"]))
        self.assertEqual(self.move().key(), ("label", walk.list_heard(p1["lines"])))
        self.key("ctrl+c", T["copied"])

        targets = (clipboard("TARGETS") or "").split()
        for target in ("text/plain", "text/html", "application/fhir+json"):
            self.assertIn(target, targets)
        text = clipboard("text/plain")
        lines = text.splitlines()
        self.assertEqual(lines[0], T["heading"])
        self.assertEqual(lines[1 : 1 + len(p1["lines"])], p1["lines"])
        self.assertIn(ENTERED["heading"], lines)
        # The copy holds the answers as shown, the walk the names a screen reader is given.
        for label, answer in zip(ENTERED["labels"], p1["answers"]):
            self.assertIn(f"{label}{ENTERED['separator']}{drv.shown_of(answer)}", lines)
        html = clipboard("text/html")
        for line in p1["lines"]:
            self.assertIn(f"<li>{html_escape(line[2:])}</li>", html)
        self.assertEqual(html.count("<tr>"), len(p1["answers"]))
        record = json.loads(clipboard("application/fhir+json"))
        self.assertEqual(record["resourceType"], "QuestionnaireResponse")
        self.assertEqual(record["status"], "completed")
        self.assertEqual(
            [item["linkId"] for item in record["item"]],
            ["leeftijd", "heelkunde", "asa", "obees", "anemie", "result"],
        )
        self.assertEqual(
            [a["valueCoding"]["display"] for a in record["item"][-1]["answer"]],
            [line[2:] for line in p1["lines"]],
        )

        # START: the record is gone from the clipboard.
        self.tab_to("button", T["start"])
        time.sleep(AFTER_RESULT)
        self.key("space", T["window"], Q["age"], f"{T['next']} push button.", timeout=30.0)
        self.assertIsNone(clipboard("text/plain"))

        # The next patient, copied by the button, and the program closed: gone too.
        self.tab_to("button", T["next"])
        self.first_patient_to_result()
        self.tab_to("button", T["copy"])
        self.key("space", T["copied"])
        drv.wait_for("the record on the clipboard", lambda: clipboard("application/fhir+json"))
        drv.xdotool("key", "alt+F4")
        self.program.wait_exit(30.0)
        self.assertIsNone(clipboard("text/plain"))


class Fields(HeardTest):
    def box_heard(self, key, name):
        """Moves to a box and returns what Orca said of its text after the box itself."""
        heard = self.move(key)
        self.assertEqual(heard.key(), ("text", name))
        # The text comes right after the box's name and role.
        time.sleep(0.5)
        said = self.orca.since()
        at = max(i for i, text in enumerate(said) if text.startswith(name))
        return [text.rstrip(".") for text in said[at + 1 :] if text not in ("tab", "shift tab")]

    def test_calculator_heard_whole(self):
        """Typed numbers read back whole when the focus comes back to their box, the index
        heard as it is computed, and read whole, once, in its box."""
        c = T["calc"]
        self.expect_page(Q["age"], timeout=30.0, since_mark=False)
        self.answer_and_next(O["age"], O["age"][1], Q["surgery"])
        self.answer_and_next(O["surgery"], O["surgery"][1], Q["asa"])
        self.answer_and_next(O["asa"], O["asa"][0], Q["obese"])
        self.tab_to("button", T["calculator"])
        self.orca.mark()
        drv.xdotool("key", "space")
        self.orca.wait_for(c["title"], f"{c['weight']} text", timeout=30.0)
        drv.xdotool("type", "110")
        self.move()
        drv.xdotool("type", "1,75")
        self.assertEqual(self.box_heard("shift+Tab", c["weight"]), ["110"])
        self.assertEqual(self.box_heard("Tab", c["length"]), ["1,75"])
        self.tab_to("button", c["compute"])
        # Computed: heard at once, the focus staying on the button.
        self.key("space", "35,91")
        self.assertEqual(self.box_heard("Tab", c["bmi"]), ["35,91"])


    def test_sub_option_says_its_box(self):
        """Tab onto each group of sub-options: the box they refine heard before the option."""
        self.expect_page(Q["age"], timeout=30.0, since_mark=False)
        self.answer_and_next(O["age"], O["age"][1], Q["surgery"])
        self.answer_and_next(O["surgery"], O["surgery"][1], Q["asa"])
        self.answer_and_next(O["asa"], O["asa"][1], Q["obese"])
        self.answer_and_next(O["obese"], O["obese"][0], Q["comorbidity"])
        stops = T["comorbidity_stops"]
        for box, option in ((stops[5], stops[6]), (stops[7], stops[8]), (stops[9], stops[10])):
            self.tab_to("option", option)
            said = [text.rstrip(".") for text in self.orca.since()]
            at = said.index(option)
            self.assertEqual(said[at - 1], box, said)


    def test_info_text_read_again(self):
        """The pop-up's text heard as it opens, and again cell by cell with Tab, round to
        its button."""
        self.expect_page(Q["age"], timeout=30.0, since_mark=False)
        self.answer_and_next(O["age"], O["age"][1], Q["surgery"])
        self.tab_to("button", T["info"])
        name, text = T["surgery_info"]
        self.key("space", name, text, f"{T['extended']} push button.")
        stops = self.tab_cycle(("button", T["extended"]))
        self.assertEqual([s.role for s in stops], ["label"] * 6 + ["button"])
        self.assertTrue(any(text in s.name for s in stops), stops)
        self.back_from_side_window(f"{T['info']} push button.")


class Groups(HeardTest):
    def test_option_group_named_once_with_position(self):
        """Tab into the surgery options: the group named by its question as the focus enters
        it; each arrow key then says the option and its place in the group, and not the group
        again."""
        self.expect_page(Q["age"], timeout=30.0, since_mark=False)
        self.answer_and_next(O["age"], O["age"][1], Q["surgery"])
        group = screen_reader.plain(Q["surgery"])
        options = O["surgery"]
        heard = self.move()
        while heard.role != "option":
            heard = self.move()
        # The group as Orca names a group: its name, then its role word.
        said = [text.rstrip(".") for text in self.orca.since()]
        named = [text for text in said if text in (group, f"{group} panel")]
        self.assertEqual(len(named), 1, said)
        at = options.index(heard.name)
        for key, step in (("Down", 1), ("Down", 1), ("Up", -1)):
            heard = self.move(key)
            at += step
            self.assertEqual(heard.key(), ("option", options[at]))
            time.sleep(0.5)
            said = [text.rstrip(".") for text in self.orca.since()]
            self.assertFalse([text for text in said if text.startswith(group)], said)
            self.assertIn(MORE["position"].format(at + 1, len(options)), said)


# What Orca queues of the names and descriptions the program reports, from its debug log.
_REPORT = re.compile(
    rb"Queueing object:property-change:accessible-(name|description) \[([^|\]]*)\| ?([^\]]*)\]"
)


class Reports(HeardTest):
    def reports_since(self, offset):
        """(what, role, name) of every report of a name or description since offset."""
        with open(self.orca.debug_path, "rb") as log:
            log.seek(offset)
            found = _REPORT.findall(log.read())
        return [(w.decode(), r.decode().strip(), n.decode().strip()) for w, r, n in found]

    def test_pages_built_at_their_first_showing_report_no_names(self):
        """Orca works through every report before it speaks the page that arrives: a page
        built at its first showing reports none of the names and descriptions its controls are
        given (two dozen made its arrival three times as late as that of a page shown before).
        What changes on a page once built is reported: the result page's list, as it shows."""
        self.expect_page(Q["age"], timeout=30.0, since_mark=False)
        p1 = T["patient1"]
        pages = [("age", "surgery"), ("surgery", "asa"), ("asa", "obese"), ("obese", "anemia")]
        for at, (page, following) in enumerate(pages):
            self.choose(O[page], p1["answers"][at])
            offset = os.path.getsize(self.orca.debug_path)
            self.press_next(Q[following])
            self.assertEqual(self.reports_since(offset), [], f"question {at + 2}")
        self.choose(O["anemia"], p1["answers"][4])
        offset = os.path.getsize(self.orca.debug_path)
        self.orca.mark()
        drv.xdotool("key", "space")
        self.expect_result(p1["lines"])
        self.assertEqual(
            self.reports_since(offset), [("description", "filler", screen_reader.plain(T["window"]))]
        )


class Tables(HeardTest):
    def open_table(self, info, name, first):
        """From Next, the page's "?" pop-up and its table: the table's name and its first row
        heard as it opens."""
        self.tab_to("button", T["info"])
        self.key("space", *info, f"{T['extended']} push button.")
        self.key("space", name, first)

    def test_tables_read_cell_by_cell(self):
        """Each example table a table to Orca: the arrow keys move from cell to cell, a row is
        heard with its header, a column's header as the focus enters the column, and a cell
        left is read again on the way back."""
        self.expect_page(Q["age"], timeout=30.0, since_mark=False)
        self.answer_and_next(O["age"], O["age"][1], Q["surgery"])
        name = T["surgery_table"][0]
        self.open_table(T["surgery_info"], name, "Release of entrapment of peripheral nerve at wrist")
        self.key("Right", "INTERMEDIATE column header Extracranial extirpation of vagus nerve")
        self.key("Down", "Clearance of external auditory canal", "Electroconvulsive therapy",
                 "Total excision of breast")
        self.key("Left", "MINOR column header Clearance of external auditory canal")
        self.key("Up", "Release of entrapment of peripheral nerve at wrist")
        self.back_from_side_window(f"{T['info']} push button.")

        self.tab_to("button", T["next"])
        self.answer_and_next(O["surgery"], O["surgery"][1], Q["asa"])
        self.open_table(T["asa_info"], T["asa_table"], "ASA definition")
        # From the row header into the row: Orca reads the row whole.
        self.key("Right", "ASA definition", "A patient with mild systemic disease")
        # The cardiovascular cells span the row of its heading and that of current angina.
        self.key("Down", "Cardiovascular (CVD):", "Occasional use of glyceryl trinitrate",
                 "Regular use of GTN spray")
        self.key("Down", "Exercise tolerance", "Not limiting activity", "Limiting activity")
        self.key("Right", "ASA GRADE 3 column header Limiting activity")
        self.key("Left", "ASA GRADE 2 column header Not limiting activity")
        self.key("Up", "Cardiovascular (CVD):", "Occasional use of glyceryl trinitrate")
        self.back_from_side_window(f"{T['info']} push button.")


if __name__ == "__main__":
    drv.main()
