// The pages on a desktop of two monitors side by side (the offscreen platform configured with two
// screens): a page shown for the first time opens on the monitor of the page the user leaves,
// and a page that would come back where no screen shows it is moved inside the available area.
#include "tests/wizard/wizard_harness.h"
#include "ui/fonts.h"

#include <QGuiApplication>
#include <QScreen>

using namespace preop;
using namespace preop::testing;

namespace {

QScreen* screenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

bool centredOn(const QWidget* page, const QScreen* screen)
{
    const QPoint off = page->frameGeometry().center() - screen->availableGeometry().center();
    return off.manhattanLength() <= 2;
}

void moveCentreTo(QWidget* page, QPoint centre)
{
    QRect frame = page->frameGeometry();
    frame.moveCenter(centre);
    page->move(frame.topLeft());
}

} // namespace

class TestScreens : public WizardTestCase {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        clicksNeverFormDoubleClicks();
        QVERIFY2(screenNamed("left") && screenNamed("right"),
                 "the offscreen platform runs with two_screens.json");
        QCOMPARE(QGuiApplication::primaryScreen()->name(), QStringLiteral("left"));
    }

    void firstShowingOnTheMonitorOfThePageLeft();
    void pageOffEveryScreenComesBackInside();
};

void TestScreens::firstShowingOnTheMonitorOfThePageLeft()
{
    QScreen* left = screenNamed("left");
    QScreen* right = screenNamed("right");
    WizardPage* first = currentPage(*m_wizard);
    QVERIFY(centredOn(first, left));
    // The user takes question 1 to the right-hand monitor: question 2 opens there.
    moveCentreTo(first, right->availableGeometry().center() + QPoint(300, 100));
    const QPoint placed = first->pos();
    chooseOption(*m_wizard, "OptLeeftijd", 1);
    clickNext(*m_wizard);
    WizardPage* second = currentPage(*m_wizard);
    QCOMPARE(second->objectName(), QStringLiteral("FrmHeelkunde"));
    QVERIFY2(centredOn(second, right), qPrintable(QString("question 2 at %1, %2")
                                                      .arg(second->frameGeometry().x())
                                                      .arg(second->frameGeometry().y())));
    // Back on the left one: question 3 opens there; question 1 comes back where it was left.
    moveCentreTo(second, left->availableGeometry().center() - QPoint(200, 0));
    chooseOption(*m_wizard, "OptHeelkunde", 1);
    clickNext(*m_wizard);
    QVERIFY(centredOn(currentPage(*m_wizard), left));
    clickPrevious(*m_wizard);
    clickPrevious(*m_wizard);
    QCOMPARE(currentPage(*m_wizard), first);
    QCOMPARE(first->pos(), placed);
}

void TestScreens::pageOffEveryScreenComesBackInside()
{
    QScreen* right = screenNamed("right");
    WizardPage* first = currentPage(*m_wizard);
    chooseOption(*m_wizard, "OptLeeftijd", 1);
    clickNext(*m_wizard);
    // Where question 1 was is now beyond the screens' edge (a monitor made smaller or
    // unplugged), with a corner of 50 × 30 px left on the right-hand one.
    const QRect area = right->availableGeometry();
    const QRect frame = first->frameGeometry();
    first->move(first->pos() - frame.topLeft() + area.bottomRight() - QPoint(49, 29));
    clickPrevious(*m_wizard);
    QCOMPARE(currentPage(*m_wizard), first);
    QVERIFY2(area.contains(first->frameGeometry()),
             qPrintable(QString("question 1 at %1, %2")
                            .arg(first->frameGeometry().x())
                            .arg(first->frameGeometry().y())));
    // A page that comes back whole on a screen stays where it was.
    const QPoint kept = first->pos() - QPoint(100, 100);
    first->move(kept);
    clickNext(*m_wizard);
    clickPrevious(*m_wizard);
    QCOMPARE(first->pos(), kept);
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
