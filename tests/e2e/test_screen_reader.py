"""Two patients taken through the installed program as a blind clinician does: by the keyboard
alone (real X key presses), with Orca running, each key chosen from what Orca has just said.
Every question, option and its state, message, prompt, result line, reason and the BMI must be
heard; a Tab stop that says nothing fails the test.

Run by run_e2e.sh inside the private desktop of desktop.sh:
    python3 test_screen_reader.py --program PATH/TO/preop --logs DIR
Orca's speech goes to DIR/<test>-speech.log. The program's texts come from the table TEXTS for
the language of LANG; Orca's own words (roles, states) are English whatever the language.
"""

import os
import re
import sys
import time

import pyatspi

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_driver as drv  # noqa: E402
import screen_reader  # noqa: E402

# What the program shows, by language. A language is added by adding its table.
TEXTS = {
    "nl": {
        "window": "preoperatief onderzoek",
        "next": "Volgende",
        "previous": "Vorige",
        "info": "Uitleg",
        "calculator": "BMI berekenen",
        "start": "START",
        "print": "Afdrukken",
        "copy": "Kopiëren",
        "copied": "Gekopieerd",
        "printed": "Afgedrukt op",
        "explain": "Toelichting",
        "ok": "OK",
        "yes": "Ja",
        "no": "Nee",
        "heading": "Vereiste onderzoeken:",
        "entered": "Ingegeven:",
        "questions": {
            "age": "Leeftijd?",
            "surgery": "Welke heelkunde?",
            "asa": "Welke ASA-classificatie?",
            "obese": "Is de patiënt obees? (BMI > 30)",
            "anemia": "Is er een voorgeschiedenis van anemie of is er recent bloedverlies?",
            "comorbidity": "Welke comorbiditeit heeft de patiënt?",
            "drugs": "Welke geneesmiddelen neemt de patiënt?",
            "anesthesia": "Welke anesthesie?",
        },
        "options": {
            "age": ["< 16", "16 - 50", "51 - 60", "61 - 70", "> 70"],
            "surgery": [
                "cardiothoracale",
                "mineure",
                "intermediaire",
                "majeure",
                "urogenitale, heupprothese",
            ],
            "asa": ["ASA 1", "ASA 2", "ASA 3", "ASA 4"],
            "obese": ["nee", "ja"],
            "anemia": ["nee", "ja"],
            "anesthesia": ["algemene", "locoregionale", "onbekend"],
        },
        # The Tab stops after Next and Previous: each box, and after a box with sub-options
        # the option a Tab lands on (the first while none is chosen).
        "comorbidity_stops": [
            "ernstige hypertensie",
            "ischemisch hartlijden",
            "revascularisatie",
            "cordecompensatie",
            "voorgeschiedenis TIA/CVA",
            "diabetes",
            "niet insulinedependent",
            "nierlijden",
            "gekend creatinine <= 2",
            "longlijden",
            "matige COPD, astma, restrictief longlijden",
            "voorgeschiedenis van anemie of recent bloedverlies",
            "leverziekte of ethylabusus",
        ],
        "insulin": ["niet insulinedependent", "insulinedependent"],
        "drug_boxes": [
            "diuretica",
            "laxativa",
            "anticoagulantia",
            "digitalis",
            "corticoiden",
            "anti-aritmica",
            "tricyclische antidepressiva",
            "neuroleptica",
            "voorgeschiedenis van anthracyclines (adriamycine, bleomycine)",
            "B-blokkers",
        ],
        "messages": {
            "age": "Selecteer eerst een leeftijd",
            "anesthesia": "Selecteer eerst een anesthesie",
            "weight": "Geen gewicht ingegeven",
        },
        "exclusion": {
            "title": "cardiothoracale heelkunde",
            "text": "Dit programma is niet van toepassing voor deze heelkunde.\r\n"
            "Wilt u het programma afsluiten?",
        },
        "surgery_info": ("Uitleg heelkunde", "vb liesbreuk, varicectomie, polypectomie"),
        "surgery_table": ("Voorbeelden heelkunde", "Release of entrapment of peripheral nerve at wrist"),
        "asa_table": "Voorbeelden ASA-classificatie",
        "asa_info": ("Uitleg ASA-classificatie", "mineure aandoening"),
        "extended": "uitgebreide lijst met voorbeelden",
        "calc": {
            "title": "BMI calculator",
            "weight": "gewicht in kg",
            "length": "lengte in m",
            "compute": "Bereken BMI",
            "bmi": "BMI",
            "typed": ("80", "1,8"),
            "value": "24,69",
        },
        "patient1": {
            "answers": ["61 - 70", "urogenitale, heupprothese", "ASA 1", "ja", "ja"],
            "lines": [
                "- neem nierfunctie, K+ en EKG",
                "- neem glycemie",
                "- neem Cofo",
                "- neem urinesediment",
            ],
        },
        "patient2": {
            "answers": ["51 - 60", "majeure", "ASA 2", "nee", "algemene"],
            "ticked": ["ernstige hypertensie", "insulinedependent"],
            "drugs": ["anticoagulantia", "B-blokkers"],
            "lines": [
                "- neem EKG",
                "- neem nierfunctie en K+",
                "- neem glycemie",
                "- neem RxTx",
                "- B-blokkers, zo geen CI",
                "- neem Cofo",
                "- neem eventueel hemostase (individuele indicatiestelling)",
            ],
        },
    },
}


