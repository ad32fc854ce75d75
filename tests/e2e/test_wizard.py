"""End-to-end walks through the installed program, driven only through the accessibility bus:
an ASA 1 and an ASA 2 patient from question 1 to the result list, the messages and prompts on
the way, the calculator and the reference pop-ups, the explanation of the result, START, and
closing the program; printing to a queue that does not exist, to a server that is not there, and
a print that goes through.

Run by run_e2e.sh inside the private desktop of desktop.sh:
    python3 test_wizard.py --program PATH/TO/preop --logs DIR
The program runs under the Belgian Dutch locale: decimal comma, and the standard buttons of
message boxes read "OK", "Ja" and "Nee".
"""

import os
import sys
import time

import pyatspi

# The driver sits beside this file, in the source tree, which gets no bytecode cache.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_driver as drv  # noqa: E402

CRLF = "\r\n"


class WizardTest(drv.ProgramTest):
    # Steps shared by the walks (the driver's ProgramTest has the others).

    def expect_result(self, page, lines):
        # The heading is fixed; the list is read as the page gives it, and by its own label in
        # its lines' spoken forms, without the screen's dashes (what became of a print is a label
        # of its own).
        texts = [drv.text_of(label) for label in drv.find_all(page.acc, pyatspi.ROLE_LABEL)]
        self.assertIn("Vereiste onderzoeken:", texts)
        self.assertEqual(page.result_lines(), list(lines))
        self.assertIn("\n".join(drv.heard_line(line) for line in lines), texts)

    def read_explanation(self, page, lines):
        """Opens the explanation from the result page, reads it and closes it with Escape; returns
        the reasons of each line and the rows of what was entered, as a screen reader is given
        them: a tree named by the heading, each line an item at its top with its reasons below
        it, then "Ingegeven:" with the rows below it."""
        page.press("Toelichting")
        window = drv.Window(
            self.program, self.program.window("the explanation", lambda w: w.name == "Toelichting")
        )
        drv.wait_for(
            "the explanation to be active", lambda: drv.state(window.acc, pyatspi.STATE_ACTIVE)
        )
        # A side window: the page stays on screen behind it.
        self.assertTrue(drv.is_showing(page.acc))
        tree, items = drv.tree_items(window.acc)
        self.assertEqual(tree.name, "Toelichting bij de vereiste onderzoeken")
        # The result's lines in their order, each followed by its reasons a level below; then
        # what was entered, its rows below it.
        top = [name for level, name in items if level == 1]
        self.assertEqual(top, [drv.heard_line(line) for line in lines] + ["Ingegeven:"])
        reasons = {}
        line = None
        for level, name in items:
            self.assertIn(level, (1, 2), name)
            if level == 1:
                line = name
                reasons[line] = []
            else:
                reasons[line].append(name)
        rows = reasons.pop("Ingegeven:")
        for line in lines:
            self.assertTrue(reasons[drv.heard_line(line)], f"no reason for {line!r}")
        reasons = {line: reasons[drv.heard_line(line)] for line in lines}

        drv.press_key(drv.ESCAPE)
        self.program.window_gone("the explanation", window.acc)
        return reasons, rows


