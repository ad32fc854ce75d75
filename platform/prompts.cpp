#include "prompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace preop {

void QtPrompts::message(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, kMessageTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtPrompts::askToQuit(QWidget* parent, const QString& title, const QString& reason)
{
    QMessageBox box(QMessageBox::NoIcon, title, exclusionText(reason),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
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
