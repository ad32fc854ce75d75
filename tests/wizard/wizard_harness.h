// Drives the real wizard in a test: a recording stand-in for the message boxes, and the steps a
// user takes (click an option, Next, Previous), each checking that exactly one page is visible.
#pragma once

#include "tests/common/recording_prompts.h"
#include "tests/wizard/wizard_probe.h"
#include "wizard/message_boxes.h"
#include "wizard/wizard.h"
#include "wizard/wizard_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

namespace preop::testing {

// Test clicks follow each other faster than any hand. With no double-click interval, none of them
// is taken for the rest of the click before it; tests of that rule set an interval of their own.
inline void clicksNeverFormDoubleClicks()
{
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
}

// The fixture of the wizard tests: every test function gets a fresh wizard with recording
// prompts, started on question 1, and it is discarded afterwards.
class WizardTestCase : public QObject {
    Q_OBJECT
protected slots:
    void init()
    {
        m_prompts = new RecordingPrompts;
        m_wizard = new Wizard(*m_prompts);
        m_wizard->start();
        QVERIFY(
            QTest::qWaitForWindowActive(WizardProbe::existingPage(*m_wizard, PageId::Leeftijd)));
    }
    void cleanup()
    {
        delete m_wizard;
        delete m_prompts;
        m_wizard = nullptr;
        m_prompts = nullptr;
    }

protected:
    RecordingPrompts* m_prompts = nullptr;
    Wizard* m_wizard = nullptr;
};

inline QList<WizardPage*> visiblePages(const Wizard& wizard)
{
    QList<WizardPage*> visible;
    for (std::size_t i = 0; i < kPageCount; ++i)
        if (WizardPage* page = WizardProbe::existingPage(wizard, static_cast<PageId>(i));
            page && page->isVisible())
            visible << page;
    return visible;
}

// The one visible page; fails the test when there is not exactly one.
inline WizardPage* currentPage(const Wizard& wizard)
{
    const QList<WizardPage*> visible = visiblePages(wizard);
    if (visible.size() != 1) {
        QTest::qFail(qPrintable(QStringLiteral("%1 wizard pages visible").arg(visible.size())),
                     __FILE__, __LINE__);
        return nullptr;
    }
    return visible.first();
}

inline QString currentName(const Wizard& wizard)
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
inline void chooseOption(const Wizard& wizard, const QString& group, int index)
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
inline void clickPageButton(const Wizard& wizard, const QString& name)
{
    if (auto* button = child<QPushButton>(currentPage(wizard), name))
        QTest::mouseClick(button, Qt::LeftButton);
    if (WizardPage* now = currentPage(wizard))
        waitActive(now);
}

inline void clickNext(const Wizard& wizard)
{
    clickPageButton(wizard, QStringLiteral("CmdVolgende"));
}

inline void clickPrevious(const Wizard& wizard)
{
    clickPageButton(wizard, QStringLiteral("CmdVorige"));
}

inline void clickStart(const Wizard& wizard)
{
    clickPageButton(wizard, QStringLiteral("CmdStart"));
}

// Answers questions 1 to 4 (option indices) and goes on to question 5.
inline void answerFirstFour(const Wizard& wizard, int age, int surgery, int asa, int obese)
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
inline QStringList clickOnThePagesThatHaveThem(const Wizard& wizard, const QStringList& names,
                                               int pages)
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

inline QString resultText(const Wizard& wizard)
{
    auto* label = child<QLabel>(WizardProbe::existingPage(wizard, PageId::Onderzoeken),
                                QStringLiteral("LblOnderzoeken"));
    return label ? label->text() : QString();
}

// Every option and box of every page that exists is cleared.
inline QStringList selectedControls(const Wizard& wizard)
{
    QStringList selected;
    for (std::size_t i = 0; i < kPageCount; ++i) {
        WizardPage* page = WizardProbe::existingPage(wizard, static_cast<PageId>(i));
        if (!page)
            continue;
        for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
            if (b->isChecked())
                selected << page->objectName() + "." + b->objectName();
    }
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