class Asa1Patient(WizardTest):
    def test_messages_prompt_result_and_closing(self):
        page = self.program.page("FrmLeeftijd")
        self.assertEqual(page.selected(), [])

        # Next without a choice: the message, and question 1 stays as it was.
        page.next()
        self.expect_message("Selecteer eerst een leeftijd")
        page = self.program.page("FrmLeeftijd")
        self.assertEqual(page.selected(), [])

        # Outside the program's scope: No keeps the page with the choice still made, and the
        # next Next asks again.
        page.choose("< 16")
        for _ in range(2):
            page.next()
            prompt = self.program.alert()
            self.assertEqual(prompt.title, drv.heard("leeftijd < 16"))
            self.assertEqual(
                prompt.text,
                "Dit programma is niet van toepassing voor deze leeftijd."
                + CRLF
                + "Wilt u het programma afsluiten?",
            )
            self.assertEqual(prompt.buttons(), ["Ja", "Nee"])
            prompt.answer("Nee")
            page = self.program.page("FrmLeeftijd")
            self.assertEqual(page.selected(), ["< 16"])
        self.assertTrue(self.program.running())

        page = self.answer(page, "61 - 70", "FrmHeelkunde")
        page = self.answer(page, "urogenitale, heupprothese", "FrmAsa")
        page = self.answer(page, "ASA 1", "FrmObees")
        page.next()
        self.expect_message("Selecteer eerst of de patiënt obees is")
        # The calculator stays open while the user goes on.
        calc = self.open_calculator(page)
        page = self.answer(page, "ja", "FrmAnemie")
        page = self.answer(page, "ja", "FrmOnderzoeken")
        self.assertTrue(drv.is_showing(calc.acc))

        self.expect_result(
            page,
            [
                "- neem nierfunctie, K+ en EKG",
                "- neem glycemie",
                "- neem Cofo",
                "- neem urinesediment",
            ],
        )
        # Closing the result window ends the program, without a prompt, and takes the
        # calculator with it.
        self.close_and_expect_exit(page)


class Printing(WizardTest):
    """The printer button of the real program on the real display: a print that did not reach
    the spooler says why in a box on the result page, whose list stays, and in one line on the
    program's standard error; one that went through shows nothing and puts where it went in the
    button's description, for a screen reader."""

    ENVIRONMENT = {}

    def setUp(self):
        saved = {name: os.environ.get(name) for name in self.ENVIRONMENT}
        os.environ.update(self.ENVIRONMENT)

        def restore():
            for name, value in saved.items():
                if value is None:
                    os.environ.pop(name, None)
                else:
                    os.environ[name] = value

        self.addCleanup(restore)
        super().setUp()

    def result_page(self):
        page = self.program.page("FrmLeeftijd")
        page = self.answer(page, "16 - 50", "FrmHeelkunde")
        page = self.answer(page, "mineure", "FrmAsa")
        page = self.answer(page, "ASA 1", "FrmObees")
        page = self.answer(page, "nee", "FrmAnemie")
        page = self.answer(page, "nee", "FrmOnderzoeken")
        self.expect_result(page, ["geen vereiste onderzoeken"])
        return page

    def log_lines(self):
        with open(self.program.log.name, encoding="utf-8", errors="replace") as log:
            return [line.rstrip("\n") for line in log if line.startswith("preop: print")]

    def print_and_expect(self, message, logged):
        page = self.result_page()
        page.press("Afdrukken")
        self.expect_message(message)
        page = self.program.page("FrmOnderzoeken")
        self.expect_result(page, ["geen vereiste onderzoeken"])
        lines = self.log_lines()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn(logged, lines[0])
        # Nothing said of a print (an empty description reads as the button's tool tip).
        self.assertFalse(page.button("Afdrukken").description.startswith("Afgedrukt"))
        self.close_and_expect_exit(page)


class PrintToMissingQueue(Printing):
    ENVIRONMENT = {"LPDEST": "ward2"}

    def test_missing_queue_is_named(self):
        if os.environ.get("PREOP_TEST_CUPS") != "1":
            self.skipTest("no test print spooler")
        self.print_and_expect(
            "Afdrukken mislukt: de printer 'ward2' bestaat niet.",
            'queue "ward2", server "' + os.environ["CUPS_SERVER"] + '", job -, cause: no such queue',
        )


class PrintWithoutServer(Printing):
    ENVIRONMENT = {"CUPS_SERVER": "/nonexistent/preop-no-spooler.sock"}

    def test_refused_server_is_said(self):
        self.print_and_expect(
            "Afdrukken mislukt: de afdrukserver antwoordt niet.",
            "job -, cause: no answer from the server, printer-state-reasons: -, helper: exit 2",
        )


