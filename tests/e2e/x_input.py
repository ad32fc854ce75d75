"""Bursts of real input whose gaps are the X server's, and the server's own times of the presses it
delivered: what a burst test needs to know that its premise held.

xdotool sleeps between the clicks of a burst in its own process, so on a loaded machine the gaps
it means can reach the server stretched. XTEST lets the client name a delay that the server waits
out itself before it processes the event (the client's later requests wait behind it): a burst
sent that way has the gaps meant by the server's clock, whatever the sender's scheduling.
What reached the program is read from the display the program reads (under mutter's or sway's
X11 their Xwayland, which a nested compositor feeds), as XInput2 raw events: selected on the root
window, they carry the server's time of every press, whoever has the focus or a grab.
"""

import ctypes
import ctypes.util
import threading
import time

_X = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_XI = ctypes.CDLL(ctypes.util.find_library("Xi") or "libXi.so.6")
_XTST = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")

_X.XOpenDisplay.restype = ctypes.c_void_p
_X.XOpenDisplay.argtypes = [ctypes.c_char_p]
_X.XCloseDisplay.argtypes = [ctypes.c_void_p]
_X.XDefaultRootWindow.restype = ctypes.c_ulong
_X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_X.XKeysymToKeycode.restype = ctypes.c_ubyte
_X.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_X.XStringToKeysym.restype = ctypes.c_ulong
_X.XStringToKeysym.argtypes = [ctypes.c_char_p]
_X.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_X.XFlush.argtypes = [ctypes.c_void_p]
_X.XPending.argtypes = [ctypes.c_void_p]
_X.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
_X.XGetEventData.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
_X.XFreeEventData.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
_X.XQueryExtension.argtypes = [ctypes.c_void_p, ctypes.c_char_p] + [
    ctypes.POINTER(ctypes.c_int)
] * 3
_XTST.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
_XTST.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


class _EventMask(ctypes.Structure):
    _fields_ = [
        ("deviceid", ctypes.c_int),
        ("mask_len", ctypes.c_int),
        ("mask", ctypes.POINTER(ctypes.c_ubyte)),
    ]


# The head that every XInput2 event shares with its XGenericEventCookie.
_GENERIC_HEAD = [
    ("type", ctypes.c_int),
    ("serial", ctypes.c_ulong),
    ("send_event", ctypes.c_int),
    ("display", ctypes.c_void_p),
    ("extension", ctypes.c_int),
    ("evtype", ctypes.c_int),
]


class _Cookie(ctypes.Structure):
    _fields_ = _GENERIC_HEAD + [("cookie", ctypes.c_uint), ("data", ctypes.c_void_p)]


class _RawEvent(ctypes.Structure):
    # XIRawEvent up to the detail.
    _fields_ = _GENERIC_HEAD + [
        ("time", ctypes.c_ulong),
        ("deviceid", ctypes.c_int),
        ("sourceid", ctypes.c_int),
        ("detail", ctypes.c_int),
    ]


_XI.XISelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_EventMask), ctypes.c_int]
_XI.XIQueryVersion.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]

_GENERIC_EVENT = 35
_XI_ALL_MASTER_DEVICES = 1
_XI_RAW_KEY_PRESS = 13
_XI_RAW_BUTTON_PRESS = 15


class InputError(RuntimeError):
    pass


def _open(display):
    handle = _X.XOpenDisplay(display.encode())
    if not handle:
        raise InputError(f"cannot open the X display {display!r}")
    return handle


