"""Drives the running program the way an assistive technology does: it finds the program's windows
and controls on the accessibility bus by role and accessible name, reads their states and texts,
and works them through their accessible actions and text interfaces. Only what no accessible
interface offers goes another way: a mouse click (synthesised by the accessibility registry) to
activate a window, and the window manager to close one or to tell where its frame is.

Shared by the end-to-end test and the screenshot script. Needs DISPLAY and the session bus of the
private desktop that desktop.sh starts.
"""

import argparse
import ctypes
import ctypes.util
import os
import subprocess
import sys
import time
import unittest

import warnings
import xml.etree.ElementTree

import pyatspi
import x_input


def quiet_warnings():
    """pyatspi itself still calls the interface getters that libatspi marks as deprecated; a test
    runner that resets the warning filters calls this again."""
    warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")


quiet_warnings()

TIMEOUT = 15.0
# s: the result page takes no press of mouse or keys on START for this long after it appears.
READING_TIME = 1.0
# How long the program may take to end once its last window closed.
CLOSE_TIMEOUT = 5.0

# The desktop that desktop.sh started (openbox, mutter-wayland, mutter-x11, mutter-xorg, weston,
# kwin-wayland, kwin-x11, sway-x11, sway-wayland), and the X display that takes real input there
# (none on weston).
DESKTOP = os.environ.get("PREOP_DESKTOP", "openbox")
INPUT_DISPLAY = os.environ.get("PREOP_INPUT_DISPLAY", os.environ.get("DISPLAY", ""))
# The program on Wayland: it cannot see where its windows are (its accessible extents are
# relative to each window), and no other client can ask about or close its windows.
WAYLAND = DESKTOP in ("mutter-wayland", "kwin-wayland", "sway-wayland", "weston")
# Whether a window is ever activated: weston's headless seat has neither keyboard nor pointer.
ACTIVATES = DESKTOP != "weston"
QUESTION_TITLE = "preoperatief onderzoek"

# The wizard pages, told apart by the caption of their frame and their question text: every page
# has the same window caption.
PAGES = {
    "FrmLeeftijd": ("Vraag 1", "Leeftijd?"),
    "FrmHeelkunde": ("Vraag 2", "Welke heelkunde?"),
    "FrmAsa": ("Vraag 3", "Welke ASA-classificatie?"),
    "FrmObees": ("Vraag 4", "Is de patiënt obees? (BMI > 30)"),
    "FrmAnemie": (
        "Vraag 5",
        "Is er een voorgeschiedenis van anemie of is er recent bloedverlies?",
    ),
    "FrmComorbiditeit": ("Vraag 5", "Welke comorbiditeit heeft de patiënt?"),
    "FrmGeneesmiddelen": ("Vraag 6", "Welke geneesmiddelen neemt de patiënt?"),
    "FrmAnesthesie": ("Vraag 7", "Welke anesthesie?"),
    "FrmOnderzoeken": ("", "Vereiste onderzoeken:"),
}

# The driver names controls and windows by the program's Dutch texts. For a run of the program in
# another language, use_translation() reads the program's translation file, and tr() then gives
# the text the program shows for a Dutch one. Every end-to-end test takes the texts of another
# language from these files, never from a copy of its own.
_TRANSLATION = {}
TRANSLATION_FILES = {
    "fr": os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "translations", "preop_fr.ts"
    )
}


def read_translation(path):
    """Dutch text -> translation, for every message of a Qt .ts file."""
    texts = {}
    for message in xml.etree.ElementTree.parse(path).getroot().iter("message"):
        texts[message.findtext("source")] = message.findtext("translation")
    return texts


def use_translation(path):
    _TRANSLATION.clear()
    _TRANSLATION.update(read_translation(path))
    language = "fr" if path == TRANSLATION_FILES["fr"] else "nl"
    _HEARD.clear()
    _HEARD.update(HEARD[language])
    _HEARD_LINES.clear()
    _HEARD_LINES.update(HEARD_LINES[language])


def use_dutch():
    """Back to the program's own language after use_translation()."""
    _TRANSLATION.clear()
    _HEARD.clear()
    _HEARD.update(HEARD["nl"])
    _HEARD_LINES.clear()
    _HEARD_LINES.update(HEARD_LINES["nl"])


def tr(dutch):
    return _TRANSLATION.get(dutch, dutch)


