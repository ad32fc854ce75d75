"""The pages on a desktop of two monitors (desktop.sh's openbox-two-monitors): a page shown for
the first time opens centred on the monitor of the page the user leaves, whichever monitor that
is, and a page shown again comes back where it was left. The user moves the pages with the
mouse, dragging them by their title bars.

Run by run_e2e.sh inside the private desktop of desktop.sh:
    python3 test_monitors.py --program PATH/TO/preop --logs DIR
"""

import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_driver as drv  # noqa: E402

_MONITOR = re.compile(r"^\s*\d+: \+?(\*?)(\S+) (\d+)/\d+x(\d+)/\d+\+(\d+)\+(\d+)")


def monitors():
    """The X server's monitors, primary first: name, x, y, width, height."""
    listing = subprocess.run(
        ["xrandr", "--listmonitors"], check=True, capture_output=True, text=True
    ).stdout
    found = []
    for line in listing.splitlines():
        match = _MONITOR.match(line)
        if match:
            primary, name, width, height, x, y = match.groups()
            found.append((not primary, name, int(x), int(y), int(width), int(height)))
    return [monitor[1:] for monitor in sorted(found)]


def available(monitor):
    """The part of a monitor that windows may take: the monitor within the work area the window
    manager publishes, as Qt reads a screen's available geometry."""
    line = subprocess.run(
        ["xprop", "-root", "_NET_WORKAREA"], check=True, capture_output=True, text=True
    ).stdout
    ax, ay, aw, ah = (int(v) for v in line.split("=", 1)[1].split(",")[:4])
    _, x, y, w, h = monitor
    left, top = max(x, ax), max(y, ay)
    return (left, top, min(x + w, ax + aw) - left, min(y + h, ay + ah) - top)


def centre(rect):
    x, y, w, h = rect
    return (x + w / 2, y + h / 2)


def on(rect, monitor):
    """The rectangle's centre lies on the monitor."""
    cx, cy = centre(rect)
    _, x, y, w, h = monitor
    return x <= cx < x + w and y <= cy < y + h


class TwoMonitors(drv.ProgramTest):
    def setUp(self):
        if drv.DESKTOP != "openbox-two-monitors":
            self.skipTest("needs the desktop of two monitors")
        self.left, self.right = monitors()
        super().setUp()

    def frame(self, page):
        return self.program.wm.frame_rect(self.program.x_window(page.acc))

    def wait_centred(self, acc, monitor, what):
        """Waits until the window's frame is centred on the monitor's available area, to the
        pixel that an odd size leaves over."""
        area = available(monitor)
        window = self.program.x_window(acc)

        def centred():
            (x, y), (ax, ay) = centre(self.program.wm.frame_rect(window)), centre(area)
            return abs(x - ax) <= 1 and abs(y - ay) <= 1

        try:
            drv.wait_for(f"{what} centred on the monitor {monitor[0]}", centred)
        except drv.DriverError:
            frame = self.program.wm.frame_rect(window)
            self.fail(f"{what} at {frame}, not centred on {monitor[0]} {area}")

    def drag(self, page, by):
        """Drags the page by the middle of its title bar, by (dx, dy), with the real pointer, and
        waits until the program knows where the window manager has put it."""
        window = self.program.x_window(page.acc)
        wm = self.program.wm
        fx, fy, fw, _ = wm.frame_rect(window)
        title = (fx + fw // 2, fy + (wm.client_rect(window)[1] - fy) // 2)
        drv.xdotool("mousemove", "--sync", *title)
        drv.xdotool("mousedown", 1)
        steps = 8
        for i in range(1, steps + 1):
            drv.xdotool("mousemove", "--sync", title[0] + by[0] * i // steps,
                        title[1] + by[1] * i // steps)
        drv.xdotool("mouseup", 1)
        expected = (fx + by[0], fy + by[1])
        drv.wait_for(
            f"the page dragged to {expected}", lambda: wm.frame_rect(window)[:2] == expected
        )
        # The program's own idea of its place, on the accessibility bus, catches up with the
        # window manager's: only then does the program choose a monitor from it.
        drv.wait_for(
            "the program to know the page's new place",
            lambda: drv.extents(page.acc) == wm.client_rect(window),
        )

    def test_first_showing_on_the_monitor_of_the_page_left(self):
        page = self.program.page("FrmLeeftijd")
        self.wait_centred(page.acc, self.left, "question 1 at start")
        # The user takes question 1 to the right-hand monitor, below and right of its middle:
        # question 2 opens centred there, not where question 1 was dropped.
        cx, cy = centre(self.frame(page))
        rx, ry = centre(available(self.right))
        self.drag(page, (int(rx - cx) + 150, int(ry - cy) + 100))
        first = self.frame(page)
        self.assertTrue(on(first, self.right), f"question 1 dragged to {first}")
        page = self.answer(page, "16 - 50", "FrmHeelkunde")
        self.wait_centred(page.acc, self.right, "question 2, opened from the right-hand monitor")
        # A window opened from the page opens on the page's monitor too.
        page.press("Uitleg")
        popup = self.program.window("the surgery pop-up", lambda w: w.name != page.acc.name)
        self.wait_centred(popup, self.right, "the pop-up opened from question 2")
        drv.wait_keyboard("the pop-up", popup)
        drv.xdotool("key", "Escape")
        self.program.window_gone("the pop-up closed by Escape", popup)
        drv.wait_keyboard("question 2", page.acc)

        # Taken back to the primary monitor, question 2 opens question 3 there.
        cx, cy = centre(self.frame(page))
        lx, ly = centre(available(self.left))
        self.drag(page, (int(lx - cx) - 200, int(ly - cy) + 50))
        page = self.answer(page, "mineure", "FrmAsa")
        self.wait_centred(page.acc, self.left, "question 3, opened from the primary monitor")

        # Previous twice: question 1 comes back where it was left, on the right-hand monitor.
        page = page.go("Vorige", "FrmHeelkunde")
        page = page.go("Vorige", "FrmLeeftijd")
        window = self.program.x_window(page.acc)
        try:
            drv.wait_for(
                "question 1 back where it was left",
                lambda: self.program.wm.frame_rect(window) == first,
            )
        except drv.DriverError:
            self.fail(f"question 1 back at {self.program.wm.frame_rect(window)}, left at {first}")


if __name__ == "__main__":
    drv.main()
