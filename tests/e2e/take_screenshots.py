"""Walks the installed program through every page and side window, the explanation of the result
among them, and takes a screenshot of each window as it stands on the screen, cropped to the
window and the frame the window manager draws around it. Run by scripts/screenshots.sh inside
the private desktop of desktop.sh:
    python3 take_screenshots.py --program PATH/TO/preop --out DIR --log FILE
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

# What is on the screen trails the accessible state by a repaint.
PAINT_DELAY = 0.4


class Camera:
    def __init__(self, program, out):
        self.program = program
        self.out = out
        self.taken = []

    def shoot(self, acc, name):
        drv.wait_for(f"{acc.name!r} to be active", lambda: drv.state(acc, pyatspi.STATE_ACTIVE))
        time.sleep(PAINT_DELAY)
        x, y, width, height = self.program.wm.frame_rect(self.program.x_window(acc))
        path = os.path.join(self.out, name)
        subprocess.run(
            ["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", path],
            check=True,
        )
        self.taken.append(name)
        print(f"{name}: {width}x{height} at {x},{y}")


def reference_windows(program, camera, page, info_cell, info_shot, table_cell, table_shot):
    page.press("Uitleg")
    popup = program.window(
        f"the pop-up with {info_cell!r}", lambda w: info_cell in [c.name for c in drv.children(w)]
    )
    camera.shoot(popup, info_shot)
    drv.do_action(
        drv.find(popup, pyatspi.ROLE_PUSH_BUTTON, "uitgebreide lijst met voorbeelden"), "Press"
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
    alert.answer("OK")

    page = program.page("FrmLeeftijd")
    page.choose("51 - 60")
    camera.shoot(page.acc, "leeftijd.png")
    page = page.go("Volgende", "FrmHeelkunde")

    page.choose("majeure")
    camera.shoot(page.acc, "heelkunde.png")
    page = reference_windows(
        program,
        camera,
        page,
        "mineur",
        "heelkunde-info.png",
        "MINOR",
        "heelkunde-uitgebreid.png",
    )
    page = page.go("Volgende", "FrmAsa")

    # The anemia question is on the ASA 1 path only: there and back again.
    page.choose("ASA 1")
    page = page.go("Volgende", "FrmObees")
    page.choose("nee")
    page = page.go("Volgende", "FrmAnemie")
    page.choose("nee")
    camera.shoot(page.acc, "anemie.png")
    page = page.go("Vorige", "FrmObees")
    page = page.go("Vorige", "FrmAsa")

    page.choose("ASA 2")
    camera.shoot(page.acc, "asa.png")
    page = reference_windows(
        program, camera, page, "ASA 1", "asa-info.png", "ASA GRADE 2", "asa-uitgebreid.png"
    )
    page = page.go("Volgende", "FrmObees")
    camera.shoot(page.acc, "obees.png")

    page.press("BMI berekenen")
    calc = drv.Window(
        program, program.window("the BMI calculator", lambda w: w.name == "BMI calculator")
    )
    drv.set_text(calc.control(pyatspi.ROLE_TEXT, "gewicht in kg"), "80")
    drv.set_text(calc.control(pyatspi.ROLE_TEXT, "lengte in m"), "1,8")
    calc.press("Bereken BMI")
    bmi = calc.control(pyatspi.ROLE_TEXT, "BMI")
    drv.wait_for("a BMI", lambda: drv.text_of(bmi) != "")
    camera.shoot(calc.acc, "bmi-calculator.png")
    calc.close()
    program.window_gone("the BMI calculator", calc.acc)

    page = program.page("FrmObees")
    page = page.go("Volgende", "FrmComorbiditeit")
    page.tick("ernstige hypertensie")
    page.choose("insulinedependent")
    page.choose("gekend creatinine > 2")
    page.tick("voorgeschiedenis van anemie of recent bloedverlies")
    camera.shoot(page.acc, "comorbiditeit.png")
    page = page.go("Volgende", "FrmGeneesmiddelen")
    page.tick("diuretica")
    page.tick("anticoagulantia")
    page.tick("voorgeschiedenis van anthracyclines (adriamycine, bleomycine)")
    camera.shoot(page.acc, "geneesmiddelen.png")
    page = page.go("Volgende", "FrmAnesthesie")
    page.choose("algemene")
    camera.shoot(page.acc, "anesthesie.png")
    page = page.go("Volgende", "FrmOnderzoeken")
    camera.shoot(page.acc, "onderzoeken.png")

    page.press("Toelichting")
    explanation = program.window("the explanation", lambda w: w.name == "Toelichting")
    camera.shoot(explanation, "toelichting.png")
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
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    program = drv.Program(args.program, args.log)
    try:
        camera = Camera(program, args.out)
        walk(program, camera)
    finally:
        program.stop()
    print(f"{len(camera.taken)} screenshots in {args.out}")


if __name__ == "__main__":
    main()