# What a screen reader is given for a text the program shows, where a voice would misread the text
# as shown (the program's spoken forms, ui/spoken_text.h): ranges and comparisons in words, hyphens
# between letters as blanks, abbreviations as their letters. By language; every other text is
# given as it is shown. The drivers find controls by the texts shown, through heard().
HEARD = {
    "nl": {
        "16 - 50": "16 tot 50",
        "51 - 60": "51 tot 60",
        "61 - 70": "61 tot 70",
        "< 16": "jonger dan 16",
        "> 70": "ouder dan 70",
        "ASA 1": "A es A 1",
        "ASA 2": "A es A 2",
        "ASA 3": "A es A 3",
        "ASA 4": "A es A 4",
        "ASA-classificatie": "A es A classificatie",
        "B-blokkers": "B blokkers",
        "BMI": "B M I",
        "BMI :": "B M I :",
        "BMI berekenen": "B M I berekenen",
        "BMI calculator": "B M I calculator",
        "Bereken BMI": "Bereken B M I",
        "Dit programma is niet van toepassing voor deze ASA-classificatie.":
            "Dit programma is niet van toepassing voor deze A es A classificatie.",
        "Is de patiënt obees? (BMI > 30)": "Is de patiënt obees? (B M I meer dan 30)",
        "Obesitas (BMI > 30)": "Obesitas (B M I meer dan 30)",
        "Selecteer eerst een ASA-classificatie": "Selecteer eerst een A es A classificatie",
        "Uitleg ASA-classificatie": "Uitleg A es A classificatie",
        "Voorbeelden ASA-classificatie": "Voorbeelden A es A classificatie",
        "Welke ASA-classificatie?": "Welke A es A classificatie?",
        "anti-aritmica": "anti aritmica",
        "ernstig (ASA 3)": "ernstig (A es A 3)",
        "gekend creatinine <= 2": "gekend creatinine ten hoogste 2",
        "gekend creatinine > 2": "gekend creatinine meer dan 2",
        "leeftijd < 16": "leeftijd jonger dan 16",
        "matige COPD, astma, restrictief longlijden":
            "matige C O P D, astma, restrictief longlijden",
        "voorgeschiedenis TIA/CVA": "voorgeschiedenis T I A/C V A",
    },
    "fr": {
        "16 - 50": "16 à 50",
        "51 - 60": "51 à 60",
        "61 - 70": "61 à 70",
        "< 16": "moins de 16",
        "> 70": "plus de 70",
        "ASA 1": "A S A 1",
        "ASA 2": "A S A 2",
        "ASA 3": "A S A 3",
        "ASA 4": "A S A 4",
        "BPCO modérée, asthme, pneumopathie restrictive":
            "B P C O modérée, asthme, pneumopathie restrictive",
        "Calculateur d'IMC": "Calculateur d'I M C",
        "Calculer l'IMC": "Calculer l'I M C",
        "Ce programme ne s'applique pas à cette classe ASA.":
            "Ce programme ne s'applique pas à cette classe A S A.",
        "Classe ASA": "Classe A S A",
        "Exemples de classe ASA": "Exemples de classe A S A",
        "IMC": "I M C",
        "IMC\u00a0:": "I M C\u00a0:",
        "Informations sur la classe ASA": "Informations sur la classe A S A",
        "Le patient est-il obèse\u00a0? (IMC > 30)": "Le patient est il obèse\u00a0? (I M C plus de 30)",
        "Obésité (IMC > 30)": "Obésité (I M C plus de 30)",
        "Quelle classe ASA\u00a0?": "Quelle classe A S A\u00a0?",
        "Quelles comorbidités le patient présente-t-il\u00a0?":
            "Quelles comorbidités le patient présente til\u00a0?",
        "Quels médicaments le patient prend-il\u00a0?": "Quels médicaments le patient prend il\u00a0?",
        "Sélectionnez d'abord une classe ASA": "Sélectionnez d'abord une classe A S A",
        "Voulez-vous quitter le programme\u00a0?": "Voulez vous quitter le programme\u00a0?",
        "Y a-t-il un antécédent d'anémie ou une perte de sang récente\u00a0?":
            "Y a til un antécédent d'anémie ou une perte de sang récente\u00a0?",
        "antécédent d'AIT/AVC": "antécédent d'A I T/A V C",
        "créatinine connue <= 2": "créatinine connue au plus 2",
        "créatinine connue > 2": "créatinine connue plus de 2",
        "p. ex. HRT abdominale, thyroïdectomie, laminectomie, RTUP":
            "p. ex. HRT abdominale, thyroïdectomie, laminectomie, R T U P",
        "sévère (ASA 3)": "sévère (A S A 3)",
        "Âge < 16 ans": "Âge moins de 16 ans",
    },
}
_HEARD = dict(HEARD["nl"])

# A line of required tests as a screen reader is given it outside the result page's list (the
# explanation): without the dash that begins it, its abbreviations spelt.
HEARD_LINES = {
    "nl": {
        "- neem EKG": "neem E K G",
        "- neem nierfunctie, K+ en EKG": "neem nierfunctie, K+ en E K G",
        "- neem nierfunctie en K+": "neem nierfunctie en K+",
        "- neem glycemie": "neem glycemie",
        "- neem RxTx": "neem RxTx",
        "- B-blokkers, zo geen CI": "B blokkers, zo geen C I",
        "- B-blokkers, zo geen CI / uitstel / verder cardiaal nazicht":
            "B blokkers, zo geen C I / uitstel / verder cardiaal nazicht",
        "- neem Echo cor": "neem Echo cor",
        "- neem longfunctie": "neem longfunctie",
        "- neem Cofo": "neem Cofo",
        "- neem hemostase": "neem hemostase",
        "- neem eventueel hemostase (individuele indicatiestelling)":
            "neem eventueel hemostase (individuele indicatiestelling)",
        "- neem urinesediment": "neem urinesediment",
    },
    "fr": {
        "- ECG": "E C G",
        "- fonction rénale, K+ et ECG": "fonction rénale, K+ et E C G",
        "- fonction rénale et K+": "fonction rénale et K+",
        "- glycémie": "glycémie",
        "- RX thorax": "RX thorax",
        "- bêtabloquants, sauf CI": "bêtabloquants, sauf C I",
        "- bêtabloquants, sauf CI / report de l'intervention / mise au point cardiologique":
            "bêtabloquants, sauf C I / report de l'intervention / mise au point cardiologique",
        "- échographie cardiaque": "échographie cardiaque",
        "- épreuves fonctionnelles respiratoires": "épreuves fonctionnelles respiratoires",
        "- hémogramme": "hémogramme",
        "- bilan d'hémostase": "bilan d'hémostase",
        "- bilan d'hémostase à discuter (au cas par cas)":
            "bilan d'hémostase à discuter (au cas par cas)",
        "- sédiment urinaire": "sédiment urinaire",
    },
}
_HEARD_LINES = dict(HEARD_LINES["nl"])


def heard(shown):
    """What a screen reader is given for a text shown, line by line."""
    return "\r\n".join(
        "\n".join(_HEARD.get(part, part) for part in line.split("\n"))
        for line in shown.split("\r\n")
    )


def heard_line(line):
    """A line of required tests as a screen reader is given it in the explanation."""
    return _HEARD_LINES.get(line, line)


def shown_of(name):
    """The text shown for what a screen reader is given: heard() undone."""
    for shown, spoken in _HEARD.items():
        if spoken == name:
            return shown
    return name


