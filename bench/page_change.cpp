// The page change of the wizard against a bare Qt two-window switch, side by side in one run: a
// real mouse click (xdotool, through the X server and the window manager) on Next or Previous,
// timed from the moment the program takes the press to the moment the new window is the active
// one. The bare switch is the same two pages as plain windows whose Next and Previous show the
// other page, make it active and hide their own.
//
// Two kinds of change are timed: a page's first showing (a fresh wizard, question 1 to 2) and a
// page shown before (question 2 back to 1 and on to 2 again). The kinds and the two programs
// alternate, and the order flips every round, so that drift of the machine falls on both alike.
//
//   bench_page_change [--rounds N] [--changes N]      (on an X display with a window manager)
//
// Prints the median and quartiles of each, and each median of the wizard over the bare one's.
#include "ui/prompts.h"
#include "wizard/page_tables.h"
#include "wizard/wizard.h"
#include "wizard/wizard_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace preop;

class SilentPrompts final : public Prompts {
public:
    void message(QWidget*, const QString&) override {}
    bool askToQuit(QWidget*, const QString&, const QString&) override { return false; }
    void quit() override {}
};

// Times one change: from the program's first look at the mouse press to the target window's
// activation, on the same monotonic clock.
class Stopwatch final : public QObject {
public:
    Stopwatch() { qApp->installEventFilter(this); }
    ~Stopwatch() override { qApp->removeEventFilter(this); }

    void arm(const QWidget* target)
    {
        m_target = target;
        m_except = nullptr;
        m_pressed = -1;
        m_active = -1;
    }
    // For a window created by the click itself: any window but this one.
    void armAnyBut(const QWidget* except)
    {
        arm(nullptr);
        m_except = except;
    }
    bool done() const { return m_active >= 0; }
    double milliseconds() const { return double(m_active - m_pressed) / 1e6; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && m_pressed < 0)
            m_pressed = m_clock.nsecsElapsed();
        else if (event->type() == QEvent::WindowActivate && m_pressed >= 0 && m_active < 0 &&
                 (m_target ? watched == m_target
                           : watched != m_except && watched->isWidgetType() &&
                                 static_cast<QWidget*>(watched)->isWindow()))
            m_active = m_clock.nsecsElapsed();
        return false;
    }

private:
    struct Started : QElapsedTimer {
        Started() { start(); }
    } m_clock;
    const QWidget* m_target = nullptr;
    const QWidget* m_except = nullptr;
    qint64 m_pressed = -1;
    qint64 m_active = -1;
};

