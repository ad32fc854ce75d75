#include "bench/startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace preop::bench {

FirstActivationProbe::FirstActivationProbe()
{
    QCoreApplication::instance()->installEventFilter(this);
}

FirstActivationProbe::~FirstActivationProbe()
{
    if (auto* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool FirstActivationProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (m_seen || event->type() != QEvent::WindowActivate)
        return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow())
        return false;
    // Read the clock first: the rest is the benchmark's own work.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    m_seen = true;
    const QByteArray name =
        window->objectName().isEmpty() ? QByteArray("-") : window->objectName().toUtf8();
    std::printf("active %lld %s %dx%d\n",
                static_cast<long long>(std::chrono::nanoseconds(now).count()), name.constData(),
                window->width(), window->height());
    std::fflush(stdout);
    // The activation is still delivered to the window; the loop ends after it.
    QCoreApplication::exit(0);
    return false;
}

} // namespace preop::bench