TOP_LEVEL_ROLES = (
    pyatspi.ROLE_FRAME,
    pyatspi.ROLE_FILLER,
    pyatspi.ROLE_WINDOW,
    pyatspi.ROLE_DIALOG,
    pyatspi.ROLE_ALERT,
    # The example tables: the window itself is the table a screen reader reads.
    pyatspi.ROLE_TABLE,
)


class DriverError(AssertionError):
    """What the program shows is not what the driver waited for."""


def wait_for(what, probe, timeout=TIMEOUT, interval=0.05):
    """Polls probe until it returns something true, and returns that; fails after timeout."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            result = probe()
            if result:
                return result
        except Exception as error:  # the tree changes under us while windows come and go
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise DriverError(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(interval)


# --- accessible objects ----------------------------------------------------------------------


def is_showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def state(acc, which):
    return acc.getState().contains(which)


def is_checked(acc):
    return state(acc, pyatspi.STATE_CHECKED)


def children(acc):
    return [acc.getChildAtIndex(i) for i in range(acc.childCount)]


def descendants(acc):
    """Every showing accessible below acc, depth first in child order."""
    for child in children(acc):
        if child is None or not is_showing(child):
            continue
        yield child
        yield from descendants(child)


def every_descendant(acc):
    """Every accessible below acc, shown or not (a hidden window's controls too)."""
    for child in children(acc):
        if child is None:
            continue
        yield child
        yield from every_descendant(child)


def find_all(acc, role, name=None):
    """The showing controls of this role below acc, those named name (as shown) alone if given."""
    said = None if name is None else heard(name)
    return [
        d for d in descendants(acc) if d.getRole() == role and (said is None or d.name == said)
    ]


def find(acc, role, name):
    """The one showing control of this role and accessible name below acc."""
    found = find_all(acc, role, name)
    if len(found) != 1:
        raise DriverError(
            f"expected one {pyatspi.Role(role).value_nick} named {name!r}, found {len(found)}"
        )
    return found[0]


def text_of(acc):
    """The whole text of a text box through its Text interface; a label, which Qt 6.4 exposes
    without one, by its accessible name, which is its text."""
    try:
        text = acc.queryText()
    except NotImplementedError:
        return acc.name
    return text.getText(0, text.characterCount)


def set_text(acc, value):
    """Replaces a text box's contents through its EditableText interface, as a braille display
    or dictation would."""
    if not acc.queryEditableText().setTextContents(value):
        raise DriverError(f"{acc.name!r} refused the text {value!r}")
    wait_for(f"{acc.name!r} to hold {value!r}", lambda: text_of(acc) == value)


# What a tree's items are on the bus: Qt 6.4's bridge gives a tree item (QAccessible::TreeItem)
# the role of a table cell.
TREE_ITEM_ROLES = (pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_TABLE_CELL)


def node_above(acc):
    """The object a tree item's relation NODE_CHILD_OF names: the item it stands below, or the
    tree for an item at the top; None without the relation."""
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_NODE_CHILD_OF:
            return relation.getTarget(0)
    return None


def tree_level(item):
    """A tree item's level as a screen reader counts it from the node relations: 1 at the top."""
    level, node = 0, item
    while node is not None and node.getRole() != pyatspi.ROLE_TREE:
        level += 1
        if level > 20:
            raise DriverError(f"no tree above {item.name!r}")
        node = node_above(node)
    if node is None:
        raise DriverError(f"{item.name!r} is in no tree by its relations")
    return level


def tree_items(window):
    """The one tree of a window, and its items in order, each as (level, name)."""
    (tree,) = find_all(window, pyatspi.ROLE_TREE)
    items = [c for c in children(tree) if c is not None]
    for item in items:
        if item.getRole() not in TREE_ITEM_ROLES:
            raise DriverError(f"{item.getRoleName()} {item.name!r} in the tree is no tree item")
    return tree, [(tree_level(item), item.name) for item in items]


def do_action(acc, action):
    actions = acc.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise DriverError(f"{acc.name!r} offers {names}, not {action!r}")
    if not actions.doAction(names.index(action)):
        raise DriverError(f"{acc.name!r} refused {action!r}")


def extents(acc):
    """Where a control or window is on the screen. On Wayland the program knows places only
    within each window: the one page on screen is found on the compositor's output."""
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if WAYLAND:
        x, y = page_origin_on_screen()
        return (box.x + x, box.y + y, box.width, box.height)
    return (box.x, box.y, box.width, box.height)


# The client area every page is designed for.
PAGE_SIZE = (539, 402)


def page_origin_on_screen():
    """The top left corner of the client area of the one page on a nested compositor's output:
    its drawn title bar above it, equal margins on the other sides."""
    if not INPUT_DISPLAY:
        raise unittest.SkipTest(f"{DESKTOP} has no screen to find a window on")

    def probe():
        area = light_area_on_screen()
        if area and area[2] >= PAGE_SIZE[0] and area[3] >= PAGE_SIZE[1]:
            return area
        return None

    x, y, width, height = wait_for("the page drawn on the screen", probe)
    margin = (width - PAGE_SIZE[0]) // 2
    return (x + margin, y + height - margin - PAGE_SIZE[1])


def wait_active(what, acc):
    """Waits until a window is the active one, where the desktop activates windows; elsewhere
    until it shows."""
    if ACTIVATES:
        wait_for(f"{what} active", lambda: state(acc, pyatspi.STATE_ACTIVE))
    else:
        wait_for(f"{what} on screen", lambda: is_showing(acc))


def wait_keyboard(what, window):
    """Waits until a window has the keyboard: active, and it or a control of it focused. A tool
    window shares its activation with the program's active window, so active alone says nothing
    of where a key goes; the focus moves into the window only once the toolkit has been told that
    the window manager handed it the keyboard."""

    def probe():
        if not state(window, pyatspi.STATE_ACTIVE):
            return False
        return any(state(acc, pyatspi.STATE_FOCUSED) for acc in (window, *every_descendant(window)))

    if not ACTIVATES:
        return wait_active(what, window)
    wait_for(f"{what} with the keyboard", probe)
    wait_passed_on(window)


def wait_passed_on(window):
    """Under mutter on X11, waits until the compositor passes input on to a window that the X
    server has made the active one: active and focused is what the X server says, the keys come
    from the compositor, which passes them on only once it has the window's surface
    (pointer_passed_on). The pointer goes into the window's left margin, where no control is."""
    if DESKTOP == "mutter-x11":
        x, y, _, height = extents(window)
        move_pointer(x + 3, y + height // 2)


def click_at(x, y):
    """A left click where the pointer is moved to, synthesised by the accessibility registry; under
    a compositor, whose X display the registry does not know, a real click into its input
    display."""
    if DESKTOP == "openbox":
        pyatspi.Registry.generateMouseEvent(int(x), int(y), pyatspi.MOUSE_B1C)
        return
    move_pointer(int(x), int(y))
    xdotool("click", 1)


_POINTER_PROBE = None


def pointer_passed_on(x, y):
    """Whether the program's X server has its pointer at x, y over one of its windows: under
    mutter on X11, whether the compositor has passed the pointer there on to its Xwayland.
    Mutter (43, with Xwayland 22) routes no input to an X11 window until it has the Wayland
    surface that Xwayland makes for it, which comes some time after the window is mapped,
    focused and active to every X client (a page shown, a page restored from minimised, a
    pop-up): a click on the window before then goes to no window, and a key to none either.
    The surface that takes the pointer takes the keys too."""
    global _POINTER_PROBE
    if _POINTER_PROBE is None:
        _POINTER_PROBE = WindowManager()
    root_x, root_y, child = _POINTER_PROBE.pointer()
    return (root_x, root_y) == (x, y) and child != 0


def move_pointer(x, y):
    """Moves the real pointer to x, y and, under mutter on X11, waits until the compositor has
    passed it on to the program (pointer_passed_on). It comes from a pixel beside, so that what
    arrives is this move. Mutter at times passes on a window's entry and then no motion inside
    it (a window just mapped): a move not passed on within half a second leaves the window and
    enters it again."""
    if DESKTOP != "mutter-x11":
        xdotool("mousemove", "--sync", x, y)
        return
    deadline = time.monotonic() + TIMEOUT
    for px, py in ((x + 1, y), (x, y)):
        while True:
            xdotool("mousemove", "--sync", px, py)
            try:
                wait_for("the pointer", lambda: pointer_passed_on(px, py), timeout=0.5)
                break
            except DriverError:
                if time.monotonic() > deadline:
                    raise DriverError(
                        f"mutter did not pass the pointer at ({px}, {py}) on in {TIMEOUT:.0f} s"
                    ) from None
                # The corner of the screen, outside the program's windows.
                xdotool("mousemove", "--sync", 0, 0)


ESCAPE = 0xFF1B  # the X keysym
_KEY_NAMES = {ESCAPE: "Escape"}


def press_key(keysym):
    """A key pressed and released on the window that has the keyboard focus, synthesised by the
    accessibility registry, as an on-screen keyboard does; under a compositor (where libatspi would
    go through the compositor's remote-desktop interface) a real key into its input display."""
    if DESKTOP == "openbox":
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
        return
    xdotool("key", _KEY_NAMES[keysym])


# --- the screen of a Wayland compositor --------------------------------------------------------


def light_area_on_screen():
    """Where the program's windows are on the output of a compositor nested in the input display,
    which no client can ask: the bounding box of the light grey pixels (a window and its drawn
    title bar) against the compositor's dark background, as x, y, width, height; None when
    there are none. Only rows and columns with a window's length of them count, so that the
    pointer the compositor draws is left out."""
    shot = subprocess.run(
        ["import", "-display", INPUT_DISPLAY, "-window", "root", "-depth", "8", "ppm:-"],
        check=True, capture_output=True, timeout=20,
    ).stdout
    # A binary PPM: "P6", width, height, maximum value, one whitespace, then the pixels.
    fields = shot.split(maxsplit=4)
    width, height = int(fields[1]), int(fields[2])
    pixels = fields[4]
    step, least = 2, 64  # every second pixel; a run of 128 pixels at least
    rows = [0] * height
    columns = [0] * width
    for y in range(0, height, step):
        row = pixels[y * width * 3 : (y + 1) * width * 3]
        for x in range(0, width, step):
            r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            if r > 150 and abs(r - b) < 16 and abs(g - b) < 16:
                rows[y] += 1
                columns[x] += 1
    ys = [y for y, n in enumerate(rows) if n >= least]
    xs = [x for x, n in enumerate(columns) if n >= least]
    if not ys or not xs:
        return None
    return (xs[0], ys[0], xs[-1] - xs[0] + step, ys[-1] - ys[0] + step)


# --- the window manager, over Xlib -------------------------------------------------------------


class _XClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int),
        ("y", ctypes.c_int),
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("border_width", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p),
        ("root", ctypes.c_ulong),
        ("c_class", ctypes.c_int),
        ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessage), ("pad", ctypes.c_long * 24)]


