// The floor the program's start-up is held to: a top-level window of the size of a wizard page,
// centred, shown and activated the way a page is, showing one text label, so that the font set-up
// and the first text drawn, which every window with text pays for, are on both sides.
#include "startup_probe.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    preop::bench::FirstActivationProbe probe;

    QWidget window;
    window.setObjectName(QStringLiteral("label"));
    window.setWindowTitle(QStringLiteral("preoperatief onderzoek"));
    // 8085 x 6030 twips, the client area of every wizard page.
    window.resize(539, 402);
    auto* label = new QLabel(QStringLiteral("Wat is de leeftijd van de patiënt?"), &window);
    label->move(16, 16);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() -
                    QPoint(window.width() / 2, window.height() / 2));
    window.show();
    window.activateWindow();
    return app.exec();
}
