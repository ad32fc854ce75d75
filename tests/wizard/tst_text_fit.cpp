// Every caption fits the control it is drawn in, in Dutch and in French: labels, buttons, option
// buttons, check boxes and frame captions of every wizard page, the calculator, the info pop-ups
// and every cell of the two example tables, measured with the controls' own fonts and the style's
// text areas. The test runs at a display scale of 1 and, registered again, of 2.
#include "bmi_calculator_window.h"
#include "fonts.h"
#include "reference.h"
#include "translations.h"
#include "wizard_harness.h"

#include <QGroupBox>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTranslator>

using namespace preop;
using namespace preop::testing;

namespace {

// The area a control draws its caption in, and the caption, for every control that has one.
struct Caption {
    QWidget* control;
    QString text;
    QRect area;
    int flags; // Qt::TextWordWrap for a wrapping label
};

QRect buttonTextArea(QAbstractButton* button, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return button->style()->subElementRect(element, &option, button);
}

QList<Caption> captionsOf(QWidget* window)
{
    QList<Caption> captions;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A label kept hidden (one that only names a control for a screen reader) is never drawn.
        if (!widget->isVisibleTo(window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (!label->text().isEmpty())
                captions.append({label, label->text(), label->contentsRect(),
                                 label->wordWrap() ? int(Qt::TextWordWrap) : 0});
        } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            if (!radio->text().isEmpty())
                captions.append({radio, radio->text(),
                                 buttonTextArea(radio, QStyle::SE_RadioButtonContents), 0});
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            if (!box->text().isEmpty())
                captions.append(
                    {box, box->text(), buttonTextArea(box, QStyle::SE_CheckBoxContents), 0});
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            if (!button->text().isEmpty())
                captions.append({button, button->text(),
                                 buttonTextArea(button, QStyle::SE_PushButtonContents), 0});
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            if (!frame->title().isEmpty()) {
                QStyleOptionGroupBox option;
                option.initFrom(frame);
                option.text = frame->title();
                option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
                option.lineWidth = 1;
                // The room the frame gives its caption: its width less the label's indent.
                const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                                   QStyle::SC_GroupBoxLabel, frame);
                captions.append({frame, frame->title(),
                                 QRect(title.left(), title.top(), frame->width() - 2 * title.left(),
                                       title.height()),
                                 0});
            }
        }
    }
    return captions;
}

// What of the caption does not fit its area, or an empty text.
QString overflow(const Caption& caption)
{
    const QFontMetrics metrics(caption.control->font());
    const QRect needed =
        metrics.boundingRect(QRect(QPoint(0, 0), caption.area.size()),
                             caption.flags | Qt::AlignLeft | Qt::AlignTop, caption.text);
    if (needed.width() <= caption.area.width() && needed.height() <= caption.area.height())
        return {};
    return QStringLiteral("%1.%2 \"%3\": needs %4 x %5, has %6 x %7")
        .arg(caption.control->window()->objectName(), caption.control->objectName(), caption.text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(caption.area.width())
        .arg(caption.area.height());
}

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_french.load(QStringLiteral(":/i18n/preop_fr.qm")));
    }
    void everyCaptionFits_data();
    void everyCaptionFits();

private:
    QTranslator m_french;
};

void TestTextFit::everyCaptionFits_data()
{
    QTest::addColumn<bool>("french");
    QTest::newRow("Dutch") << false;
    QTest::newRow("French") << true;
}

void TestTextFit::everyCaptionFits()
{
    QFETCH(bool, french);
    if (french)
        QVERIFY(QCoreApplication::installTranslator(&m_french));
    const auto removeTranslator =
        qScopeGuard([this] { QCoreApplication::removeTranslator(&m_french); });

    RecordingPrompts prompts;
    Wizard wizard(prompts);
    QList<QPointer<QWidget>> windows;
    for (std::size_t i = 0; i < kPageCount; ++i)
        windows << WizardProbe::page(wizard, static_cast<PageId>(i));
    BmiCalculatorWindow calculator(prompts);
    windows << &calculator;
    QPointer<QWidget> asaInfo = showAsaInfo();
    QPointer<QWidget> heelkundeInfo = showHeelkundeInfo();
    QPointer<QWidget> asaTable = showAsaUitgebreid();
    QPointer<QWidget> heelkundeTable = showHeelkundeUitgebreid();
    windows << asaInfo << heelkundeInfo << asaTable << heelkundeTable;

    QStringList overflows;
    int measured = 0;
    for (QWidget* window : windows) {
        QVERIFY(window);
        window->ensurePolished();
        for (const Caption& caption : captionsOf(window)) {
            ++measured;
            if (QString cut = overflow(caption); !cut.isEmpty())
                overflows << cut;
        }
    }
    for (QWidget* window : {asaInfo, heelkundeInfo, asaTable, heelkundeTable})
        delete window;
    QVERIFY(measured > 100);
    QVERIFY2(overflows.isEmpty(), qPrintable(overflows.join(QStringLiteral("\n"))));
}

QTEST_MAIN(TestTextFit)
#include "tst_text_fit.moc"
