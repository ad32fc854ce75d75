// A Prompts that records every message and exclusion prompt instead of showing it, with the
// answer an exclusion prompt is to get and how often the program was asked to end.
#pragma once

#include "ui/prompts.h"

#include <QLineEdit>
#include <QList>
#include <QWidget>

namespace preop::testing {

class RecordingPrompts final : public Prompts {
public:
    struct Prompt {
        QString kind; // "message" or "quit?"
        QString title;
        QString text;
        QWidget* parent;
        // The calculator's result box as the message showed (it must be empty by then), or
        // "<no TxtBMI>" for a message of another window.
        QString bmiWhileShown;
    };

    void message(QWidget* parent, const QString& text) override
    {
        const auto* bmi =
            parent ? parent->findChild<QLineEdit*>(QStringLiteral("TxtBMI")) : nullptr;
        prompts.push_back({QStringLiteral("message"), kMessageTitle.toString(), text, parent,
                           bmi ? bmi->text() : QStringLiteral("<no TxtBMI>")});
    }
    bool askToQuit(QWidget* parent, const QString& title, const QString& reason) override
    {
        prompts.push_back({QStringLiteral("quit?"), title, exclusionText(reason), parent, {}});
        return answerYes;
    }
    void quit() override { ++quits; }

    QList<Prompt> prompts;
    bool answerYes = false;
    int quits = 0;
};

} // namespace preop::testing
