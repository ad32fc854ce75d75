"""The side windows and the pages under a real X server and window manager: where they open
(and where a page comes back once the screen is made smaller),
Escape on the reference windows, and windows that another program destroys (X DestroyWindow, as
`xdotool windowclose` does).

Run by run_e2e.sh inside the private desktop of desktop.sh:
    python3 test_side_windows.py --program PATH/TO/preop --logs DIR
"""

import os
import subprocess
import sys
import time

import pyatspi

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_driver as drv  # noqa: E402

EXIT_TIMEOUT = 5.0




def work_area():
    """The screen's area that windows may take, as the window manager publishes it and as Qt
    reads it for the available geometry: x, y, width, height. A window manager that publishes
    none (KDE's without its panel) leaves the whole screen, for Qt too."""
    line = subprocess.run(
        ["xprop", "-root", "_NET_WORKAREA"], check=True, capture_output=True, text=True
    ).stdout
    if "=" not in line:
        size = drv.xdotool("getdisplaygeometry").split()
        return (0, 0, int(size[0]), int(size[1]))
    values = [int(v) for v in line.split("=", 1)[1].split(",")[:4]]
    if len(values) != 4:
        raise drv.DriverError(f"no work area in {line!r}")
    return tuple(values)


class SideWindowTest(drv.ProgramTest):
    def open_popup(self, page, cell):
        page.press("Uitleg")
        popup = self.program.window(
            f"the pop-up with {cell!r}",
            lambda w: drv.heard(cell) in [c.name for c in drv.children(w)],
        )
        drv.wait_keyboard("the pop-up", popup)
        return popup

    def assert_centred(self, rect, what):
        """The rectangle's centre lies on the centre of the screen's work area, to the pixel that
        an odd size leaves over."""
        area = work_area()
        ax, ay, aw, ah = area
        x, y, w, h = rect
        self.assertLessEqual(abs((x + w / 2) - (ax + aw / 2)), 1, f"{what} at {rect} in {area}")
        self.assertLessEqual(abs((y + h / 2) - (ay + ah / 2)), 1, f"{what} at {rect} in {area}")


class Placement(SideWindowTest):
    def test_windows_are_centred_frame_included(self):
        if drv.DESKTOP == "sway-x11":
            # It draws title bars around its X windows but publishes no frame
            # (_NET_FRAME_EXTENTS): the program centres the client area there.
            self.skipTest("sway tells no X client its frame")
        page = self.program.page("FrmLeeftijd")
        wm = self.program.wm
        window = self.program.x_window(page.acc)
        frame = wm.frame_rect(window)
        # The page has a title bar: centring its client area alone would leave it low.
        self.assertGreater(frame[3] - wm.client_rect(window)[3], 10, "a framed page")
        self.assert_centred(frame, "the first page with its frame")

        page = self.answer(page, "16 - 50", "FrmHeelkunde")
        popup = self.open_popup(page, "mineur")
        window = self.program.x_window(popup)
        self.assertEqual(wm.frame_rect(window), wm.client_rect(window), "a frameless pop-up")
        self.assert_centred(wm.frame_rect(window), "the surgery pop-up")
        drv.xdotool("key", "Escape")
        self.program.window_gone("the surgery pop-up", popup)

        page = self.program.page("FrmHeelkunde")
        page = self.answer(page, "mineure", "FrmAsa")
        page = self.answer(page, "ASA 1", "FrmObees")
        calc = self.open_calculator(page)
        self.assert_centred(
            wm.frame_rect(self.program.x_window(calc.acc)), "the calculator with its frame"
        )