def send_burst(display, presses, gap_ms, key=None):
    """Presses at the pointer, gap_ms apart by the X server's clock of display, each released at
    once: presses presses of the left button (or of key, an X keysym name such as "space"), or
    a list of presses, each a keysym name or None for the left button (a Space and a click that
    land together)."""
    sequence = presses if isinstance(presses, (list, tuple)) else [key] * presses
    handle = _open(display)
    try:
        codes = {}
        for name in set(p for p in sequence if p):
            codes[name] = _X.XKeysymToKeycode(handle, _X.XStringToKeysym(name.encode()))
            if not codes[name]:
                raise InputError(f"no key {name!r} on {display}")
        for at, press in enumerate(sequence):
            delay = gap_ms if at else 0
            if press:
                _XTST.XTestFakeKeyEvent(handle, codes[press], True, delay)
                _XTST.XTestFakeKeyEvent(handle, codes[press], False, 0)
            else:
                _XTST.XTestFakeButtonEvent(handle, 1, True, delay)
                _XTST.XTestFakeButtonEvent(handle, 1, False, 0)
        # Returns once the server has processed them all, the delays included.
        _X.XSync(handle, 0)
    finally:
        _X.XCloseDisplay(handle)


class DeliveredPresses:
    """While it is entered, records the X server's time of every key and button press delivered
    on display (XInput2 raw events on its root window)."""

    def __init__(self, display):
        self.display = display
        self.presses = []  # (time in ms, "key" or "button")
        self._stop = threading.Event()
        self._ready = threading.Event()
        self._error = None
        self._thread = threading.Thread(target=self._record, daemon=True)

    def __enter__(self):
        self._thread.start()
        self._ready.wait(10)
        if self._error:
            raise InputError(self._error)
        if not self._ready.is_set():
            raise InputError(f"no raw events selected on {self.display} within 10 s")
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join(5)

    def wait_for(self, count, timeout=1.0):
        """Waits until count presses were delivered, or timeout seconds, and returns the gaps in
        ms between those delivered. A compositor may deliver fewer: one routes nothing to a
        window just mapped until it has its surface (mutter's X11)."""
        deadline = time.monotonic() + timeout
        while len(self.presses) < count and time.monotonic() < deadline:
            time.sleep(0.01)
        return self.gaps()

    def gaps(self):
        times = [t for t, _ in self.presses]
        return [later - earlier for earlier, later in zip(times, times[1:])]

    def _record(self):
        try:
            handle = _open(self.display)
        except InputError as error:
            self._error = str(error)
            self._ready.set()
            return
        try:
            opcode, first_event, first_error = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
            if not _X.XQueryExtension(
                handle, b"XInputExtension", opcode, first_event, first_error
            ):
                self._error = f"{self.display} has no XInput extension"
                return
            major, minor = ctypes.c_int(2), ctypes.c_int(2)
            _XI.XIQueryVersion(handle, major, minor)
            bits = (ctypes.c_ubyte * 4)()
            for kind in (_XI_RAW_KEY_PRESS, _XI_RAW_BUTTON_PRESS):
                bits[kind >> 3] |= 1 << (kind & 7)
            mask = _EventMask(_XI_ALL_MASTER_DEVICES, len(bits), bits)
            _XI.XISelectEvents(handle, _X.XDefaultRootWindow(handle), ctypes.byref(mask), 1)
            _X.XSync(handle, 0)
            self._ready.set()
            event = (ctypes.c_long * 24)()
            while not self._stop.is_set():
                if not _X.XPending(handle):
                    time.sleep(0.002)
                    continue
                _X.XNextEvent(handle, event)
                cookie = _Cookie.from_buffer(event)
                if cookie.type != _GENERIC_EVENT or cookie.extension != opcode.value:
                    continue
                if not _X.XGetEventData(handle, ctypes.byref(cookie)):
                    continue
                try:
                    if cookie.evtype in (_XI_RAW_KEY_PRESS, _XI_RAW_BUTTON_PRESS):
                        raw = _RawEvent.from_address(cookie.data)
                        kind = "key" if cookie.evtype == _XI_RAW_KEY_PRESS else "button"
                        self.presses.append((raw.time, kind))
                finally:
                    _X.XFreeEventData(handle, ctypes.byref(cookie))
        finally:
            self._ready.set()
            _X.XCloseDisplay(handle)
