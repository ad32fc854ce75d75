// Drives the real wizard in a test: a recording stand-in for the message boxes, the record the
// wizard works on, its windows found as a user's tools find them, and the steps a user takes
// (click an option, Next, Previous), each checking that exactly one page is visible.
#pragma once

#include "bmi/bmi_calculator_window.h"
#include "sheet/printout.h"
#include "tests/common/recording_prompts.h"
#include "ui/input_guard.h"
#include "ui/message_boxes.h"
#include "wizard/result_page.h"
#include "wizard/wizard.h"
#include "wizard/wizard_p.h"
#include "wizard/wizard_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace preop::testing {

// Test clicks follow each other faster than any hand. With no double-click interval, none of them
// is taken for the rest of the click before it; tests of that rule set an interval of their own.
inline void clicksNeverFormDoubleClicks()
{
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    setReadingTime(std::chrono::milliseconds{0});
}

// The windows of that type among the program's windows, hidden ones included.
template <typename T> QList<T*> windowsOfType()
{
    QList<T*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* typed = qobject_cast<T*>(window))
            found << typed;
    return found;
}

// A wizard as the program runs one, on a record of the test's. Its pages and its calculator are
// found among the program's windows, as a user's tools find them. A test may run a second wizard
// beside the fixture's: the windows there before this one was made are not its own, nor are the
// pages the test builds; a lookup that would see two windows of one name fails rather than pick.
class WizardUnderTest {
public:
    explicit WizardUnderTest(Prompts& prompts) : m_others(others()), wizard(prompts, record) {}

    // Its pages so far, by name.
    QList<WizardPage*> pages() const
    {
        QList<WizardPage*> own = ownWindows<WizardPage>();
        std::sort(own.begin(), own.end(), [](const WizardPage* a, const WizardPage* b) {
            return a->objectName() < b->objectName();
        });
        for (qsizetype i = 1; i < own.size(); ++i)
            if (own[i]->objectName() == own[i - 1]->objectName())
                QTest::qFail(qPrintable(QStringLiteral("two pages %1").arg(own[i]->objectName())),
                             __FILE__, __LINE__);
        return own;
    }

    // Its page of that name, or null while it has none.
    WizardPage* page(const QString& name) const
    {
        for (WizardPage* candidate : pages())
            if (candidate->objectName() == name)
                return candidate;
        return nullptr;
    }

    // Its BMI calculator window, or null while it has none.
    BmiCalculatorWindow* calculator() const
    {
        const QList<BmiCalculatorWindow*> own = ownWindows<BmiCalculatorWindow>();
        if (own.size() > 1)
            QTest::qFail("two calculators", __FILE__, __LINE__);
        return own.value(0);
    }

    // Every page, in the order of PageId, for checks of pages the test has not navigated to: the
    // wizard's own where it has one, else one built as the wizard builds it, bound to this record;
    // the built ones are the test's, not the wizard's.
    struct EveryPage {
        std::array<WizardPage*, kPageCount> pages{};
        std::vector<std::unique_ptr<WizardPage>> built;
        WizardPage* operator[](PageId id) const { return pages[static_cast<std::size_t>(id)]; }
    };
    EveryPage everyPage()
    {
        EveryPage every;
        for (std::size_t i = 0; i < kPageCount; ++i) {
            // Built first, for its name: the wizard's twin, if it has one, is the page.
            std::unique_ptr<WizardPage> built = createPage(static_cast<PageId>(i), record.answers);
            m_others << built.get();
            every.pages[i] = page(built->objectName());
            if (!every.pages[i]) {
                every.pages[i] = built.get();
                every.built.push_back(std::move(built));
            }
        }
        return every;
    }

private:
    static QList<QPointer<QWidget>> others()
    {
        QList<QPointer<QWidget>> there;
        for (QWidget* window : QApplication::topLevelWidgets())
            there << window;
        return there;
    }

    template <typename T> QList<T*> ownWindows() const
    {
        QList<T*> own = windowsOfType<T>();
        own.removeIf([this](T* window) { return m_others.contains(window); });
        return own;
    }

    QList<QPointer<QWidget>> m_others;

public:
    WizardRecord record;
    Wizard wizard;
};

