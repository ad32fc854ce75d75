// The window every wizard page shares: caption, client area, the frame Frame1 with the question
// label Label1, the activation rule (the carried-over maximised state) and the closing rule.
#pragma once

#include <QGroupBox>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace preop {

class WizardPage : public QWidget {
    Q_OBJECT
public:
    // maximaal is the wizard's carried-over window state, read on every activation.
    WizardPage(const QString& pageName, const QString& frameCaption, const QString& question,
               const bool& maximaal);

    // Whether this window counts as maximised for the next page: a minimised window does not.
    bool isMaximisedState() const;

    // Shows the page (centred the first time, where it was left after that) and makes it the
    // active window.
    void showAndActivate();

    // Every option and check box of the page back to not selected.
    virtual void clearControls() {}

    QGroupBox* frame() const { return frame_; }

signals:
    // The window is being closed by the user: the program ends.
    void closeRequested();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    virtual void onActivate();

private:
    const bool& maximaal_;
    QGroupBox* frame_;
    QLabel* question_;
    bool placed_ = false;
};

// The picture buttons of the pages: light grey or the system colour, a picture, no caption.
QPushButton* makePictureButton(QWidget* parent, const QString& objectName,
                               const QString& accessibleName, const QString& picture,
                               QSize pictureSize, bool lightGrey);

} // namespace preop