def _in_french(dutch):
    """The French table: every text of the Dutch one as the translation file gives it. A text of
    several lines is translated a line at a time; a text the file holds only within a longer one,
    or that Qt's own translations give (the standard buttons), comes from FRENCH_ELSEWHERE."""
    texts = drv.read_translation(drv.TRANSLATION_FILES["fr"])

    def translated(value):
        if isinstance(value, dict):
            return {key: translated(v) for key, v in value.items()}
        if isinstance(value, (list, tuple)):
            return type(value)(translated(v) for v in value)
        if value in FRENCH_ELSEWHERE:
            return FRENCH_ELSEWHERE[value]
        return "\r\n".join(texts.get(line) or line for line in value.split("\r\n"))

    return translated(dutch)


FRENCH_ELSEWHERE = {
    "Ja": "Oui",
    "Nee": "Non",
    # The start of "Afgedrukt op %1" and parts of the pop-ups' cells.
    "Afgedrukt op": "Imprimé sur",
    "vb liesbreuk, varicectomie, polypectomie": "p. ex. hernie inguinale, cure de varices",
    "mineure aandoening": "affection systémique légère",
}
TEXTS["fr"] = _in_french(TEXTS["nl"])

LANGUAGE = os.environ.get("LANG", "nl")[:2]
# The driver finds the pages and controls by their texts, in the program's language.
if LANGUAGE == "fr":
    drv.use_translation(drv.TRANSLATION_FILES["fr"])


def _heard(value):
    """The table as Orca is given it: each text in its spoken form (drv.heard)."""
    if isinstance(value, dict):
        return {key: _heard(v) for key, v in value.items()}
    if isinstance(value, (list, tuple)):
        return type(value)(_heard(v) for v in value)
    return drv.heard(value)


T = _heard(TEXTS[LANGUAGE])

KEY_TIMEOUT = 10.0
PAGE_TIMEOUT = 15.0

_CHECK_BOX = re.compile(r"(.*) check box (not checked|checked|partially checked)\.?")
_RADIO_STATES = ("selected radio button", "not selected radio button")


class Heard:
    """The control Orca announced as focused: its role, name and state."""

    def __init__(self, role, name, state=None):
        self.role, self.name, self.state = role, name, state

    def __repr__(self):
        return f"{self.role} {self.name!r}" + (f" ({self.state})" if self.state else "")

    def key(self):
        return (self.role, self.name)


def list_heard(lines):
    """The result list as Orca reads it when the Tab key reaches it: after the heading it is
    labelled by, each line in its spoken form, without the dash the screen sets before it."""
    items = [drv.heard_line(line) for line in lines]
    return screen_reader.plain(" ".join([T["heading"]] + items))


