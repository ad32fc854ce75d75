// The program's windows on a Wayland compositor, which places every window itself: the program
// never moves one (Qt records any move or geometry it is given in Qt::WA_Moved), and each keeps
// the size it is designed with. Runs inside a Wayland desktop of the end-to-end tests
// (tests/e2e/desktop.sh), on Qt's wayland platform.
#include "bmi/bmi_calculator_window.h"
#include "tests/common/wizard_harness.h"
#include "ui/fonts.h"

#include <QGuiApplication>

using namespace preop;
using namespace preop::testing;

namespace {

QString placeOf(const QWidget* window)
{
    return QStringLiteral("%1 moved by the program to %2, %3, client area %4 × %5")
        .arg(window->objectName())
        .arg(window->x())
        .arg(window->y())
        .arg(window->width())
        .arg(window->height());
}

} // namespace

class TestCompositorPlaces : public WizardTestCase {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName().startsWith(QLatin1String("wayland")),
                 qPrintable(QGuiApplication::platformName()));
        installFontSubstitutions();
        clicksNeverFormDoubleClicks();
    }

    void pagesAtTheCompositorsPlace();
    void calculatorAtTheCompositorsPlace();
};

// Each page's first showing and its showing again, on Next and on Previous.
void TestCompositorPlaces::pagesAtTheCompositorsPlace()
{
    const std::pair<const char*, int> answers[] = {
        {"OptLeeftijd", 2}, {"OptHeelkunde", 1}, {"OptAsa", 0}};
    QStringList seen;
    for (int step = 0; step < 6; ++step) {
        if (step >= 1 && step <= 3) {
            chooseOption(*m_wizard, answers[step - 1].first, answers[step - 1].second);
            clickNext(*m_wizard);
        } else if (step > 3) {
            clickPrevious(*m_wizard);
        }
        const WizardPage* page = currentPage(*m_wizard);
        QVERIFY(page);
        seen << page->objectName();
        QVERIFY2(!page->testAttribute(Qt::WA_Moved), qPrintable(placeOf(page)));
        QCOMPARE(page->size(), WizardPage::designedSize());
    }
    QCOMPARE(seen, QStringList({"FrmLeeftijd", "FrmHeelkunde", "FrmAsa", "FrmObees", "FrmAsa",
                                "FrmHeelkunde"}));
}

void TestCompositorPlaces::calculatorAtTheCompositorsPlace()
{
    answerFirstFour(*m_wizard, 1, 1, 0, -1);
    QTest::mouseClick(child<QPushButton>(currentPage(*m_wizard), "CmdCalc"), Qt::LeftButton);
    BmiCalculatorWindow* calc = m_wizard->calculator();
    QVERIFY(calc);
    QVERIFY(QTest::qWaitForWindowExposed(calc));
    QVERIFY2(!calc->testAttribute(Qt::WA_Moved), qPrintable(placeOf(calc)));
}

QTEST_MAIN(TestCompositorPlaces)
#include "tst_compositor_places.moc"
