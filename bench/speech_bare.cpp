// The bare counterpart of the wizard for the speech-latency benchmark: two plain Qt windows of the
// wizard's kind (caption, frame, question, options, picture-less Next and Previous with the
// wizard's accessible names), whose Next and Previous show the other window, make it active and
// hide their own. No window policy, no hidden page disabled: what a screen reader must process
// for the simplest switch of two windows with the same labels.
//
//   bench_speech_bare            (on an X display; run by bench/speech_latency.py)
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace {

QWidget* makePage(const QString& caption, const QString& question, const QStringList& options,
                  bool withPrevious, QPushButton*& next, QPushButton*& previous)
{
    auto* page = new QWidget;
    page->setWindowTitle(QStringLiteral("preoperatief onderzoek"));
    page->resize(539, 402);
    page->setAccessibleDescription(question);
    auto* frame = new QGroupBox(caption, page);
    frame->setGeometry(8, 8, 521, 385);
    auto* label = new QLabel(question, frame);
    label->setGeometry(8, 24, 505, 41);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    previous = nullptr;
    if (withPrevious) {
        previous = new QPushButton(frame);
        previous->setAccessibleName(QStringLiteral("Vorige"));
        previous->setGeometry(8, 336, 81, 41);
    }
    next = new QPushButton(frame);
    next->setAccessibleName(QStringLiteral("Volgende"));
    next->setGeometry(432, 336, 81, 41);
    QList<QWidget*> chain{next};
    if (previous)
        chain << previous;
    for (int k = 0; k < options.size(); ++k) {
        auto* option = new QRadioButton(options[k], frame);
        option->setGeometry(40, 72 + 42 * k, 200, 33);
        chain << option;
    }
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    next->setFocus();
    return page;
}

void switchTo(QWidget* from, QWidget* to)
{
    to->show();
    to->activateWindow();
    from->hide();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QPushButton *next1, *previous1, *next2, *previous2;
    QWidget* first =
        makePage(QStringLiteral("Vraag 1"), QStringLiteral("Leeftijd?"),
                 {QStringLiteral("< 16"), QStringLiteral("16 - 50"), QStringLiteral("51 - 60"),
                  QStringLiteral("61 - 70"), QStringLiteral("> 70")},
                 false, next1, previous1);
    QWidget* second = makePage(QStringLiteral("Vraag 2"), QStringLiteral("Welke heelkunde?"),
                               {QStringLiteral("cardiothoracale"), QStringLiteral("mineure"),
                                QStringLiteral("intermediaire"), QStringLiteral("majeure"),
                                QStringLiteral("urogenitale, heupprothese")},
                               true, next2, previous2);
    QObject::connect(next1, &QPushButton::clicked, [=] { switchTo(first, second); });
    QObject::connect(previous2, &QPushButton::clicked, [=] { switchTo(second, first); });
    first->show();
    const int result = app.exec();
    delete first;
    delete second;
    return result;
}