void xdotool(const QStringList& arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

// A real click in the middle of the button; returns the time to the activation the stopwatch
// waits for: the target's, or with no target that of any window but the button's own.
std::optional<double> clickAndTime(Stopwatch& watch, QWidget* button, const QWidget* target)
{
    const QPoint centre = button->mapToGlobal(button->rect().center());
    // Not --sync: that waits for a motion, which never comes when the pointer is there already.
    xdotool(
        {QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())});
    // Let the window take the pointer's arrival before the click.
    QTest::qWait(40);
    if (target)
        watch.arm(target);
    else
        watch.armAnyBut(button->window());
    QProcess::startDetached(QStringLiteral("xdotool"),
                            {QStringLiteral("click"), QStringLiteral("1")});
    QElapsedTimer waited;
    waited.start();
    while (!watch.done() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    QTest::qWait(30);
    if (!watch.done())
        return std::nullopt;
    return watch.milliseconds();
}

// The bare switch: the same two pages, question 1 and 2, as plain windows, the second created on
// its first showing as the wizard creates its pages, their Next and Previous wired to show the
// other page, make it active and hide their own, and nothing else of the wizard (no page graph,
// no checks, no window policy).
class Pair {
public:
    Pair() : first(makePage(leeftijdTable(), m_age, false))
    {
        QObject::connect(first.get(), &QuestionPage::nextClicked, [this] {
            // Created on its first showing, as the wizard creates its pages.
            if (!second) {
                second = makePage(heelkundeTable(), m_surgery, true);
                QObject::connect(second.get(), &QuestionPage::previousClicked,
                                 [this] { switchTo(second.get(), first.get()); });
            }
            switchTo(first.get(), second.get());
        });
    }

    std::unique_ptr<OptionPage> first, second;

private:
    std::unique_ptr<OptionPage> makePage(const OptionPageTable& table, std::int16_t& field,
                                         bool hasPrevious)
    {
        auto page = std::make_unique<OptionPage>(table, field, hasPrevious);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        page->move(screen.center() - page->rect().center());
        return page;
    }
    static void switchTo(QWidget* from, QWidget* to)
    {
        to->show();
        to->activateWindow();
        from->hide();
    }

    std::int16_t m_age = 0;
    std::int16_t m_surgery = 0;
};

struct Samples {
    std::vector<double> firstShowing, shownBefore;
};

bool waitActive(QWidget* window)
{
    return QTest::qWaitForWindowActive(window, 5000);
}

QWidget* buttonOf(QWidget* page, const char* name)
{
    return page->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The wizard's page of that name, found among the program's windows.
WizardPage* pageNamed(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* page = qobject_cast<WizardPage*>(window); page && page->objectName() == name)
            return page;
    return nullptr;
}

bool measureWizard(Stopwatch& watch, int changes, Samples& out)
{
    SilentPrompts prompts;
    WizardRecord record;
    Wizard wizard(prompts, record);
    wizard.start();
    WizardPage* first = pageNamed(QStringLiteral("FrmLeeftijd"));
    if (!first || !waitActive(first))
        return false;
    first->findChild<QButtonGroup*>(QStringLiteral("OptLeeftijd"))->button(2)->setChecked(true);
    // First showing: the target is created inside the click.
    const auto firstShowing = clickAndTime(watch, buttonOf(first, "CmdVolgende"), nullptr);
    if (!firstShowing)
        return false;
    out.firstShowing.push_back(*firstShowing);
    WizardPage* second = pageNamed(QStringLiteral("FrmHeelkunde"));
    if (!second || !waitActive(second))
        return false;
    for (int i = 0; i < changes; ++i) {
        const bool back = i % 2 == 0;
        QWidget* from = back ? static_cast<QWidget*>(second) : first;
        QWidget* to = back ? static_cast<QWidget*>(first) : second;
        const auto ms = clickAndTime(watch, buttonOf(from, back ? "CmdVorige" : "CmdVolgende"), to);
        if (!ms)
            return false;
        out.shownBefore.push_back(*ms);
    }
    return true;
}

bool measureBare(Stopwatch& watch, int changes, Samples& out)
{
    Pair pair;
    QWidget* first = pair.first.get();
    first->show();
    first->activateWindow();
    if (!waitActive(first))
        return false;
    const auto firstShowing = clickAndTime(watch, buttonOf(first, "CmdVolgende"), nullptr);
    if (!firstShowing)
        return false;
    out.firstShowing.push_back(*firstShowing);
    QWidget* second = pair.second.get();
    if (!second || !waitActive(second))
        return false;
    for (int i = 0; i < changes; ++i) {
        const bool back = i % 2 == 0;
        QWidget* from = back ? second : first;
        QWidget* to = back ? first : second;
        const auto ms = clickAndTime(watch, buttonOf(from, back ? "CmdVorige" : "CmdVolgende"), to);
        if (!ms)
            return false;
        out.shownBefore.push_back(*ms);
    }
    return true;
}

double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double position = q * double(values.size() - 1);
    const auto below = std::size_t(position);
    const auto above = std::min(below + 1, values.size() - 1);
    return values[below] + (position - double(below)) * (values[above] - values[below]);
}

void report(const char* kind, const std::vector<double>& wizard, const std::vector<double>& bare)
{
    const double wm = quantile(wizard, 0.5), bm = quantile(bare, 0.5);
    std::printf(
        "%-14s wizard %7.2f ms (%.2f-%.2f)   bare %7.2f ms (%.2f-%.2f)   ratio %.3f   n=%zu\n",
        kind, wm, quantile(wizard, 0.25), quantile(wizard, 0.75), bm, quantile(bare, 0.25),
        quantile(bare, 0.75), wm / bm, wizard.size());
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    std::setlocale(LC_NUMERIC, "C");
    int rounds = 40, changes = 4;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray arg = argv[i];
        if (arg == "--rounds")
            rounds = std::atoi(argv[i + 1]);
        else if (arg == "--changes")
            changes = std::atoi(argv[i + 1]);
    }
    // Clicks of the benchmark follow each other faster than the double-click interval; none of
    // them is the rest of another, for either program.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);

    Stopwatch watch;
    Samples wizard, bare;
    // A warm-up round of each, not counted.
    Samples ignored;
    if (!measureWizard(watch, 2, ignored) || !measureBare(watch, 2, ignored)) {
        std::fprintf(stderr, "a page change did not complete\n");
        return 1;
    }
    for (int round = 0; round < rounds; ++round) {
        const bool wizardFirst = round % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            const bool ok = (k == 0) == wizardFirst ? measureWizard(watch, changes, wizard)
                                                    : measureBare(watch, changes, bare);
            if (!ok) {
                std::fprintf(stderr, "a page change did not complete in round %d\n", round);
                return 1;
            }
        }
    }
    report("first showing", wizard.firstShowing, bare.firstShowing);
    report("shown before", wizard.shownBefore, bare.shownBefore);
    return 0;
}
