// The pages on a desktop of two monitors side by side (the offscreen platform configured with two
// screens): a page shown for the first time opens on the monitor of the page the user leaves,
// a page that would come back where no screen shows it is moved inside the available area, and
// so is the page on screen when its monitor is made smaller under it.
#include "tests/common/wizard_harness.h"
#include "ui/fonts.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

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

// The offscreen platform's configuration (two_screens.json to begin with), read and set at run
// time through its native interface: a screen set to another size changes under the running
// program, as a monitor changed or a remote desktop resized would.
QJsonObject platformConfiguration()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    using Get = QJsonObject (*)(QPlatformNativeInterface*);
    return reinterpret_cast<Get>(native->nativeResourceForIntegration("configuration"))(native);
}

void setPlatformConfiguration(const QJsonObject& configuration)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    using Set = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    reinterpret_cast<Set>(native->nativeResourceForIntegration("setConfiguration"))(configuration,
                                                                                    native);
}

void resizeScreen(const QString& name, QSize size)
{
    QJsonObject configuration = platformConfiguration();
    QJsonArray screens = configuration[QLatin1String("screens")].toArray();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        QJsonObject screen = screens[i].toObject();
        if (screen[QLatin1String("name")] == name) {
            screen[QLatin1String("width")] = size.width();
            screen[QLatin1String("height")] = size.height();
            screens[i] = screen;
        }
    }
    configuration[QLatin1String("screens")] = screens;
    setPlatformConfiguration(configuration);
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
    void sideWindowsOpenOnTheMonitorOfTheirPage();
    void pageOffEveryScreenComesBackInside();
    void screenMadeSmallerUnderThePage();
    void explanationBesideItsPage();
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

// The window that a click on one of the page's buttons opens beside it: the one shown that is
// not a page.
QWidget* openFrom(WizardPage* page, const char* button)
{
    QTest::mouseClick(child<QPushButton>(page, button), Qt::LeftButton);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !qobject_cast<WizardPage*>(window))
            return window;
    QTest::qFail(qPrintable(QStringLiteral("%1 opened nothing").arg(button)), __FILE__, __LINE__);
    return nullptr;
}

void TestScreens::sideWindowsOpenOnTheMonitorOfTheirPage()
{
    QScreen* right = screenNamed("right");
    // The user works on the right-hand monitor: every page from question 2 on opens there, and
    // so does each window opened from one, not the primary monitor's middle.
    moveCentreTo(currentPage(*m_wizard), right->availableGeometry().center() + QPoint(300, 100));
    chooseOption(*m_wizard, "OptLeeftijd", 1);
    clickNext(*m_wizard);
    const auto check = [right](WizardPage* page, const char* button) {
        QWidget* window = openFrom(page, button);
        QVERIFY(window);
        QVERIFY2(centredOn(window, right), qPrintable(QString("%1 from %2 at %3, %4")
                                                          .arg(button, page->objectName())
                                                          .arg(window->frameGeometry().x())
                                                          .arg(window->frameGeometry().y())));
        window->close();
        QVERIFY(QTest::qWaitForWindowActive(page));
    };
    check(currentPage(*m_wizard), "CmdInfo");
    chooseOption(*m_wizard, "OptHeelkunde", 1);
    clickNext(*m_wizard);
    chooseOption(*m_wizard, "OptAsa", 0);
    clickNext(*m_wizard);
    check(currentPage(*m_wizard), "CmdCalc");
    chooseOption(*m_wizard, "OptObees", 0);
    clickNext(*m_wizard);
    chooseOption(*m_wizard, "OptAnemie", 0);
    clickNext(*m_wizard);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmOnderzoeken"));
    // The explanation too, beside its page where the monitor has room.
    WizardPage* result = currentPage(*m_wizard);
    QWidget* explanation = openFrom(result, "CmdToelichting");
    QVERIFY(explanation);
    QVERIFY(right->availableGeometry().contains(explanation->frameGeometry()));
    QVERIFY(!explanation->frameGeometry().intersects(result->frameGeometry()));
    explanation->close();
}

