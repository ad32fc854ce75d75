"""The installed program on a French-speaking desktop (LANG=fr_BE.UTF-8), driven through the
accessibility bus: a walk through every page, the messages and the exclusion prompt, the
calculator, the info pop-ups, the result list and its explanation, finding every control by its
French text from the program's translation file and checking that no Dutch text that has a
French one is left on any window. Under German, American English and Egyptian Arabic desktops the
program stays Dutch, left to right and with Dutch standard buttons, as under Belgian Dutch
(test_wizard.py).

Run by run_e2e.sh inside the private desktop of desktop.sh:
    python3 test_french.py --program PATH/TO/preop --logs DIR
"""

import os
import sys
import time

import pyatspi

# The driver sits beside this file, in the source tree, which gets no bytecode cache.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_driver as drv  # noqa: E402

TS = drv.TRANSLATION_FILES["fr"]
NBSP = "\u00a0"
# A reason in the explanation starts with a bullet.
BULLET = "\u2022 "
CRLF = "\r\n"
T = drv.tr


def shown_texts(window):
    """Every name and text a screen reader can get from a window and what it holds."""
    texts = [window.name]
    for acc in drv.descendants(window):
        texts.append(acc.name)
        if acc.getRole() == pyatspi.ROLE_LABEL:
            texts.extend(drv.text_of(acc).replace(CRLF, "\n").split("\n"))
    return [t.removeprefix(BULLET) for t in texts if t]


class LanguageTest(drv.ProgramTest):
    """Runs of the program under a locale of the test's choosing, each logging to a file of its
    own: no program of the driver's at the start."""

    def setUp(self):
        drv.quiet_warnings()

    def start(self, lang, name):
        os.environ["LANG"] = lang
        program = drv.Program(drv.ARGS.program, os.path.join(drv.ARGS.logs, f"{name}.log"))
        self.addCleanup(program.stop)
        return program