def focus_heard(said):
    """The last control announced in what was said, or None."""
    for at in range(len(said) - 1, -1, -1):
        text = said[at]
        if text.endswith(" push button."):
            return Heard("button", text[: -len(" push button.")])
        if text in _RADIO_STATES and at > 0:
            return Heard("option", said[at - 1].rstrip("."), text.split(" radio")[0])
        match = _CHECK_BOX.fullmatch(text)
        if match:
            return Heard("box", match.group(1), match.group(2))
        if text.endswith(" label."):
            return Heard("label", text[: -len(" label.")])
        match = re.fullmatch(r"(.*?) (?:read only )?text\.?", text)
        if match:
            # The box's content, when it has one, is said next.
            return Heard("text", match.group(1))
    return None


class ScreenReaderTest(drv.ProgramTest):
    def setUp(self):
        # Orca first, so that it hears the first page appear like any other.
        name = self.id().rsplit(".", 1)[-1]
        self.orca = screen_reader.ScreenReader(drv.ARGS.logs, name)
        self.addCleanup(self.orca.stop)
        super().setUp()

    # Keys, and what they make Orca say.

    def back_from_side_window(self, button):
        """Escape closes a side window (pop-up, table, explanation): the focus is heard back on
        the button that opened it. The page's own title is not required: Orca 43 says it only
        when it takes the page's activation before the late events of the window just destroyed,
        which a busy machine may deliver after it (Orca then logs "Window activation for
        already-active window" and says the focused button alone)."""
        self.key("Escape", button)

    def key(self, key, *expected, timeout=KEY_TIMEOUT):
        """Presses a key and waits until Orca has said the expected texts, in that order."""
        self.orca.mark()
        drv.xdotool("key", key)
        return self.orca.wait_for(*expected, timeout=timeout) if expected else None

    def move(self, key="Tab"):
        """Presses a key that moves the focus and returns the control Orca announced."""
        self.orca.mark()
        drv.xdotool("key", key)
        try:
            return self.orca.wait_until(
                f"a control announced after {key}",
                lambda said: focus_heard(said),
                timeout=KEY_TIMEOUT,
            )
        except screen_reader.ScreenReaderError as error:
            raise AssertionError(
                f"the focus moved by {key} to a control Orca said nothing of: {error}"
            ) from None

    def tab_cycle(self, start):
        """Tabs once round the window from the focused control, start (role, name), and returns
        every stop heard, ending with start."""
        stops = [self.move()]
        while stops[-1].key() != start:
            self.assertLess(len(stops), 40, f"no way back to {start} by Tab: {stops}")
            stops.append(self.move())
        return stops

    def tab_to(self, role, name, limit=30):
        for _ in range(limit):
            heard = self.move()
            if heard.role == role and heard.name == name:
                return heard
        self.fail(f"no {role} {name!r} within {limit} Tab stops")

    def expect_page(self, question, first=None, timeout=PAGE_TIMEOUT, since_mark=True):
        """The page appeared: the window, its question and the focused control were heard."""
        first = first or T["next"]
        self.orca.wait_for(
            T["window"], question, f"{first} push button.", timeout=timeout, since_mark=since_mark
        )

    # When the last page change was heard: a key on Next within the double-click interval after
    # a page change is taken for the rest of the last one, so a walk that moves fast (a quick
    # machine, or a slow program whose page change Orca hears late) waits the rest of it out.
    _page_heard_at = 0.0

    def press_next(self, question):
        wait = self._page_heard_at + screen_reader.DOUBLE_CLICK * 1.25 - time.monotonic()
        if wait > 0:
            time.sleep(wait)
        self.key("space", T["window"], question, f"{T['next']} push button.", timeout=PAGE_TIMEOUT)
        self._page_heard_at = time.monotonic()

    # Pages.

    def choose(self, options, caption, walk_all=False):
        """From Next, Tabs into the page's options, moves with the arrow keys to the caption
        (by way of the first and the last option, hearing each, when walk_all) and selects it
        with Space; then Tabs back to Next."""
        heard = self.move()
        while heard.role != "option":
            heard = self.move()
        at = options.index(heard.name)
        targets = ([0, len(options) - 1] if walk_all else []) + [options.index(caption)]
        for target in targets:
            while at != target:
                step = 1 if target > at else -1
                heard = self.move("Down" if step > 0 else "Up")
                at += step
                self.assertEqual((heard.role, heard.name), ("option", options[at]))
                self.assertIn(heard.state, ("selected", "not selected"))
        if heard.state != "selected":
            self.key("space", "selected")
        self.tab_to("button", T["next"])

    def expect_box(self, text, button, title="", timeout=KEY_TIMEOUT):
        """A message box or prompt appeared: "alert" with its title, its text heard once, and the
        button that has the focus."""
        said = self.orca.wait_for(
            f"alert {title}".strip(), text, f"{button} push button.", timeout=timeout
        )
        told = [s for s in said if screen_reader.plain(text) in s]
        self.assertEqual(len(told), 1, f"the box's text heard {len(told)} times: {said!r}")

    def expect_message(self, text, button="OK"):
        self.expect_box(text, button)
        self.after_box_appeared()

    def after_box_appeared(self):
        """A box takes no key within the double-click interval after it appears: a user who
        answers it has heard it first."""
        time.sleep(screen_reader.DOUBLE_CLICK * 1.25)

    def read_result(self, lines):
        """The result page: the list was heard as it appeared; Tab reads it again after the
        printer button, then the copy button, the explanation, and round to START."""
        heard = "".join(f"\r\n{drv.heard_line(line)}" for line in lines)
        self.orca.wait_for(T["heading"] + heard, f"{T['start']} push button.", timeout=PAGE_TIMEOUT)
        stops = self.tab_cycle(("button", T["start"]))
        self.assertEqual(
            [s.key() for s in stops],
            [
                ("button", T["print"]),
                ("label", list_heard(lines)),
                ("button", T["copy"]),
                ("button", T["explain"]),
                ("button", T["start"]),
            ],
        )

    def item_heard(self, key, name, level=None):
        """Presses a key in a tree and waits until Orca has said the item (its name, with
        "expanded" after it where items stand below it) and, where given, its level."""
        self.orca.mark()
        drv.xdotool("key", key)
        name = screen_reader.plain(name)
        # Orca ends what it says with a full stop, unless it ends with a bracket.
        item = (name, f"{name} expanded")

        def probe(said):
            at = next((i for i, text in enumerate(said) if text.rstrip(".") in item), None)
            if at is None:
                return None
            if level is None:
                return said
            return said if f"tree level {level}." in said[at + 1 :] else None

        return self.orca.wait_until(f"the item {name!r}", probe, timeout=KEY_TIMEOUT)

    def read_explanation(self, lines):
        """Opens the explanation from START: a tree to Orca, named by its heading. Down goes
        from item to item, each heard, and with its level where the level changes (a line and
        "Ingegeven:" at the top, their reasons and rows a level below); Left goes back up to the
        line. The result's lines are the items at the top, in their order, each with a reason."""
        self.tab_to("button", T["explain"])
        self.orca.mark()
        drv.xdotool("key", "space")
        window = self.program.window(
            "the explanation", lambda w: w.name == T["explain"] and drv.is_showing(w)
        )
        tree, items = drv.tree_items(window)
        first = screen_reader.plain(items[0][1])
        said = self.orca.wait_for(
            T["explain"], f"{tree.name} tree", first, "tree level 1.", timeout=PAGE_TIMEOUT
        )
        self.assertIn(f"{first} expanded.", said)
        previous = 1
        for level, name in items[1:]:
            said = self.item_heard("Down", name, level if level != previous else None)
            self.assertNotIn(f"tree level {previous}.", said, f"the level of {name!r}")
            previous = level
        self.assertEqual(previous, 2, "the last row stands below Ingegeven:")
        self.item_heard("Left", T["entered"], 1)
        top = [name for level, name in items if level == 1]
        self.assertEqual(top, [drv.heard_line(line) for line in lines] + [T["entered"]])
        self.back_from_side_window(f"{T['explain']} push button.")