void TestScreens::explanationBesideItsPage()
{
    // The explanation is read beside the result list: at the page's side where the screen has
    // room, its top at the page's; over the page, centred, only where neither side has room.
    QScreen* left = screenNamed("left");
    const QJsonObject asConfigured = platformConfiguration();
    const auto restore = qScopeGuard([&] { setPlatformConfiguration(asConfigured); });
    answerFirstFour(*m_wizard, 2, 3, 0, 0);
    chooseOption(*m_wizard, "OptAnemie", 0);
    clickNext(*m_wizard);
    WizardPage* result = currentPage(*m_wizard);
    QCOMPARE(result->objectName(), QStringLiteral("FrmOnderzoeken"));
    const QRect area = left->availableGeometry();
    result->move(area.topLeft() + QPoint(20, 40));
    QWidget* explanation = openFrom(result, "CmdToelichting");
    QVERIFY(explanation);
    const QRect page = result->frameGeometry();
    QCOMPARE(explanation->frameGeometry().topLeft(), QPoint(page.right() + 1 + 12, page.top()));
    QVERIFY(area.contains(explanation->frameGeometry()));
    explanation->close();
    QVERIFY(QTest::qWaitForWindowActive(result));

    // A screen with room on neither side of the page.
    resizeScreen(QStringLiteral("left"), QSize(800, 600));
    QTRY_COMPARE(left->availableGeometry().size(), QSize(800, 600));
    moveCentreTo(result, left->availableGeometry().center());
    explanation = openFrom(result, "CmdToelichting");
    QVERIFY(explanation);
    QVERIFY2(centredOn(explanation, left), qPrintable(QString("the explanation at %1, %2")
                                                          .arg(explanation->frameGeometry().x())
                                                          .arg(explanation->frameGeometry().y())));
    explanation->close();
}

void TestScreens::pageOffEveryScreenComesBackInside()
{
    QScreen* right = screenNamed("right");
    WizardPage* first = currentPage(*m_wizard);
    chooseOption(*m_wizard, "OptLeeftijd", 1);
    // Question 1 left where it is beyond the screens' edge but for a corner of 50 × 30 px on the
    // right-hand one (as a monitor made smaller or unplugged while it was hidden leaves it).
    const QRect area = right->availableGeometry();
    const QRect frame = first->frameGeometry();
    first->move(first->pos() - frame.topLeft() + area.bottomRight() - QPoint(49, 29));
    clickNext(*m_wizard);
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

void TestScreens::screenMadeSmallerUnderThePage()
{
    QScreen* left = screenNamed("left");
    QScreen* right = screenNamed("right");
    const QJsonObject asConfigured = platformConfiguration();
    const auto restore = qScopeGuard([&] { setPlatformConfiguration(asConfigured); });
    WizardPage* first = currentPage(*m_wizard);
    QVERIFY(centredOn(first, left));
    const QPoint placed = first->pos();
    // The other monitor made smaller: the page, whole on its own, stays where it is.
    resizeScreen(QStringLiteral("right"), QSize(1024, 768));
    QTRY_COMPARE(right->geometry().size(), QSize(1024, 768));
    QCOMPARE(first->pos(), placed);
    // Its own, from 1280 × 1024 to 640 × 480, which the page centred on it reaches past: it moves
    // inside at once, its Next button with it, while it stays the page shown.
    resizeScreen(QStringLiteral("left"), QSize(640, 480));
    QTRY_COMPARE(left->availableGeometry(), QRect(0, 0, 640, 480));
    QTRY_VERIFY2(left->availableGeometry().contains(first->frameGeometry()),
                 qPrintable(QString("question 1 at %1, %2")
                                .arg(first->frameGeometry().x())
                                .arg(first->frameGeometry().y())));
    QCOMPARE(currentPage(*m_wizard), first);
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
