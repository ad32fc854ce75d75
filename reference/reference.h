// The reference windows reached from the "?" buttons: the info pop-ups on the surgery and ASA
// classes and the extended example tables they lead to.
//
// Each function creates a fresh window, shows it centred on the screen without owner and not
// modal, makes it the active window and returns it. The window closes itself on Escape and as
// soon as another window of the program takes the focus, and deletes itself when it closes, so
// callers keep at most a QPointer to it.
#pragma once

class QWidget;

namespace preop {

QWidget* showAsaInfo();       // FrmAsaInfo: ASA classes 1 to 3
QWidget* showHeelkundeInfo(); // FrmHeelkundeInfo: one example per surgery class

QWidget* showAsaUitgebreid();       // FrmAsaUitgebreid: ASA grade 2 and 3, condition by condition
QWidget* showHeelkundeUitgebreid(); // FrmHeelkundeUitgebreid: minor, intermediate, major procedures

} // namespace preop
