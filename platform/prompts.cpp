#include "prompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <vector>

namespace preop {

namespace {

// While a box is open it is the only thing of the program that answers. A modal box blocks mouse
// and keyboard by itself, but not what reaches a control without them: the actions of the
// accessibility bus (what a screen reader uses) press buttons and toggle options directly. A
// disabled control refuses those too, so everything outside the box is disabled while it is open,
// with the look of an enabled control kept, and given back afterwards as it was.
class OnlyTheBoxAnswers {
public:
    explicit OnlyTheBoxAnswers(const QWidget* box)
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == box)
                continue;
            m_focus.push_back({window, window->focusWidget()});
            // A window's content, never the window itself: disabling a window would disable the
            // windows it parents, the box among them.
            const auto content = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* widget : content) {
                if (widget->isWindow() || !widget->isEnabled())
                    continue;
                m_disabled.push_back(
                    {widget, widget->testAttribute(Qt::WA_SetPalette), widget->palette()});
                QPalette look = widget->palette();
                for (int role = 0; role < QPalette::NColorRoles; ++role) {
                    const auto r = static_cast<QPalette::ColorRole>(role);
                    look.setColor(QPalette::Disabled, r, look.color(QPalette::Inactive, r));
                }
                widget->setPalette(look);
                widget->setEnabled(false);
            }
        }
    }

    ~OnlyTheBoxAnswers()
    {
        for (auto it = m_disabled.rbegin(); it != m_disabled.rend(); ++it) {
            if (!it->widget)
                continue;
            it->widget->setEnabled(true);
            it->widget->setPalette(it->hadOwnPalette ? it->palette : QPalette());
        }
        // Disabling moved the focus off the disabled controls; each window gets its own back.
        for (const auto& [window, focus] : m_focus)
            if (window && focus && focus->window() == window)
                focus->setFocus(Qt::OtherFocusReason);
    }

    OnlyTheBoxAnswers(const OnlyTheBoxAnswers&) = delete;
    OnlyTheBoxAnswers& operator=(const OnlyTheBoxAnswers&) = delete;

private:
    struct Disabled {
        QPointer<QWidget> widget;
        bool hadOwnPalette;
        QPalette palette;
    };
    std::vector<Disabled> m_disabled;
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> m_focus;
};

int execAlone(QMessageBox& box)
{
    OnlyTheBoxAnswers alone(&box);
    return box.exec();
}

} // namespace

void QtPrompts::message(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, kMessageTitle.toString(), text, QMessageBox::Ok, parent);
    execAlone(box);
}

bool QtPrompts::askToQuit(QWidget* parent, const QString& title, const QString& reason)
{
    QMessageBox box(QMessageBox::NoIcon, title, exclusionText(reason),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return execAlone(box) == QMessageBox::Yes;
}

void QtPrompts::quit()
{
    // Hide everything now, so that no window lingers while the event loop winds down; main()
    // returns as soon as control is back in the loop.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
}

} // namespace preop
