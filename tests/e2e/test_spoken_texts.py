"""What a screen reader is given to say, on every window of two patients' walks: no accessible
name or description holds a range with a hyphen between its numbers ("16 - 50", said "16 min
50"), a comparison sign before a number ("> 70") or a line that starts with a dash ("- neem EKG",
said "min neem EKG"), the result page's list and the description that reads it as the page
appears included; the English example tables are read as they stand, their comparisons
("creatinine > 100 µmol/L") included.

Run by run_e2e.sh inside the private desktop of desktop.sh, in the program's language (LANG):
    python3 test_spoken_texts.py --program PATH/TO/preop --logs DIR
"""

import os
import re
import sys

import pyatspi

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_driver as drv  # noqa: E402

LANGUAGE = os.environ.get("LANG", "nl")[:2]
if LANGUAGE == "fr":
    drv.use_translation(drv.TRANSLATION_FILES["fr"])
tr = drv.tr
# Qt's own buttons of the exclusion prompt.
NO = {"nl": "Nee", "fr": "Non"}[LANGUAGE]

MISHEARD = {
    "a hyphen between numbers": re.compile(r"\d\s*-\s*\d"),
    "a line that starts with a dash": re.compile(r"(^|[\r\n])- "),
}
COMPARISON = re.compile(r"[<>]=?\s*\d")


class SpokenTexts(drv.ProgramTest):
    def assert_heard_as_meant(self, window, what):
        """Every name and description of the window and of everything in it, hidden or not."""
        found = []
        for at, acc in enumerate([window, *drv.every_descendant(window)]):
            texts = [("name", acc.name), ("description", acc.description)]
            faults = dict(MISHEARD)
            if not (window.getRole() == pyatspi.ROLE_TABLE and at > 0):
                faults["a comparison sign before a number"] = COMPARISON
            for kind, text in texts:
                for fault, pattern in faults.items():
                    if text and pattern.search(text):
                        found.append(f"{acc.getRoleName()} {kind} {text!r}: {fault}")
        self.assertEqual(found, [], f"on {what}")

    def page(self, name):
        page = self.program.page(name)
        self.assert_heard_as_meant(page.acc, name)
        return page

    def go(self, page, option, target):
        page.choose(tr(option))
        page.press(tr("Volgende"))
        return self.page(target)

    def side_window(self, what, match):
        window = self.program.window(what, match)
        self.assert_heard_as_meant(window, what)
        return window

    def escape(self, window, what):
        drv.wait_keyboard(what, window)
        drv.press_key(drv.ESCAPE)
        self.program.window_gone(what, window)

    def not_a_page(self, window):
        return window.name != drv.heard(tr(drv.QUESTION_TITLE))

    def info_and_table(self, page):
        """The page's "?" pop-up and the table it opens, each checked and closed."""
        page.press(tr("Uitleg"))
        popup = self.side_window("the pop-up", self.not_a_page)
        drv.wait_keyboard("the pop-up", popup)
        drv.do_action(
            drv.find(popup, pyatspi.ROLE_PUSH_BUTTON, tr("uitgebreide lijst met voorbeelden")),
            "Press",
        )
        self.program.window_gone("the pop-up", popup)
        table = self.side_window("the table", self.not_a_page)
        self.escape(table, "the table")

    def explanation(self, page):
        page.press(tr("Toelichting"))
        window = self.side_window(
            "the explanation", lambda w: w.name == drv.heard(tr("Toelichting"))
        )
        self.escape(window, "the explanation")
        return self.page("FrmOnderzoeken")

    def test_every_window_of_two_patients(self):
        page = self.page("FrmLeeftijd")
        # A message, and the exclusion prompt with its title.
        page.press(tr("Volgende"))
        alert = self.program.alert()
        self.assert_heard_as_meant(alert.acc, "the message")
        alert.answer("OK")
        page = self.page("FrmLeeftijd")
        page.choose(tr("< 16"))
        page.press(tr("Volgende"))
        prompt = self.program.alert()
        self.assert_heard_as_meant(prompt.acc, "the exclusion prompt")
        prompt.answer(NO)

        # An ASA 1 patient, with the pop-ups, tables and calculator on the way.
        page = self.go(self.page("FrmLeeftijd"), "61 - 70", "FrmHeelkunde")
        self.info_and_table(page)
        page = self.go(self.page("FrmHeelkunde"), "majeure", "FrmAsa")
        self.info_and_table(page)
        page = self.go(self.page("FrmAsa"), "ASA 1", "FrmObees")
        page.press(tr("BMI berekenen"))
        calc = self.side_window("the calculator", lambda w: w.name == drv.heard(tr("BMI calculator")))
        drv.Window(self.program, calc).close()
        self.program.window_gone("the calculator", calc)
        page = self.go(self.page("FrmObees"), "ja", "FrmAnemie")
        page = self.go(page, "ja", "FrmOnderzoeken")
        page = self.explanation(page)

        # An ASA 3 patient over 70 with every comorbidity and every drug: every page of the
        # other path, and the explanation with the most reasons.
        page.press(tr("START"))
        page = self.go(self.page("FrmLeeftijd"), "> 70", "FrmHeelkunde")
        page = self.go(page, "majeure", "FrmAsa")
        page = self.go(page, "ASA 3", "FrmObees")
        page = self.go(page, "ja", "FrmComorbiditeit")
        for box in page.check_boxes():
            if not drv.is_checked(box):
                drv.do_action(box, "Toggle")
        for option in ("insulinedependent", "gekend creatinine > 2",
                       "matige COPD, astma, restrictief longlijden"):
            page.choose(tr(option))
        self.assert_heard_as_meant(page.acc, "FrmComorbiditeit, everything ticked")
        page.press(tr("Volgende"))
        page = self.page("FrmGeneesmiddelen")
        for box in page.check_boxes():
            drv.do_action(box, "Toggle")
        page.press(tr("Volgende"))
        page = self.go(self.page("FrmAnesthesie"), "locoregionale", "FrmOnderzoeken")
        page = self.explanation(page)
        self.close_and_expect_exit(page)


if __name__ == "__main__":
    drv.main()
