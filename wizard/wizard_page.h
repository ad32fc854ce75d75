// The window every wizard page shares: caption, client area and the frame Frame1 with the question
// label Label1. How the pages' windows behave (shown, hidden, activated, closed) is the window
// policy's (page_windows.h).
#pragma once

#include "ui/input_guard.h"

#include <QGroupBox>
#include <QWidget>

class QLabel;
class QPushButton;

namespace preop {

class WizardPage : public QWidget {
    Q_OBJECT
public:
    WizardPage(const QString& pageName, const QString& frameCaption, const QString& question);

    // Whether this window counts as maximised for the next page: a minimised window does not.
    bool isMaximisedState() const;
    // The client area every page is designed for, and has whenever it is in normal state.
    static QSize designedSize();

    // Every option and check box of the page back to not selected.
    virtual void clearControls() {}

    // The control that holds the focus when the page is first shown; after START every page
    // gives it the focus again, so that the next patient's pages start as the first one's did.
    virtual QWidget* firstFocus() const { return nullptr; }

    // The page's buttons of that kind, whose bursts the input guard drops (input_guard.h).
    virtual QList<QWidget*> guardedButtons(Guarded) const { return {}; }
    // Whether the page is read before it is left: its navigation takes no press for the reading
    // time after it appears (input_guard.h).
    virtual bool readBeforeLeaving() const { return false; }

    // How the page became the program's active page. Shown: the wizard shows it (the start, a
    // page change), before its window appears, whether or not the window manager ever grants it
    // the focus. Returned: the window system activated the page on screen (the grant that
    // follows a showing, the focus back from a side window or from another program).
    enum class Activation { Shown, Returned };
    // Runs on every activation of the page, after the window policy has applied its window state
    // rule.
    virtual void activated(Activation) {}

    QGroupBox* frame() const { return m_frame; }
    QLabel* questionLabel() const { return m_question; }

private:
    QGroupBox* m_frame;
    QLabel* m_question;
};

// The picture buttons of the pages: light grey or the system colour, a picture, no caption.
QPushButton* makePictureButton(QWidget* parent, const QString& objectName,
                               const QString& accessibleName, const QString& picture,
                               QSize pictureSize, bool lightGrey);
// The same look for a button made by the caller; returns it.
QPushButton* setUpPictureButton(QPushButton* button, const QString& objectName,
                                const QString& accessibleName, const QString& picture,
                                QSize pictureSize, bool lightGrey);

// The "?" buttons of the pages: caption "?" in Franklin Gothic Medium 21.75 pt bold, 615 × 615
// twips at left and top (twips, in the parent); the accessible name says what the caption does not.
QPushButton* makeQuestionMarkButton(QWidget* parent, const QString& objectName,
                                    const QString& accessibleName, int left, int top);

} // namespace preop
