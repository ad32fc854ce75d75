"""Walks the installed program through every page and side window, the explanation of the result
among them, and takes a screenshot of each window as it stands on the screen, cropped to the
window and the frame the window manager draws around it; the result page with its explanation
open is taken once more as the whole screen. Run by scripts/screenshots.sh inside the private
desktop of desktop.sh:
    python3 take_screenshots.py --program PATH/TO/preop --out DIR --log FILE [--scale FACTOR]
With --scale the program runs under QT_SCALE_FACTOR=FACTOR, as on a screen set to that display
scale, and every file name gets the prefix scale-FACTORx- (scale-1.5x-leeftijd.png). With
--lang fr the program runs in French (LANG=fr_BE.UTF-8), the walk names its controls by their
French texts from the translation file, and the names get the prefix fr- (fr-leeftijd.png).
"""

import argparse
import os
import subprocess
import sys
import time

import pyatspi

# The driver sits beside this file, in the source tree, which gets no bytecode cache.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_driver as drv  # noqa: E402

# The program's texts the walk names controls by, in the language the program runs in.
T = drv.tr
TRANSLATIONS = drv.TRANSLATION_FILES
LOCALES = {"fr": "fr_BE.UTF-8"}

# What is on the screen trails the accessible state by a repaint.
PAINT_DELAY = 0.4


def use_scale(factor):
    """Qt 6.4 reports accessible extents in logical pixels, while the X server, the window manager
    and the pointer count device pixels: under a scale factor the driver's extents are scaled to
    device pixels, and a window is matched to its X client within what rounding can move an edge
    (half a logical pixel, then half a device pixel)."""
    logical = drv.extents
    slack = factor / 2 + 0.5

    def device_extents(acc):
        return tuple(round(v * factor) for v in logical(acc))

    def window_of(wm, pid, rect):
        for window in wm.clients():
            if wm.pid(window) == pid and all(
                abs(a - b) <= slack for a, b in zip(wm.client_rect(window), rect)
            ):
                return window
        return None

    drv.extents = device_extents
    drv.WindowManager.window_of = window_of


class Camera:
    def __init__(self, program, out, prefix=""):
        self.program = program
        self.out = out
        self.prefix = prefix
        self.taken = []

    def shoot(self, acc, name):
        drv.wait_for(f"{acc.name!r} to be active", lambda: drv.state(acc, pyatspi.STATE_ACTIVE))
        time.sleep(PAINT_DELAY)
        x, y, width, height = self.program.wm.frame_rect(self.program.x_window(acc))
        name = self.prefix + name
        path = os.path.join(self.out, name)
        subprocess.run(
            ["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", path],
            check=True,
        )
        self.taken.append(name)
        print(f"{name}: {width}x{height} at {x},{y}")

    def shoot_screen(self, acc, name):
        """The whole screen while acc is the active window: where it stands beside the others."""
        drv.wait_for(f"{acc.name!r} to be active", lambda: drv.state(acc, pyatspi.STATE_ACTIVE))
        time.sleep(PAINT_DELAY)
        name = self.prefix + name
        subprocess.run(["import", "-window", "root", os.path.join(self.out, name)], check=True)
        self.taken.append(name)
        print(f"{name}: the screen")


def reference_windows(program, camera, page, info_cell, info_shot, table_cell, table_shot):
    page.press(T("Uitleg"))
    popup = program.window(
        f"the pop-up with {info_cell!r}", lambda w: drv.heard(info_cell) in [c.name for c in drv.children(w)]
    )
    camera.shoot(popup, info_shot)
    drv.do_action(
        drv.find(popup, pyatspi.ROLE_PUSH_BUTTON, T("uitgebreide lijst met voorbeelden")), "Press"
    )
    table = program.window(
        f"the table with {table_cell!r}", lambda w: table_cell in [c.name for c in drv.children(w)]
    )
    program.window_gone("the pop-up", popup)
    camera.shoot(table, table_shot)
    program.activate(page.acc)
    program.window_gone("the table", table)
    return program.page(page.name)