class Escape(SideWindowTest):
    def test_escape_closes_popup_and_table(self):
        page = self.program.page("FrmLeeftijd")
        page = self.answer(page, "51 - 60", "FrmHeelkunde")
        page.choose("majeure")

        # A real key press, to whatever window has the focus.
        popup = self.open_popup(page, "mineur")
        drv.xdotool("key", "Escape")
        self.program.window_gone("the surgery pop-up", popup)
        # The page is active again, with its answer, and "?" works as before.
        page = self.program.page("FrmHeelkunde")
        self.assertEqual(page.selected(), ["majeure"])

        popup = self.open_popup(page, "mineur")
        drv.do_action(
            drv.find(popup, pyatspi.ROLE_PUSH_BUTTON, "uitgebreide lijst met voorbeelden"), "Press"
        )
        table = self.program.window(
            "the surgery table", lambda w: "INTERMEDIATE" in [c.name for c in drv.children(w)]
        )
        self.program.window_gone("the surgery pop-up", popup)
        drv.wait_keyboard("the table", table)
        # Whatever the window manager does with the focus as the pop-up goes, the table stays.
        time.sleep(0.5)
        self.assertTrue(drv.state(table, pyatspi.STATE_ACTIVE), "the table lost the focus")
        drv.xdotool("key", "Escape")
        self.program.window_gone("the surgery table", table)

        page = self.program.page("FrmHeelkunde")
        self.assertEqual(page.selected(), ["majeure"])
        page = page.go("Volgende", "FrmAsa")
        self.assertTrue(self.program.running())


class DestroyedFromOutside(SideWindowTest):
    def test_destroyed_calculator_opens_fresh(self):
        page = self.to_obesity_page()
        calc = self.open_calculator(page)
        drv.set_text(calc.control(pyatspi.ROLE_TEXT, "gewicht in kg"), "80")

        drv.xdotool("windowclose", self.program.x_window(calc.acc))
        self.program.window_gone("the destroyed calculator", calc.acc)
        time.sleep(0.5)
        self.assertTrue(self.program.running())

        # The next click opens a fresh calculator, with empty boxes.
        page = self.program.page("FrmObees")
        calc = self.open_calculator(page)
        weight = calc.control(pyatspi.ROLE_TEXT, "gewicht in kg")
        self.assertEqual(drv.text_of(weight), "")
        drv.wait_for(
            "the weight box to have the focus", lambda: drv.state(weight, pyatspi.STATE_FOCUSED)
        )
        # And it computes.
        drv.set_text(weight, "80")
        drv.set_text(calc.control(pyatspi.ROLE_TEXT, "lengte in m"), "1,8")
        calc.press("Bereken BMI")
        bmi = calc.control(pyatspi.ROLE_TEXT, "BMI")
        drv.wait_for("BMI 24,69", lambda: drv.text_of(bmi) == "24,69")

    def test_destroyed_page_ends_program(self):
        page = self.program.page("FrmLeeftijd")
        page = self.answer(page, "16 - 50", "FrmHeelkunde")
        drv.xdotool("windowclose", self.program.x_window(page.acc))
        self.assertEqual(self.program.wait_exit(EXIT_TIMEOUT), 0)


class SmallerScreen(SideWindowTest):
    def set_screen(self, width, height):
        """The X server's screen set to another size, as a monitor changed or a remote desktop
        resized does (xrandr: a mode of that size on Xvfb's one output)."""
        mode = f"{width}x{height}"
        modes = subprocess.run(["xrandr"], check=True, capture_output=True, text=True).stdout
        if mode not in modes.split():
            subprocess.run(["xrandr", "--newmode", mode, "60", str(width), str(width + 32),
                            str(width + 112), str(width + 224), str(height), str(height + 3),
                            str(height + 7), str(height + 24)], check=True)
            subprocess.run(["xrandr", "--addmode", "screen", mode], check=True)
        subprocess.run(["xrandr", "--output", "screen", "--mode", mode, "--fb", mode], check=True)
        drv.wait_for(f"a work area of {mode}", lambda: work_area()[2:] == (width, height))

    def test_page_left_off_a_smaller_screen_comes_back_inside(self):
        if drv.DESKTOP != "openbox":
            self.skipTest("the screen is resized on Xvfb's own output")
        x, y, width, height = work_area()
        self.addCleanup(self.set_screen, width, height)
        page = self.program.page("FrmLeeftijd")
        wm = self.program.wm
        first = self.program.x_window(page.acc)
        page = self.answer(page, "16 - 50", "FrmHeelkunde")
        # Question 1 was centred on the large screen; on the small one it would lie half off.
        self.set_screen(640, 480)
        page.go("Vorige", "FrmLeeftijd")
        small = (0, 0, 640, 480)
        drv.wait_for(
            "question 1 inside the smaller screen",
            lambda: _inside(wm.frame_rect(first), small),
        )


def _inside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah


if __name__ == "__main__":
    drv.main()