class French(LanguageTest):
    def setUp(self):
        drv.quiet_warnings()
        drv.use_translation(TS)
        self.dutch = {d for d, f in drv.read_translation(TS).items() if d != f}
        self.program = self.start("fr_BE.UTF-8", self.id().rsplit(".", 1)[-1])

    def tearDown(self):
        drv.use_dutch()

    def assert_no_dutch(self, window):
        left = [t for t in shown_texts(window) if t in self.dutch]
        self.assertEqual(left, [], f"Dutch on {window.name!r}")

    def page(self, name):
        page = self.program.page(name)
        self.assertEqual(page.acc.name, "Bilan préopératoire")
        self.assert_no_dutch(page.acc)
        return page

    def go(self, page, option, target):
        page.choose(T(option))
        page.press("Suivant")
        return self.page(target)

    def test_walk_in_french(self):
        page = self.page("FrmLeeftijd")
        # Question 1 by the table's texts.
        self.assertIn("Âge" + NBSP + "?", page.labels())
        drv.find(page.acc, pyatspi.ROLE_PANEL, "Question 1")  # raises when no panel has the name
        page.press("Suivant")
        alert = self.program.alert()
        self.assertEqual(alert.text, "Sélectionnez d'abord un âge")
        self.assertEqual(alert.buttons(), ["OK"])
        alert.answer("OK")

        page = self.page("FrmLeeftijd")
        page.choose("< 16")
        page.press("Suivant")
        prompt = self.program.alert()
        self.assertEqual(prompt.title, drv.heard("Âge < 16 ans"))
        self.assertEqual(
            prompt.text,
            drv.heard(
                "Ce programme ne s'applique pas à cet âge." + CRLF
                + "Voulez-vous quitter le programme" + NBSP + "?"
            ),
        )
        self.assertEqual(sorted(prompt.buttons()), ["Non", "Oui"])
        self.assert_no_dutch(prompt.acc)
        prompt.answer("Non")

        page = self.go(self.page("FrmLeeftijd"), "> 70", "FrmHeelkunde")
        self.assertIn("Quelle chirurgie" + NBSP + "?", page.labels())
        self.assertEqual(
            [o.name for o in page.options()],
            ["cardiothoracique", "mineure", "intermédiaire", "majeure",
             "urogénitale, prothèse de hanche"],
        )
        for info_cell in ("mineure",):
            page.press("Informations")
            popup = self.program.window("the surgery pop-up",
                                        lambda w: info_cell in [c.name for c in drv.children(w)])
            self.assert_no_dutch(popup)
            drv.do_action(drv.find(popup, pyatspi.ROLE_PUSH_BUTTON, "liste détaillée d'exemples"),
                          "Press")
            table = self.program.window("the surgery examples",
                                        lambda w: "MINOR" in [c.name for c in drv.children(w)])
            self.program.window_gone("the surgery pop-up", popup)
            # The table covers the page: it is activated from the task bar, which no person
            # reaches as soon as the table appears (the program takes a focus change that soon
            # after the pop-up went, with no click of the user's, for the window manager's).
            time.sleep(0.5)
            self.program.activate(page.acc)
            self.program.window_gone("the examples", table)
        page = self.go(self.page("FrmHeelkunde"), "majeure", "FrmAsa")
        self.assertIn(drv.heard("Quelle classe ASA" + NBSP + "?"), page.labels())
        page = self.go(page, "ASA 3", "FrmObees")
        self.assertIn(drv.heard("Le patient est-il obèse" + NBSP + "? (IMC > 30)"), page.labels())
        self.assertEqual([o.name for o in page.options()], ["non", "oui"])

        page.press("Calculateur d'IMC")
        calc = drv.Window(self.program, self.program.window(
            "the calculator", lambda w: w.name == drv.heard("Calculateur d'IMC")))
        self.assert_no_dutch(calc.acc)
        calc.press("Calculer l'IMC")
        alert = self.program.alert()
        self.assertEqual(alert.text, "Aucun poids encodé")
        alert.answer("OK")
        drv.set_text(calc.control(pyatspi.ROLE_TEXT, "poids en kg"), "80")
        drv.set_text(calc.control(pyatspi.ROLE_TEXT, "taille en m"), "1,8")
        calc.press("Calculer l'IMC")
        bmi = calc.control(pyatspi.ROLE_TEXT, "IMC")
        drv.wait_for("the BMI", lambda: drv.text_of(bmi) == "24,69")
        calc.close()
        self.program.window_gone("the calculator", calc.acc)

        page = self.go(self.page("FrmObees"), "nee", "FrmComorbiditeit")
        self.assertIn(
            drv.heard("Quelles comorbidités le patient présente-t-il" + NBSP + "?"), page.labels()
        )
        for box in ("ernstige hypertensie", "ischemisch hartlijden", "nierlijden", "diabetes"):
            page.tick(T(box))
        page.choose("créatinine connue > 2")
        page.choose("insulinodépendant")
        page.press("Précédent")
        page = self.page("FrmObees")
        page.press("Suivant")
        page = self.page("FrmComorbiditeit")
        page.press("Suivant")
        page = self.page("FrmGeneesmiddelen")
        self.assertIn(drv.heard("Quels médicaments le patient prend-il" + NBSP + "?"), page.labels())
        page.tick("anticoagulants")
        page.tick("bêtabloquants")
        page.press("Suivant")
        page = self.page("FrmAnesthesie")
        self.assertIn("Quelle anesthésie" + NBSP + "?", page.labels())
        page.press("Suivant")
        alert = self.program.alert()
        self.assertEqual(alert.text, "Sélectionnez d'abord une anesthésie")
        alert.answer("OK")
        page = self.go(self.page("FrmAnesthesie"), "algemene", "FrmOnderzoeken")

        texts = page.labels()
        self.assertIn("Examens requis" + NBSP + ":", texts)
        lines = [
            "- ECG",
            "- fonction rénale et K+",
            "- glycémie",
            "- RX thorax",
            "- bêtabloquants, sauf CI / report de l'intervention / mise au point cardiologique",
            "- hémogramme",
            "- bilan d'hémostase",
        ]
        self.assertEqual(page.result_lines(), lines)
        self.assertIn("\n".join(drv.heard_line(line) for line in lines), texts)
        for name in ("Imprimer", "Explication", "Nouveau"):
            drv.find(page.acc, pyatspi.ROLE_PUSH_BUTTON, name)

        page.press("Explication")
        explanation = self.program.window("the explanation", lambda w: w.name == "Explication")
        tree, items = drv.tree_items(explanation)
        self.assertEqual(tree.name, "Explication des examens requis")
        heard = [name for _, name in items]
        for line in lines:
            self.assertIn(drv.heard_line(line), heard)
        for reason in (
            "hypertension sévère avec chirurgie majeure",
            "néphropathie avec A S A 3 et chirurgie majeure",
        ):
            self.assertIn(reason, heard)
        self.assert_no_dutch(explanation)
        drv.press_key(drv.ESCAPE)
        self.program.window_gone("the explanation", explanation)

        page = self.page("FrmOnderzoeken")
        page.press("Nouveau")
        self.close_and_expect_exit(self.page("FrmLeeftijd"))


class OtherLocalesStayDutch(LanguageTest):
    def test_german_english_and_arabic_desktops(self):
        for lang in ("de_DE.UTF-8", "en_US.UTF-8", "ar_EG.UTF-8"):
            with self.subTest(lang=lang):
                program = self.start(lang, f"dutch-under-{lang}")
                page = program.page("FrmLeeftijd")
                self.assertEqual(page.acc.name, "preoperatief onderzoek")
                # Left to right as Dutch reads, whatever the desktop's language: the options
                # stand in the left half of the page.
                page_x, _, page_width, _ = drv.extents(page.acc)
                option_x, _, _, _ = drv.extents(page.option("< 16"))
                self.assertLess(option_x - page_x, page_width / 2)
                page.next()
                alert = program.alert()
                self.assertEqual(alert.text, "Selecteer eerst een leeftijd")
                alert.answer("OK")
                page = program.page("FrmLeeftijd")
                page.choose("< 16")
                page.next()
                prompt = program.alert()
                self.assertTrue(prompt.text.endswith(CRLF + "Wilt u het programma afsluiten?"))
                # Qt's own buttons speak the program's language.
                self.assertEqual(sorted(prompt.buttons()), ["Ja", "Nee"])
                prompt.answer("Nee")
                self.close_and_expect_exit(program.page("FrmLeeftijd"), program)


if __name__ == "__main__":
    drv.main()