def walk(program, camera):
    page = program.page("FrmLeeftijd")
    page.next()
    alert = program.alert()
    camera.shoot(alert.acc, "melding.png")
    alert.answer(T("OK"))

    page = program.page("FrmLeeftijd")
    page.choose(T("51 - 60"))
    camera.shoot(page.acc, "leeftijd.png")
    page = page.go(T("Volgende"), "FrmHeelkunde")

    page.choose(T("majeure"))
    camera.shoot(page.acc, "heelkunde.png")
    page = reference_windows(
        program,
        camera,
        page,
        T("mineur"),
        "heelkunde-info.png",
        "MINOR",
        "heelkunde-uitgebreid.png",
    )
    page = page.go(T("Volgende"), "FrmAsa")

    # The anemia question is on the ASA 1 path only: there and back again.
    page.choose(T("ASA 1"))
    page = page.go(T("Volgende"), "FrmObees")
    page.choose(T("nee"))
    page = page.go(T("Volgende"), "FrmAnemie")
    page.choose(T("nee"))
    camera.shoot(page.acc, "anemie.png")
    page = page.go(T("Vorige"), "FrmObees")
    page = page.go(T("Vorige"), "FrmAsa")

    page.choose(T("ASA 2"))
    camera.shoot(page.acc, "asa.png")
    page = reference_windows(
        program, camera, page, "ASA 1", "asa-info.png", "ASA GRADE 2", "asa-uitgebreid.png"
    )
    page = page.go(T("Volgende"), "FrmObees")
    camera.shoot(page.acc, "obees.png")

    page.press(T("BMI berekenen"))
    calc = drv.Window(
        program, program.window("the BMI calculator", lambda w: w.name == drv.heard(T("BMI calculator")))
    )
    drv.set_text(calc.control(pyatspi.ROLE_TEXT, T("gewicht in kg")), "80")
    drv.set_text(calc.control(pyatspi.ROLE_TEXT, T("lengte in m")), "1,8")
    calc.press(T("Bereken BMI"))
    bmi = calc.control(pyatspi.ROLE_TEXT, T("BMI"))
    drv.wait_for("a BMI", lambda: drv.text_of(bmi) != "")
    camera.shoot(calc.acc, "bmi-calculator.png")
    calc.close()
    program.window_gone("the BMI calculator", calc.acc)

    page = program.page("FrmObees")
    page = page.go(T("Volgende"), "FrmComorbiditeit")
    page.tick(T("ernstige hypertensie"))
    page.choose(T("insulinedependent"))
    page.choose(T("gekend creatinine > 2"))
    page.tick(T("voorgeschiedenis van anemie of recent bloedverlies"))
    camera.shoot(page.acc, "comorbiditeit.png")
    page = page.go(T("Volgende"), "FrmGeneesmiddelen")
    page.tick(T("diuretica"))
    page.tick(T("anticoagulantia"))
    page.tick(T("voorgeschiedenis van anthracyclines (adriamycine, bleomycine)"))
    camera.shoot(page.acc, "geneesmiddelen.png")
    page = page.go(T("Volgende"), "FrmAnesthesie")
    page.choose(T("algemene"))
    camera.shoot(page.acc, "anesthesie.png")
    page = page.go(T("Volgende"), "FrmOnderzoeken")
    camera.shoot(page.acc, "onderzoeken.png")

    page.press(T("Toelichting"))
    explanation = program.window("the explanation", lambda w: w.name == T("Toelichting"))
    camera.shoot(explanation, "toelichting.png")
    camera.shoot_screen(explanation, "onderzoeken-toelichting.png")
    drv.press_key(drv.ESCAPE)
    program.window_gone("the explanation", explanation)
    page = program.page("FrmOnderzoeken")

    page.close()
    program.wait_exit(5)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--scale", help="Qt's scale factor for the program, e.g. 1.5")
    parser.add_argument("--lang", choices=sorted(TRANSLATIONS), help="the program's language")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    prefix = ""
    if args.lang:
        os.environ["LANG"] = LOCALES[args.lang]
        drv.use_translation(TRANSLATIONS[args.lang])
        prefix = f"{args.lang}-"
    if args.scale:
        os.environ["QT_SCALE_FACTOR"] = args.scale
        use_scale(float(args.scale))
        prefix += f"scale-{args.scale}x-"
    program = drv.Program(args.program, args.log)
    try:
        camera = Camera(program, args.out, prefix)
        walk(program, camera)
    finally:
        program.stop()
    print(f"{len(camera.taken)} screenshots in {args.out}")


if __name__ == "__main__":
    main()
