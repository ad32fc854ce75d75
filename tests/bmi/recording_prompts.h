// A Prompts that records the messages instead of showing them, with what the calculator showed
// at that moment.
#pragma once

#include "prompts.h"

#include <QLineEdit>
#include <QList>
#include <QWidget>

struct RecordedMessage {
    QWidget* parent;
    QString text;
    QString bmiWhileShown; // TxtBMI must already be empty when the message shows
};

class RecordingPrompts final : public preop::Prompts {
public:
    void message(QWidget* parent, const QString& text) override
    {
        const auto* bmi =
            parent ? parent->findChild<QLineEdit*>(QStringLiteral("TxtBMI")) : nullptr;
        messages.append({parent, text, bmi ? bmi->text() : QStringLiteral("<no TxtBMI>")});
    }
    bool askToQuit(QWidget*, const QString& title, const QString&) override
    {
        qFatal("unexpected exclusion prompt %s", qPrintable(title));
    }
    void quit() override { qFatal("unexpected quit"); }

    QList<RecordedMessage> messages;
};