_X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class WindowManager:
    """The few window-manager requests a user makes with the mouse on a title bar, sent as the
    EWMH client messages a task bar sends, and the managed windows' frames."""

    _CLIENT_MESSAGE = 33
    _SUBSTRUCTURE_MASKS = (1 << 19) | (1 << 20)  # notify and redirect

    def __init__(self):
        self._x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x = self._x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p,
            ctypes.c_ulong,
            ctypes.c_ulong,
            ctypes.c_long,
            ctypes.c_long,
            ctypes.c_int,
            ctypes.c_ulong,
            ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_void_p),
        ]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XGetGeometry.argtypes = [
            ctypes.c_void_p,
            ctypes.c_ulong,
            ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_uint),
            ctypes.POINTER(ctypes.c_uint),
            ctypes.POINTER(ctypes.c_uint),
            ctypes.POINTER(ctypes.c_uint),
        ]
        x.XTranslateCoordinates.argtypes = [
            ctypes.c_void_p,
            ctypes.c_ulong,
            ctypes.c_ulong,
            ctypes.c_int,
            ctypes.c_int,
            ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong),
        ]
        x.XSendEvent.argtypes = [
            ctypes.c_void_p,
            ctypes.c_ulong,
            ctypes.c_int,
            ctypes.c_long,
            ctypes.POINTER(_XEvent),
        ]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XQueryPointer.argtypes = [
            ctypes.c_void_p,
            ctypes.c_ulong,
            ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_uint),
        ]
        x.XGetWindowAttributes.argtypes = [
            ctypes.c_void_p,
            ctypes.c_ulong,
            ctypes.POINTER(_XWindowAttributes),
        ]
        x.XSetErrorHandler.argtypes = [_X_ERROR_HANDLER]
        # A window can go between listing it and asking about it; Xlib's default handler would
        # end the driver for that.
        self._ignore_errors = _X_ERROR_HANDLER(lambda display, event: 0)
        x.XSetErrorHandler(self._ignore_errors)
        self._display = x.XOpenDisplay(None)
        if not self._display:
            raise DriverError(f"cannot open display {os.environ.get('DISPLAY')!r}")
        self._root = x.XDefaultRootWindow(self._display)

    def _atom(self, name):
        return self._x.XInternAtom(self._display, name.encode(), False)

    def _cardinals(self, window, name):
        actual_type = ctypes.c_ulong()
        actual_format = ctypes.c_int()
        count = ctypes.c_ulong()
        after = ctypes.c_ulong()
        data = ctypes.c_void_p()
        status = self._x.XGetWindowProperty(
            self._display,
            window,
            self._atom(name),
            0,
            1024,
            False,
            0,  # AnyPropertyType
            ctypes.byref(actual_type),
            ctypes.byref(actual_format),
            ctypes.byref(count),
            ctypes.byref(after),
            ctypes.byref(data),
        )
        if status != 0 or not data.value:
            return []
        try:
            if actual_format.value != 32:
                return []
            # Format-32 properties come as C longs.
            values = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))
            return [values[i] for i in range(count.value)]
        finally:
            self._x.XFree(data)

    def clients(self):
        """The managed top-level windows, as the task bar lists them."""
        return self._cardinals(self._root, "_NET_CLIENT_LIST")

    def active(self):
        """The window the window manager has made the active one, None for none."""
        values = self._cardinals(self._root, "_NET_ACTIVE_WINDOW")
        return values[0] if values and values[0] else None

    def pid(self, window):
        values = self._cardinals(window, "_NET_WM_PID")
        return values[0] if values else None

    def client_rect(self, window):
        """The client area on the screen: x, y, width, height."""
        root = ctypes.c_ulong()
        x = ctypes.c_int()
        y = ctypes.c_int()
        width = ctypes.c_uint()
        height = ctypes.c_uint()
        border = ctypes.c_uint()
        depth = ctypes.c_uint()
        if not self._x.XGetGeometry(
            self._display,
            window,
            ctypes.byref(root),
            ctypes.byref(x),
            ctypes.byref(y),
            ctypes.byref(width),
            ctypes.byref(height),
            ctypes.byref(border),
            ctypes.byref(depth),
        ):
            return None
        screen_x = ctypes.c_int()
        screen_y = ctypes.c_int()
        child = ctypes.c_ulong()
        self._x.XTranslateCoordinates(
            self._display,
            window,
            self._root,
            0,
            0,
            ctypes.byref(screen_x),
            ctypes.byref(screen_y),
            ctypes.byref(child),
        )
        return (screen_x.value, screen_y.value, width.value, height.value)

    def pointer(self):
        """Where this X server has the pointer: root x, y, and the top-level window under it (0
        for none)."""
        root = ctypes.c_ulong()
        child = ctypes.c_ulong()
        root_x = ctypes.c_int()
        root_y = ctypes.c_int()
        win_x = ctypes.c_int()
        win_y = ctypes.c_int()
        mask = ctypes.c_uint()
        self._x.XQueryPointer(
            self._display,
            self._root,
            ctypes.byref(root),
            ctypes.byref(child),
            ctypes.byref(root_x),
            ctypes.byref(root_y),
            ctypes.byref(win_x),
            ctypes.byref(win_y),
            ctypes.byref(mask),
        )
        return (root_x.value, root_y.value, child.value)

    def frame_rect(self, window):
        """The window with the frame the window manager draws around it."""
        x, y, width, height = self.client_rect(window)
        left, right, top, bottom = (self._cardinals(window, "_NET_FRAME_EXTENTS") + [0] * 4)[:4]
        return (x - left, y - top, width + left + right, height + top + bottom)

    def viewable(self, window):
        """Whether the window is mapped and all its ancestors are: on the screen."""
        attributes = _XWindowAttributes()
        if not self._x.XGetWindowAttributes(self._display, window, ctypes.byref(attributes)):
            return False
        return attributes.map_state == 2  # IsViewable

    def window_of(self, pid, rect):
        """The managed window of process pid whose client area is rect, on the screen or
        minimised: a loaded window manager still lists a window the program has just withdrawn,
        and a page left for another of the same size may have had the same place."""
        for window in self.clients():
            if (
                self.pid(window) == pid
                and self.client_rect(window) == tuple(rect)
                and (self.viewable(window) or self.is_minimised(window))
            ):
                return window
        return None

    def _send(self, window, message, *data):
        event = _XEvent()
        event.xclient.type = self._CLIENT_MESSAGE
        event.xclient.send_event = True
        event.xclient.window = window
        event.xclient.message_type = self._atom(message)
        event.xclient.format = 32
        for i, value in enumerate(data):
            event.xclient.data[i] = value
        self._x.XSendEvent(
            self._display, self._root, False, self._SUBSTRUCTURE_MASKS, ctypes.byref(event)
        )
        self._x.XSync(self._display, False)

    def close(self, window):
        """What the close button on the title bar does: the window manager asks the program to
        close the window (source 2: a task bar or pager, on the user's behalf)."""
        self._send(window, "_NET_CLOSE_WINDOW", 0, 2)

    def activate(self, window):
        self._send(window, "_NET_ACTIVE_WINDOW", 2, 0, 0)

    def has_state(self, window, name):
        """Whether the window manager lists the state (_NET_WM_STATE_MAXIMIZED_VERT, ...)."""
        return self._atom(name) in self._cardinals(window, "_NET_WM_STATE")

    def is_maximised(self, window):
        return self.has_state(window, "_NET_WM_STATE_MAXIMIZED_VERT") and self.has_state(
            window, "_NET_WM_STATE_MAXIMIZED_HORZ"
        )

    def is_minimised(self, window):
        return self.has_state(window, "_NET_WM_STATE_HIDDEN")

    def maximise(self, window):
        """The maximise button of the title bar (1: add the states)."""
        self._send(
            window,
            "_NET_WM_STATE",
            1,
            self._atom("_NET_WM_STATE_MAXIMIZED_VERT"),
            self._atom("_NET_WM_STATE_MAXIMIZED_HORZ"),
            2,
        )

    def unmaximise(self, window):
        """The restore button of a maximised window's title bar (0: remove the states)."""
        self._send(
            window,
            "_NET_WM_STATE",
            0,
            self._atom("_NET_WM_STATE_MAXIMIZED_VERT"),
            self._atom("_NET_WM_STATE_MAXIMIZED_HORZ"),
            2,
        )

    def minimise(self, window):
        """The minimise button of the title bar: the ICCCM request for the iconic state (3)."""
        self._send(window, "WM_CHANGE_STATE", 3)