class TwoPatients(ScreenReaderTest):
    def test_asa1_then_asa2_by_keyboard(self):
        q = T["questions"]
        o = T["options"]
        self.expect_page(q["age"], timeout=30.0, since_mark=False)

        # Next without an answer: the message is heard whole, and OK brings the page back.
        self.orca.mark()
        drv.xdotool("key", "space")
        self.expect_message(T["messages"]["age"])
        self.key("space", T["window"], q["age"], f"{T['next']} push button.")

        # Patient 1, ASA 1: every option of every page heard with its state.
        p1 = T["patient1"]
        self.choose(o["age"], p1["answers"][0], walk_all=True)
        self.press_next(q["surgery"])
        self.choose(o["surgery"], p1["answers"][1], walk_all=True)
        # The "?" pop-up and its table, named and read as they open; Escape closes each.
        self.tab_to("button", T["info"])
        name, text = T["surgery_info"]
        self.key("space", name, text, f"{T['extended']} push button.")
        name, text = T["surgery_table"]
        self.key("space", name, text)
        self.back_from_side_window(f"{T['info']} push button.")
        self.tab_to("button", T["next"])
        self.press_next(q["asa"])
        self.choose(o["asa"], p1["answers"][2], walk_all=True)
        self.tab_to("button", T["info"])
        name, text = T["asa_info"]
        self.key("space", name, text, f"{T['extended']} push button.")
        self.back_from_side_window(f"{T['info']} push button.")
        self.tab_to("button", T["next"])
        self.press_next(q["obese"])
        self.check_calculator()
        self.choose(o["obese"], p1["answers"][3], walk_all=True)
        self.press_next(q["anemia"])
        self.choose(o["anemia"], p1["answers"][4], walk_all=True)
        self.key("space")
        self.read_result(p1["lines"])
        self.read_explanation(p1["lines"])
        # A print that goes through shows nothing; where it went is heard at once (a notification:
        # Orca 43 does not speak a description's change, which Qt 6.4 sends without its text),
        # and again from the printer button as the focus comes back to it.
        if os.environ.get("PREOP_TEST_CUPS") == "1":
            self.tab_to("button", T["print"])
            printed = f"{T['printed']} {os.environ['PREOP_CUPS_PRINTER']}"
            (button,) = [
                b
                for w in self.program.windows()
                for b in drv.find_all(w, pyatspi.ROLE_PUSH_BUTTON, T["print"])
            ]
            self.key("space", printed)
            drv.wait_for("the print", lambda: button.description == printed)
            self.move("shift+Tab")
            self.key("Tab", T["print"], printed)

        # START: question 1 again, nothing chosen.
        self.tab_to("button", T["start"])
        self.key("space", T["window"], q["age"], f"{T['next']} push button.", timeout=PAGE_TIMEOUT)

        # Patient 2, ASA 2, with an exclusion prompt on the way.
        p2 = T["patient2"]
        self.choose(o["age"], p2["answers"][0])
        self.press_next(q["surgery"])
        self.choose(o["surgery"], o["surgery"][0])
        self.orca.mark()
        drv.xdotool("key", "space")
        prompt = T["exclusion"]
        # No is preselected: the prompt's text, then No, and Tab goes round to Yes and back.
        self.expect_box(prompt["text"], T["no"], prompt["title"])
        self.after_box_appeared()
        heard = self.move()
        self.assertEqual(heard.key(), ("button", T["yes"]))
        heard = self.move()
        self.assertEqual(heard.key(), ("button", T["no"]))
        self.key("space", T["window"], q["surgery"], f"{T['next']} push button.")
        self.choose(o["surgery"], p2["answers"][1])
        self.press_next(q["asa"])
        self.choose(o["asa"], p2["answers"][2])
        self.press_next(q["obese"])
        self.choose(o["obese"], p2["answers"][3])
        self.press_next(q["comorbidity"])

        # Every box heard, each sub-option right after its box.
        stops = self.tab_cycle(("button", T["next"]))
        self.assertEqual(
            [s.name for s in stops],
            [T["previous"]] + T["comorbidity_stops"] + [T["next"]],
        )
        self.assertTrue(all(s.state in ("not checked", "not selected") for s in stops[1:-1]))
        self.tick(p2["ticked"][0])
        # A sub-option ticks its box: heard when the focus goes back to the box.
        insulin = T["insulin"]
        self.tab_to("option", insulin[0])
        heard = self.move("Down")
        self.assertEqual((heard.name, heard.state), (insulin[1], "not selected"))
        self.key("space", "selected")
        heard = self.move("shift+Tab")
        self.assertEqual(heard.key(), ("box", T["comorbidity_stops"][5]))
        self.assertEqual(heard.state, "checked")
        self.tab_to("button", T["next"])
        self.press_next(q["drugs"])

        stops = self.tab_cycle(("button", T["next"]))
        self.assertEqual([s.name for s in stops], [T["previous"]] + T["drug_boxes"] + [T["next"]])
        for box in p2["drugs"]:
            self.tick(box)
        self.tab_to("button", T["next"])
        self.press_next(q["anesthesia"])
        # Next at once, as a user who knows the page: after the double-click interval that the
        # page change started, within which a key on Next is taken for the rest of the last one.
        time.sleep(screen_reader.DOUBLE_CLICK * 1.25)
        self.orca.mark()
        drv.xdotool("key", "space")
        self.expect_message(T["messages"]["anesthesia"])
        self.key("space", T["window"], q["anesthesia"], f"{T['next']} push button.")
        self.choose(o["anesthesia"], p2["answers"][4])
        self.key("space")
        self.read_result(p2["lines"])
        self.read_explanation(p2["lines"])

    def tick(self, caption):
        heard = self.tab_to("box", caption)
        self.assertEqual(heard.state, "not checked")
        self.key("space", "checked")

    def check_calculator(self):
        """From Next on question 4: the calculator, its boxes and the BMI, heard; Alt+F4 closes
        it and the page is heard again."""
        c = T["calc"]
        self.tab_to("button", T["calculator"])
        self.orca.mark()
        drv.xdotool("key", "space")
        self.orca.wait_for(c["title"], timeout=PAGE_TIMEOUT)
        first = self.orca.wait_until(
            "the weight box", lambda said: focus_heard(said), timeout=KEY_TIMEOUT
        )
        self.assertEqual(first.key(), ("text", c["weight"]))
        # Without a weight: the message, and the focus back in the weight box.
        self.tab_to("button", c["compute"])
        self.orca.mark()
        drv.xdotool("key", "space")
        self.expect_message(T["messages"]["weight"])
        self.key("space", c["weight"])
        weight, length = c["typed"]
        drv.xdotool("type", weight)
        heard = self.move()
        self.assertEqual(heard.key(), ("text", c["length"]))
        drv.xdotool("type", length)
        self.tab_to("button", c["compute"])
        # The index is heard as it is computed (a notification), before the user goes on: a Tab
        # pressed while Orca has yet to say it races with it, and Orca may then say the index
        # and nothing of where the focus went.
        self.key("space", c["value"])
        # The result box itself tells when the index is there.
        calc = self.program.window("the calculator", lambda w: w.name == c["title"])
        bmi = drv.find(calc, drv.pyatspi.ROLE_TEXT, c["bmi"])
        drv.wait_for("the index in its box", lambda: drv.text_of(bmi))
        self.tab_to("text", c["bmi"])
        self.orca.wait_for(c["value"])
        self.key("alt+F4", T["window"], T["questions"]["obese"], f"{T['calculator']} push button.")
        self.tab_to("button", T["next"])


if __name__ == "__main__":
    drv.main()