// QTest stamps its mouse events with a clock of its own, which jumps 500 ms at each click and
// stands still while a test waits; a desktop stamps them with the time it was given them. The
// input guard reads that time, so while this lives the tests' clicks carry the time they are
// sent at. Events a test stamps itself keep their time.
class ClicksAtTheirTime final : public QObject {
public:
    ClicksAtTheirTime()
    {
        m_clock.start();
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (auto* input = static_cast<QInputEvent*>(event);
                input->timestamp() == quint64(QTest::lastMouseTimestamp))
                input->setTimestamp(quint64(m_clock.elapsed()) + 1);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QElapsedTimer m_clock;
};

// The fixture of the wizard tests: every test function gets a fresh wizard with recording
// prompts, started on question 1, and it is discarded afterwards.
class WizardTestCase : public QObject {
    Q_OBJECT
protected slots:
    void init()
    {
        m_clickTimes = std::make_unique<ClicksAtTheirTime>();
        m_prompts = new RecordingPrompts;
        m_wizard = new WizardUnderTest(*m_prompts);
        m_wizard->wizard.start();
        QVERIFY(QTest::qWaitForWindowActive(m_wizard->page(QStringLiteral("FrmLeeftijd"))));
    }
    void cleanup()
    {
        delete m_wizard;
        delete m_prompts;
        m_wizard = nullptr;
        m_prompts = nullptr;
        m_clickTimes.reset();
    }

protected:
    std::unique_ptr<ClicksAtTheirTime> m_clickTimes;
    RecordingPrompts* m_prompts = nullptr;
    WizardUnderTest* m_wizard = nullptr;
};

inline QList<WizardPage*> visiblePages(const WizardUnderTest& wizard)
{
    QList<WizardPage*> visible = wizard.pages();
    visible.removeIf([](const WizardPage* page) { return !page->isVisible(); });
    return visible;
}

// The one visible page; fails the test when there is not exactly one.
inline WizardPage* currentPage(const WizardUnderTest& wizard)
{
    const QList<WizardPage*> visible = visiblePages(wizard);
    if (visible.size() != 1) {
        QTest::qFail(qPrintable(QStringLiteral("%1 wizard pages visible").arg(visible.size())),
                     __FILE__, __LINE__);
        return nullptr;
    }
    return visible.first();
}

inline QString currentName(const WizardUnderTest& wizard)
{
    WizardPage* page = currentPage(wizard);
    return page ? page->objectName() : QString();
}

template <typename T> T* child(QWidget* page, const QString& name)
{
    T* found = page ? page->findChild<T*>(name) : nullptr;
    if (!found)
        QTest::qFail(qPrintable(QStringLiteral("no %1 on %2")
                                    .arg(name, page ? page->objectName() : QStringLiteral("-"))),
                     __FILE__, __LINE__);
    return found;
}

// The result page's controls, found by the names they carry, as a user's tools find them.
inline QPushButton* startButton(QWidget* page)
{
    return child<QPushButton>(page, QStringLiteral("CmdStart"));
}
inline QPushButton* printButton(QWidget* page)
{
    return child<QPushButton>(page, QStringLiteral("CmdPrint"));
}
inline QPushButton* explanationButton(QWidget* page)
{
    return child<QPushButton>(page, QStringLiteral("CmdToelichting"));
}
inline QLabel* resultLabel(QWidget* page)
{
    return child<QLabel>(page, QStringLiteral("LblOnderzoeken"));
}

// A click where a user clicks an option or box: on its indicator.
inline void clickButton(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Clicks option `index` of the current page's group.
inline void chooseOption(const WizardUnderTest& wizard, const QString& group, int index)
{
    WizardPage* page = currentPage(wizard);
    auto* buttons = child<QButtonGroup>(page, group);
    if (buttons)
        clickButton(buttons->button(index));
}

inline bool waitActive(QWidget* window)
{
    return QTest::qWaitForWindowActive(window);
}

// Clicks the shown page's button of that name, if it has one, and waits for the page then shown.
inline void clickPageButton(const WizardUnderTest& wizard, const QString& name)
{
    if (auto* button = child<QPushButton>(currentPage(wizard), name))
        QTest::mouseClick(button, Qt::LeftButton);
    if (WizardPage* now = currentPage(wizard))
        waitActive(now);
}

inline void clickNext(const WizardUnderTest& wizard)
{
    clickPageButton(wizard, QStringLiteral("CmdVolgende"));
}

inline void clickPrevious(const WizardUnderTest& wizard)
{
    clickPageButton(wizard, QStringLiteral("CmdVorige"));
}

inline void clickStart(const WizardUnderTest& wizard)
{
    clickPageButton(wizard, QStringLiteral("CmdStart"));
}

// Answers questions 1 to 4 (option indices) and goes on to question 5.
inline void answerFirstFour(const WizardUnderTest& wizard, int age, int surgery, int asa, int obese)
{
    chooseOption(wizard, QStringLiteral("OptLeeftijd"), age);
    clickNext(wizard);
    chooseOption(wizard, QStringLiteral("OptHeelkunde"), surgery);
    clickNext(wizard);
    chooseOption(wizard, QStringLiteral("OptAsa"), asa);
    clickNext(wizard);
    if (obese >= 0) // a negative index leaves question 4 unanswered
        chooseOption(wizard, QStringLiteral("OptObees"), obese);
    clickNext(wizard);
}

// Clicks each named control on whichever page has it, going on with Next after each page, for at
// most `pages` pages or until the result page; returns the names that no page had.
inline QStringList clickOnThePagesThatHaveThem(const WizardUnderTest& wizard,
                                               const QStringList& names, int pages)
{
    QStringList unresolved = names;
    for (int i = 0; i < pages && currentName(wizard) != QStringLiteral("FrmOnderzoeken"); ++i) {
        WizardPage* page = currentPage(wizard);
        if (!page)
            break;
        for (const QString& name : names)
            if (auto* control = page->findChild<QAbstractButton*>(name)) {
                clickButton(control);
                unresolved.removeOne(name);
            }
        clickNext(wizard);
    }
    return unresolved;
}

// The list the result page last composed, lines preceded by CR LF, as its printer button reads
// it: the print text without the heading printing puts above it.
inline QString composedList(const ResultPage& page)
{
    const QString text = page.printSheet().text;
    const QString heading = printText(QString());
    return text.startsWith(heading) ? text.sliced(heading.size()) : text;
}

inline QString resultText(const WizardUnderTest& wizard)
{
    auto* label = child<QLabel>(wizard.page(QStringLiteral("FrmOnderzoeken")),
                                QStringLiteral("LblOnderzoeken"));
    return label ? label->text() : QString();
}

// Every option and box of every page that exists is cleared.
inline QStringList selectedControls(const WizardUnderTest& wizard)
{
    QStringList selected;
    for (WizardPage* page : wizard.pages())
        for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
            if (b->isChecked())
                selected << page->objectName() + "." + b->objectName();
    return selected;
}

// Answers the next real message box from inside its own event loop: looks at it with inspect,
// then presses answer (or rejects a box without that button). A box that never comes, or another
// modal dialog, is rejected after a few seconds so that the caller's exec() returns and its checks
// of what inspect saw fail at once; a QVERIFY in here would only end this lambda and leave the box
// open until the test's timeout.
template <typename Inspect> void answerNextBox(QMessageBox::StandardButton answer, Inspect inspect)
{
    auto* poll = new QTimer;
    const QDeadlineTimer deadline(5000);
    QObject::connect(poll, &QTimer::timeout, [poll, deadline, answer, inspect] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (!deadline.hasExpired())
                return;
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->reject();
        } else {
            inspect(box);
            if (QAbstractButton* button = box->button(answer))
                button->click();
            else
                box->reject(); // ends its exec() even where it has no Escape button
        }
        poll->stop();
        poll->deleteLater();
    });
    poll->start(10);
}

// The captions of the buttons of the real exclusion prompt, sorted, as the installed Qt
// translation gives them; the prompt is answered No.
inline QStringList exclusionPromptButtons(QWidget* parent)
{
    QStringList texts;
    answerNextBox(QMessageBox::No, [&texts](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons())
            texts << button->text().remove('&');
    });
    QtPrompts().askToQuit(parent, QStringLiteral("ASA 4"), QStringLiteral("x"));
    texts.sort();
    return texts;
}

} // namespace preop::testing