# --- the program -------------------------------------------------------------------------------


class Program:
    """One run of the installed program, with its accessible application and its windows."""

    def __init__(self, executable, log_path, prefix=()):
        """prefix: a command the program runs under (taskset, to share a busy processor)."""
        self.log = open(log_path, "ab")
        # With the trace of where each page is put, for a test that fails (ProgramTest).
        env = dict(os.environ)
        env.setdefault("QT_LOGGING_RULES", "preop.place.debug=true")
        self.process = subprocess.Popen(
            [*prefix, executable],
            stdin=subprocess.DEVNULL,
            stdout=self.log,
            stderr=subprocess.STDOUT,
            env=env,
        )
        # On Wayland no other client can ask about or act on the program's windows.
        self.wm = _NoWindowManager() if WAYLAND else WindowManager()
        self.app = wait_for("the program on the accessibility bus", self._find_application)

    @classmethod
    def of_process(cls, process):
        """A run of the program that the test started itself (a second start), once it is on the
        accessibility bus."""
        program = cls.__new__(cls)
        program.log = None  # the test's own
        program.process = process
        program.wm = _NoWindowManager() if WAYLAND else WindowManager()
        program.app = wait_for("the second start on the accessibility bus", program._find_application)
        return program

    def _find_application(self):
        if self.process.poll() is not None:
            raise DriverError(f"the program exited with {self.process.returncode} at start")
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def stop(self):
        """Ends the program if a test left it running."""
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.log:
            self.log.close()

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise DriverError(f"the program still runs {timeout} s after its window closed")

    # Windows.

    def windows(self):
        """The program's showing top-level windows."""
        return [
            w
            for w in children(self.app)
            if w is not None and is_showing(w) and w.getRole() in TOP_LEVEL_ROLES
        ]

    def window(self, what, match, timeout=TIMEOUT):
        """Waits until exactly one showing window matches, and returns it."""

        def probe():
            found = [w for w in self.windows() if match(w)]
            return found[0] if len(found) == 1 else None

        return wait_for(what, probe, timeout)

    def window_gone(self, what, acc, timeout=TIMEOUT):
        """Waits until a window is no longer on screen."""

        def probe():
            try:
                return not is_showing(acc)
            except Exception:  # discarded windows leave the tree altogether
                return True

        wait_for(f"{what} to close", probe, timeout)

    def describe(self, path):
        """For a failure's report: a screenshot of the input display at path, and a line for each
        top-level window, its states read afresh from the program rather than from the cache."""
        if INPUT_DISPLAY:
            subprocess.run(["import", "-display", INPUT_DISPLAY, "-window", "root", path],
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30, check=False)
        lines = []
        for window in children(self.app):
            if window is None:
                continue
            try:
                window.clear_cache()
                states = window.getState()
                flags = [n for n, s in (("showing", pyatspi.STATE_SHOWING),
                                        ("active", pyatspi.STATE_ACTIVE))
                         if states.contains(s)]
                lines.append(f"{window.getRoleName()} {window.name!r}: {' '.join(flags)}")
            except Exception as error:  # a window that went meanwhile
                lines.append(f"a window that went: {error!r}")
        return "\n".join(lines)

    def pages(self):
        """The showing wizard pages, by name."""
        found = []
        for window in self.windows():
            if window.name != tr(QUESTION_TITLE):
                continue
            name = page_name(window)
            if name:
                found.append((name, window))
        return found

    def hidden_page(self, name):
        """A wizard page that exists but is not on screen, as a screen reader can still reach it
        through the application's windows."""
        for window in children(self.app):
            if window is None or is_showing(window) or window.name != QUESTION_TITLE:
                continue
            if page_name(window) == name:
                return Page(self, name, window)
        raise DriverError(f"no hidden page {name}")

    def page(self, name, timeout=TIMEOUT):
        """Waits until the page is the one showing wizard page and the active window (where a
        desktop activates windows at all)."""

        def probe():
            shown = self.pages()
            if (
                len(shown) == 1
                and shown[0][0] == name
                and (not ACTIVATES or state(shown[0][1], pyatspi.STATE_ACTIVE))
            ):
                return Page(self, name, shown[0][1])
            return None

        try:
            return wait_for(f"page {name}", probe, timeout)
        except DriverError as error:
            shown = [n for n, _ in self.pages()]
            shot = os.path.join(ARGS.logs, f"waiting-for-{name}.png")
            windows = self.describe(shot)
            raise DriverError(
                f"{error}; showing pages: {shown}; windows now:\n{windows}\nscreen: {shot}"
            ) from None

    def alerts(self):
        """The message boxes and prompts on screen."""
        boxes = (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
        return [w for w in self.windows() if w.getRole() in boxes]

    def alert(self, timeout=TIMEOUT):
        """Waits for a message box or prompt and returns it."""
        return Alert(
            self,
            self.window(
                "a message box", lambda w: w.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
            ),
        )

    def x_window(self, acc):
        """The window manager's window behind an accessible top-level window."""
        if WAYLAND:
            raise unittest.SkipTest("no window of another client on Wayland")
        # Where the program has the window, read afresh each time: a window that has just been
        # moved is where the window manager put it only once the program has been told.
        return wait_for(
            f"the window manager's window of {acc.name!r}",
            lambda: self.wm.window_of(self.process.pid, extents(acc)),
        )

    def close(self, acc):
        """Closes a window as its close button does; under mutter on Wayland, with the key that
        closes the focused window."""
        if DESKTOP in ("mutter-wayland", "kwin-wayland"):
            wait_for("the window to close active", lambda: state(acc, pyatspi.STATE_ACTIVE))
            xdotool("key", "--clearmodifiers", "alt+F4")
            return
        self.wm.close(self.x_window(acc))

    def activate(self, acc):
        """Makes a window the active one as a user would: a click into an empty margin of its
        client area that no other window of the program covers, or, where other windows cover
        every margin, a click on its task-bar entry (the window manager's activation)."""
        if WAYLAND:
            raise unittest.SkipTest("where the other windows are is not known on Wayland")
        x, y, width, height = extents(acc)
        others = [self.wm.frame_rect(self.x_window(w)) for w in self.windows() if not _same(w, acc)]
        # The margins around a page's frame hold no control, so a click there changes nothing.
        candidates = [
            (x + 3, y + height // 2),
            (x + width // 2, y + height - 3),
            (x + width - 3, y + height // 2),
            (x + width // 2, y + 3),
        ]
        for px, py in candidates:
            if not any(ox <= px < ox + ow and oy <= py < oy + oh for ox, oy, ow, oh in others):
                click_at(px, py)
                return "click"
        self.wm.activate(self.x_window(acc))
        return "window manager"


class _NoWindowManager:
    def __getattr__(self, name):
        raise unittest.SkipTest(f"no window manager requests on Wayland ({name})")


def _same(a, b):
    try:
        return extents(a) == extents(b) and a.name == b.name and a.getRole() == b.getRole()
    except Exception:
        return False


def page_name(window):
    """Which wizard page a window is, from its frame caption and question label."""
    for panel in children(window):
        if panel is None or panel.getRole() != pyatspi.ROLE_PANEL:
            continue
        labels = [
            c.name for c in children(panel) if c is not None and c.getRole() == pyatspi.ROLE_LABEL
        ]
        for name, (caption, question) in PAGES.items():
            if panel.name == heard(tr(caption)) and heard(tr(question)) in labels:
                return name
    return None


class Window:
    def __init__(self, program, acc):
        self.program = program
        self.acc = acc

    def control(self, role, name):
        return find(self.acc, role, name)

    def button(self, name):
        return self.control(pyatspi.ROLE_PUSH_BUTTON, name)

    def press(self, name):
        do_action(self.button(name), "Press")

    def labels(self):
        return [text_of(label) for label in find_all(self.acc, pyatspi.ROLE_LABEL)]

    def close(self):
        self.program.close(self.acc)


class Page(Window):
    def __init__(self, program, name, acc):
        super().__init__(program, acc)
        self.name = name

    def option(self, caption):
        return self.control(pyatspi.ROLE_RADIO_BUTTON, caption)

    def options(self):
        return find_all(self.acc, pyatspi.ROLE_RADIO_BUTTON)

    def check_box(self, caption):
        return self.control(pyatspi.ROLE_CHECK_BOX, caption)

    def check_boxes(self):
        return find_all(self.acc, pyatspi.ROLE_CHECK_BOX)

    def choose(self, caption):
        """Selects an option button and waits until it shows as selected."""
        option = self.option(caption)
        if not is_checked(option):
            do_action(option, "Toggle")
        wait_for(f"option {caption!r} selected", lambda: is_checked(option))

    def tick(self, caption, ticked=True):
        box = self.check_box(caption)
        if is_checked(box) != ticked:
            do_action(box, "Toggle")
        wait_for(f"box {caption!r} ticked={ticked}", lambda: is_checked(box) == ticked)

    def selected(self):
        """Captions of the selected options and ticked boxes."""
        return [shown_of(c.name) for c in self.options() + self.check_boxes() if is_checked(c)]

    def next(self):
        self.press(tr("Volgende"))

    def go(self, button, target):
        """Presses a navigation button and waits for the target page."""
        self.press(button)
        return self.program.page(target)

    def result_lines(self):
        """The lines of required tests a result page shows, from what the page gives a screen
        reader when it appears: its description is the heading and each line's spoken form after
        a line break, turned back into the line shown (heard_line() undone)."""
        shown = {spoken: line for line, spoken in _HEARD_LINES.items()}
        said = (self.acc.description or "").split("\r\n")[1:]
        return [shown.get(line, line) for line in said if line]

    def explanation_lines(self):
        """The result lines the explanation window shows (as the result page shows them), read
        through what a screen reader is given of them and closed again with Escape."""
        if not INPUT_DISPLAY:
            raise unittest.SkipTest(f"nothing closes the explanation on {DESKTOP}")
        self.press("Toelichting")
        window = self.program.window("the explanation", lambda w: w.name == "Toelichting")
        wait_keyboard("the explanation", window)
        _, items = tree_items(window)
        press_key(ESCAPE)
        self.program.window_gone("the explanation", window)
        shown = {spoken: line for line, spoken in _HEARD_LINES.items()}
        shown["geen vereiste onderzoeken"] = "geen vereiste onderzoeken"
        return [shown[name] for level, name in items if level == 1 and name in shown]


class Alert(Window):
    """A message box or an exclusion prompt: its title, its text and its buttons."""

    @property
    def title(self):
        return self.acc.name

    @property
    def text(self):
        return "\n".join(t for t in self.labels() if t)

    def buttons(self):
        return [b.name for b in find_all(self.acc, pyatspi.ROLE_PUSH_BUTTON)]

    def answer(self, button):
        """Presses a button and waits until the box has gone."""
        self.press(button)
        self.program.window_gone(f"the box {self.title!r}", self.acc)


# xdotool's commands of real input, which go to the display that takes it (under mutter the Xvfb
# it is nested in); its window commands go to the program's X display.
_INPUT_COMMANDS = {"mousemove", "click", "mousedown", "mouseup", "key", "keydown", "keyup", "type"}


def xdotool(*args):
    """Real X input and window requests from another X client; returns what it prints."""
    env = dict(os.environ)
    if args and args[0] in _INPUT_COMMANDS:
        if not INPUT_DISPLAY:
            raise unittest.SkipTest(f"{DESKTOP} takes no real input")
        env["DISPLAY"] = INPUT_DISPLAY
    return subprocess.run(
        ["xdotool", *map(str, args)], check=True, capture_output=True, text=True, timeout=10,
        env=env,
    ).stdout


def burst(presses, gap_ms, key=None):
    """presses clicks of the left button at the pointer (or presses of key, an X keysym name, or
    the list of presses of x_input.send_burst), gap_ms apart by the input display's own clock (x_input.send_burst: xdotool's own sleeps
    stretch on a loaded machine). Returns the gaps, in ms, at which the X display the program
    reads delivered them (under a nested compositor's X11 its Xwayland; the input display itself
    where the program is on Wayland), or None where it delivered fewer presses than sent: what a
    compositor keeps from the program is no gap the program saw."""
    if not INPUT_DISPLAY:
        raise unittest.SkipTest(f"{DESKTOP} takes no real input")
    with x_input.DeliveredPresses(os.environ.get("DISPLAY") or INPUT_DISPLAY) as delivered:
        x_input.send_burst(INPUT_DISPLAY, presses, gap_ms, key)
        count = len(presses) if isinstance(presses, (list, tuple)) else presses
        gaps = delivered.wait_for(count)
    return gaps if len(gaps) == count - 1 else None


def assert_delivered_within(gaps, interval_ms):
    """A test's premise: the desktop delivered every press of a burst within the interval of the
    last. Where it did not, what the program did is right for what it got and the test says so,
    rather than blaming the program."""
    if gaps and any(gap >= interval_ms for gap in gaps):
        raise AssertionError(
            f"{DESKTOP} delivered the burst with gaps of {gaps} ms, past the {interval_ms} ms "
            "interval: not the burst the test sent"
        )


# --- running the tests -------------------------------------------------------------------------

ARGS = None


class ProgramTest(unittest.TestCase):
    """A test with a fresh run of the program, logging to a file of its own."""

    def setUp(self):
        quiet_warnings()
        log = os.path.join(ARGS.logs, f"{self.id().rsplit('.', 1)[-1]}.log")
        # Run last, once the program has ended: a failed test shows where its pages were put.
        self.addCleanup(self._show_trace_if_failed, log, self._problems())
        self.program = Program(ARGS.program, log, getattr(self, "program_prefix", ()))
        self.addCleanup(self.program.stop)

    def _problems(self):
        """The failures and errors reported so far, subtests' included."""
        result = getattr(getattr(self, "_outcome", None), "result", None)
        return len(result.failures) + len(result.errors) if result else 0

    def _show_trace_if_failed(self, log, before, lines=60):
        if self._problems() == before:
            return
        with open(log, encoding="utf-8", errors="replace") as text:
            trace = [line.rstrip("\n") for line in text if line.startswith("preop.place:")]
        if trace:
            print(f"\n--- the program's place trace (last {lines} lines of {log}):")
            print("\n".join(trace[-lines:]), flush=True)

    def answer(self, page, option, target):
        """Chooses an option and goes on with Next to the target page."""
        page.choose(option)
        return page.go(tr("Volgende"), target)

    # Steps shared by the walks.

    def alerts(self):
        return self.program.alerts()

    def expect_message(self, text):
        alert = self.program.alert()
        self.assertEqual(alert.title, " ")
        self.assertEqual(alert.text, text)
        self.assertEqual(alert.buttons(), ["OK"])
        alert.answer("OK")

    def close_and_expect_exit(self, window, program=None):
        """Closes a window as its close button does and waits for the program (this test's
        unless given) to end with status 0."""
        program = program or self.program
        window.close()
        self.assertEqual(program.wait_exit(CLOSE_TIMEOUT), 0)

    def open_calculator(self, page):
        """Opens the BMI calculator from a page and waits until it is the active window (where
        the desktop activates windows)."""
        page.press("BMI berekenen")
        calc = Window(
            self.program,
            self.program.window("the BMI calculator", lambda w: w.name == heard("BMI calculator")),
        )
        wait_active("the calculator", calc.acc)
        return calc

    def to_obesity_page(self, asa="ASA 1"):
        page = self.program.page("FrmLeeftijd")
        page = self.answer(page, "51 - 60", "FrmHeelkunde")
        page = self.answer(page, "majeure", "FrmAsa")
        return self.answer(page, asa, "FrmObees")


def main():
    """Runs the tests of the calling script: --program PATH/TO/preop --logs DIR [unittest
    arguments]."""
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--logs", required=True)
    ARGS, rest = parser.parse_known_args()
    os.makedirs(ARGS.logs, exist_ok=True)
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)
