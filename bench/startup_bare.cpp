// The toolkit's floor for the start-up benchmark: an empty top-level window of the size of a
// wizard page, centred, shown and activated the way a page is, and nothing else.
#include "startup_probe.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    preop::bench::FirstActivationProbe probe;

    QWidget window;
    window.setObjectName(QStringLiteral("bare"));
    window.setWindowTitle(QStringLiteral("preoperatief onderzoek"));
    // 8085 x 6030 twips, the client area of every wizard page.
    window.resize(539, 402);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() -
                    QPoint(window.width() / 2, window.height() / 2));
    window.show();
    window.activateWindow();
    return app.exec();
}
