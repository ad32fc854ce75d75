// The toolkit's floors for the start-up benchmark: a top-level window of the size of a wizard
// page, centred, shown and activated the way a page is, and nothing else (startup_bare) or one
// text label in it (startup_label, built from this file with PREOP_BENCH_LABEL): the font set-up
// and the first text drawn, which every window with text pays for, are then on both sides.
#include "bench/startup_probe.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    preop::bench::FirstActivationProbe probe;

    QWidget window;
    window.setWindowTitle(QStringLiteral("preoperatief onderzoek"));
    // 8085 x 6030 twips, the client area of every wizard page.
    window.resize(539, 402);
#ifdef PREOP_BENCH_LABEL
    window.setObjectName(QStringLiteral("label"));
    auto* label = new QLabel(QStringLiteral("Wat is de leeftijd van de patiënt?"), &window);
    label->move(16, 16);
#else
    window.setObjectName(QStringLiteral("bare"));
#endif
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() -
                    QPoint(window.width() / 2, window.height() / 2));
    window.show();
    window.activateWindow();
    return app.exec();
}
