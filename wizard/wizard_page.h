// The window every wizard page shares: caption, client area, the frame Frame1 with the question
// label Label1, the activation rule (the carried-over maximised state) and the closing rule.
#pragma once

#include <QElapsedTimer>
#include <QGroupBox>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace preop {

class ActivationTracker;

class WizardPage : public QWidget {
    Q_OBJECT
public:
    // maximaal is the wizard's carried-over window state, read on every activation.
    WizardPage(const QString& pageName, const QString& frameCaption, const QString& question,
               const bool& maximaal);

    // Whether this window counts as maximised for the next page: a minimised window does not.
    bool isMaximisedState() const;

    // Shows the page (centred the first time, where it was left after that) in the carried-over
    // window state, never minimised, and makes it the active window.
    void showAndActivate();

    // The page was just shown by a click on a navigation button: for the desktop's double-click
    // interval a mouse press on its own navigation buttons is the rest of that click.
    void markShownByClick();
    bool withinGestureThatShowedIt() const;
    // Whether a mouse click on one of this page's navigation buttons is being handled now.
    bool handlingNavigationClick() const;

    // Tells the page's activations apart from the program's return from another program, which
    // leaves the window state as the user left it. Without one, every activation is real.
    void setActivationTracker(ActivationTracker* tracker) { m_activation = tracker; }

    // Every option and check box of the page back to not selected.
    virtual void clearControls() {}

    QGroupBox* frame() const { return m_frame; }
    QLabel* questionLabel() const { return m_question; }

signals:
    // The window is being closed by the user: the program ends.
    void closeRequested();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Runs on every activation, the return from another program included, after the window state
    // rule (which only real activations apply).
    virtual void onActivate() {}

private:
    Qt::WindowStates carriedState() const;
    void applyCarriedState();

    const bool& m_maximaal;
    ActivationTracker* m_activation = nullptr; // outlives the pages: the wizard owns both
    QElapsedTimer m_shownByClick;
    QGroupBox* m_frame;
    QLabel* m_question;
    bool m_placed = false;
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