class PrintThatGoesThrough(Printing):
    def test_shown_heard_and_logged(self):
        """A print that the spooler printed: said on the page, beside the printer button, and
        to a screen reader, with no box; logged in one line with its queue and job."""
        if os.environ.get("PREOP_TEST_CUPS") != "1":
            self.skipTest("no test print spooler")
        page = self.result_page()
        page.press("Afdrukken")
        button = page.button("Afdrukken")
        queue = os.environ["PREOP_CUPS_PRINTER"]
        printed = "Afgedrukt op " + queue
        drv.wait_for("the printer button's description", lambda: button.description == printed)
        self.assertIn(printed, page.labels())
        self.assertEqual(self.alerts(), [])
        lines = self.log_lines()
        self.assertEqual(len(lines), 1, lines)
        self.assertTrue(lines[0].startswith(f'preop: print done: queue "{queue}", server '), lines)
        self.assertIn("cause: printed", lines[0])
        self.close_and_expect_exit(page)


class Asa2Patient(WizardTest):
    def open_info_and_return(self, page, cell, table=None):
        """Opens the page's pop-up, optionally its table, and closes what is open by activating
        the page again."""
        page.press("Uitleg")
        popup = self.program.window(
            f"the pop-up with {cell!r}",
            lambda w: drv.heard(cell) in [c.name for c in drv.children(w)],
        )
        drv.wait_for("the pop-up to be active", lambda: drv.state(popup, pyatspi.STATE_ACTIVE))
        # The page stays on screen behind it.
        self.assertTrue(drv.is_showing(page.acc))
        left = popup
        if table:
            drv.do_action(
                drv.find(popup, pyatspi.ROLE_PUSH_BUTTON, "uitgebreide lijst met voorbeelden"),
                "Press",
            )
            left = self.program.window(
                f"the table with {table!r}", lambda w: table in [c.name for c in drv.children(w)]
            )
            # The pop-up makes way for the table.
            self.program.window_gone("the pop-up", popup)
        self.program.activate(page.acc)
        self.program.window_gone("the reference window", left)
        return self.program.page(page.name)

    def test_side_windows_result_and_restart(self):
        page = self.program.page("FrmLeeftijd")
        page = self.answer(page, "51 - 60", "FrmHeelkunde")
        page.choose("majeure")
        page = self.open_info_and_return(page, "mineur")
        self.assertEqual(page.selected(), ["majeure"])
        page = page.go("Volgende", "FrmAsa")
        page.choose("ASA 2")
        page = self.open_info_and_return(page, "ASA 1", table="ASA GRADE 2")
        self.assertEqual(page.selected(), ["ASA 2"])
        page = page.go("Volgende", "FrmObees")

        self.check_calculator(page)
        page = self.program.page("FrmObees")
        self.assertEqual(page.selected(), [])
        page = self.answer(page, "nee", "FrmComorbiditeit")

        page.tick("ernstige hypertensie")
        # A sub-option ticks its own box.
        page.choose("insulinedependent")
        self.assertTrue(drv.is_checked(page.check_box("diabetes")))
        page.tick("longlijden")
        page.choose("ernstig (ASA 3)")
        page.tick("leverziekte of ethylabusus")
        self.assertEqual(
            sorted(page.selected()),
            sorted(
                [
                    "ernstige hypertensie",
                    "diabetes",
                    "longlijden",
                    "leverziekte of ethylabusus",
                    "insulinedependent",
                    "ernstig (ASA 3)",
                ]
            ),
        )
        page = page.go("Volgende", "FrmGeneesmiddelen")
        for box in (
            "anticoagulantia",
            "laxativa",
            "voorgeschiedenis van anthracyclines (adriamycine, bleomycine)",
            "B-blokkers",
        ):
            page.tick(box)
        page = page.go("Volgende", "FrmAnesthesie")
        page.next()
        self.expect_message("Selecteer eerst een anesthesie")
        page = self.answer(page, "locoregionale", "FrmOnderzoeken")

        # Insulin-dependent diabetes is one cardiac risk factor; liver disease with regional
        # anesthesia asks for haemostasis, which replaces the anticoagulant line.
        lines = [
            "- neem EKG",
            "- neem nierfunctie en K+",
            "- neem glycemie",
            "- neem RxTx",
            "- B-blokkers, zo geen CI",
            "- neem longfunctie",
            "- neem Cofo",
            "- neem hemostase",
        ]
        self.expect_result(page, lines)
        reasons, rows = self.read_explanation(page, lines)
        # Each reason names the answers as the clinician chose them.
        self.assertTrue(
            any("leverziekte" in r and "locoregionale" in r for r in reasons["- neem hemostase"]),
            reasons["- neem hemostase"],
        )
        self.assertTrue(any("longlijden" in r for r in reasons["- neem longfunctie"]))
        self.assertEqual(
            reasons["- B-blokkers, zo geen CI"],
            ["1 cardiale risicofactor (1 of 2): diabetes: insulinedependent"],
        )
        # What was entered, a row per question, with the ticked boxes that leave no trace in
        # the list marked; heard with the range, the comparison and the abbreviations in words.
        self.assertEqual(
            rows,
            [
                "Leeftijd: 51 tot 60",
                "Heelkunde: majeure",
                "A es A classificatie: A es A 2",
                "Obesitas (B M I meer dan 30): nee",
                "Comorbiditeit: ernstige hypertensie (lijst ongewijzigd zonder dit antwoord); "
                "diabetes: insulinedependent; longlijden: ernstig (A es A 3); "
                "leverziekte of ethylabusus",
                "Geneesmiddelen: laxativa (lijst ongewijzigd zonder dit antwoord); "
                "anticoagulantia (lijst ongewijzigd zonder dit antwoord); "
                "voorgeschiedenis van anthracyclines (adriamycine, bleomycine) "
                "(lijst ongewijzigd zonder dit antwoord); "
                "B blokkers (lijst ongewijzigd zonder dit antwoord)",
                "Anesthesie: locoregionale",
            ],
        )
        # The window manager hands the activation back to the page, which shows the same list.
        page = self.program.page("FrmOnderzoeken")
        self.expect_result(page, lines)

        # START: question 1 with every answer cleared, on every page of the path.
        page = page.go("START", "FrmLeeftijd")
        self.assertEqual(page.selected(), [])
        page = self.answer(page, "16 - 50", "FrmHeelkunde")
        self.assertEqual(page.selected(), [])
        page = self.answer(page, "mineure", "FrmAsa")
        self.assertEqual(page.selected(), [])
        page = self.answer(page, "ASA 3", "FrmObees")
        self.assertEqual(page.selected(), [])
        page = self.answer(page, "nee", "FrmComorbiditeit")
        self.assertEqual(page.selected(), [])
        page = page.go("Volgende", "FrmGeneesmiddelen")
        self.assertEqual(page.selected(), [])
        page = page.go("Volgende", "FrmAnesthesie")
        self.assertEqual(page.selected(), [])
        page = self.answer(page, "algemene", "FrmOnderzoeken")
        self.expect_result(page, ["geen vereiste onderzoeken"])

        self.close_and_expect_exit(page)

    def check_calculator(self, page):
        calc = self.open_calculator(page)
        weight = calc.control(pyatspi.ROLE_TEXT, "gewicht in kg")
        length = calc.control(pyatspi.ROLE_TEXT, "lengte in m")
        bmi = calc.control(pyatspi.ROLE_TEXT, "BMI")
        drv.wait_for(
            "the weight box to have the focus", lambda: drv.state(weight, pyatspi.STATE_FOCUSED)
        )

        calc.press("Bereken BMI")
        self.expect_message("Geen gewicht ingegeven")

        # Under a decimal comma the point is read as the separator too. A faulty entry empties
        # the result before its message, so each round starts from an empty BMI box.
        for typed in ("1,8", "1.8"):
            drv.set_text(weight, "80")
            drv.set_text(length, typed)
            calc.press("Bereken BMI")
            drv.wait_for(f"BMI 24,69 for length {typed}", lambda: drv.text_of(bmi) == "24,69")
            drv.set_text(length, "")
            calc.press("Bereken BMI")
            self.expect_message("Geen lengte ingegeven")
            self.assertEqual(drv.text_of(bmi), "")

        # Closing the calculator closes only its window.
        calc.close()
        self.program.window_gone("the BMI calculator", calc.acc)
        time.sleep(0.5)
        self.assertTrue(self.program.running())


if __name__ == "__main__":
    drv.main()
