// What a screen reader is given to say for the texts the program shows, in Dutch and in French:
// ranges and comparisons in words, the dash of a result line left out, hyphens between letters
// and abbreviations as a voice says them as meant; everything else as it is shown.
#include "ui/spoken_text.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

using namespace preop;

// Each row of the table is one shown text with the form expected from spokenText, run in Dutch or
// with the French translation installed. The last test looks at how that form ends up as a
// widget's accessible name.
class TestSpokenText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void spokenForm_data();
    void spokenForm();
    void nameOnlyWhereItDiffers();

private:
    // Loaded once, but installed just around the conversion of a French row, so the Dutch rows and
    // the widget test run on the untranslated texts.
    QTranslator m_french;
};

void TestSpokenText::initTestCase()
{
    // When this load fails, Qt Test runs none of the test functions, so no French row can fail
    // merely for want of its translation.
    QVERIFY(m_french.load(QStringLiteral(":/i18n/preop_fr.qm")));
}

void TestSpokenText::spokenForm_data()
{
    QTest::addColumn<bool>("french");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    const auto nl = [](const char* name, const char* shown, const char* spoken) {
        QTest::addRow("nl: %s", name)
            << false << QString::fromUtf8(shown) << QString::fromUtf8(spoken);
    };
    const auto fr = [](const char* name, const char* shown, const char* spoken) {
        QTest::addRow("fr: %s", name)
            << true << QString::fromUtf8(shown) << QString::fromUtf8(spoken);
    };
    nl("range", "16 - 50", "16 tot 50");
    nl("range without blanks", "51-60", "51 tot 60");
    // An age class is worded as an age, "jonger dan" or "ouder dan"; the same signs before other
    // numbers become "meer dan", as in the creatinine rows.
    nl("youngest class", "< 16", "jonger dan 16");
    nl("oldest class", "> 70", "ouder dan 70");
    nl("oldest class in a reason", "leeftijd > 70", "leeftijd ouder dan 70");
    nl("youngest class in a prompt title", "leeftijd < 16", "leeftijd jonger dan 16");
    // "> 700" begins with the characters of the class "> 70", so a match that stopped after two
    // digits would give "ouder dan 700".
    nl("a number that is no class", "> 700", "meer dan 700");
    nl("greater", "gekend creatinine > 2", "gekend creatinine meer dan 2");
    nl("at most", "gekend creatinine <= 2", "gekend creatinine ten hoogste 2");
    nl("question 4", "Is de patiënt obees? (BMI > 30)", "Is de patiënt obees? (B M I meer dan 30)");
    nl("result line", "- neem EKG", "neem E K G");
    nl("lines after line breaks", "\r\n- neem EKG\r\n- neem Cofo", "\r\nneem E K G\r\nneem Cofo");
    nl("hyphen between letters", "- B-blokkers, zo geen CI", "B blokkers, zo geen C I");
    nl("hyphen in a drug", "anti-aritmica", "anti aritmica");
    nl("ASA as Dutch spells it", "Welke ASA-classificatie?", "Welke A es A classificatie?");
    nl("abbreviations around a slash", "voorgeschiedenis TIA/CVA", "voorgeschiedenis T I A/C V A");
    nl("abbreviation in a list", "matige COPD, astma", "matige C O P D, astma");
    nl("as voices say it already", "vb abdominale HRT, TURP, K+", "vb abdominale HRT, TURP, K+");
    // ASAP begins with ASA and CIA with CI; an abbreviation is spelt out just where it is the
    // whole word.
    nl("letters inside a word", "ASAP CIA Cofo", "ASAP CIA Cofo");
    // "3-4" here is part of a name and keeps its hyphen, whereas "51-60" standing alone is a
    // range.
    nl("digits inside a name", "printer Ward-3-4", "printer Ward-3-4");
    nl("nothing to say otherwise", "urogenitale, heupprothese", "urogenitale, heupprothese");
    fr("range", "16 - 50", "16 à 50");
    fr("youngest class", "< 16", "moins de 16");
    fr("oldest class", "> 70", "plus de 70");
    fr("at most", "créatinine connue <= 2", "créatinine connue au plus 2");
    fr("greater", "créatinine connue > 2", "créatinine connue plus de 2");
    fr("question 4", "Le patient est-il obèse\u00a0? (IMC > 30)",
       "Le patient est il obèse\u00a0? (I M C plus de 30)");
    fr("euphonic t", "Y a-t-il un antécédent", "Y a til un antécédent");
    fr("ASA spelt", "Quelle classe ASA\u00a0?", "Quelle classe A S A\u00a0?");
    fr("abbreviations around a slash", "antécédent d'AIT/AVC", "antécédent d'A I T/A V C");
    fr("result line", "- bêtabloquants, sauf CI", "bêtabloquants, sauf C I");
    fr("COPD in French", "BPCO modérée", "B P C O modérée");
    // HRT stays whole in both languages, but RTUP is spelt out, unlike TURP in the Dutch row.
    fr("example", "p. ex. HRT abdominale, laminectomie, RTUP",
       "p. ex. HRT abdominale, laminectomie, R T U P");
    fr("ECG", "- ECG", "E C G");
}

void TestSpokenText::spokenForm()
{
    QFETCH(bool, french);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    if (french)
        QCoreApplication::installTranslator(&m_french);
    // The result is kept and the translator removed before comparing, because a failing QCOMPARE
    // leaves the function at once and would leave French installed for the rows after it.
    const QString said = spokenText(shown);
    // On a Dutch row nothing was installed, and removing a translator that is not installed has no
    // effect.
    QCoreApplication::removeTranslator(&m_french);
    QCOMPARE(said, spoken);
}

void TestSpokenText::nameOnlyWhereItDiffers()
{
    QWidget widget;
    // The same widget is used for both calls, so the empty name expected at the end shows that the
    // second call took away "16 tot 50", not merely that it set nothing.
    setSpokenName(&widget, QStringLiteral("16 - 50"));
    QCOMPARE(widget.accessibleName(), QStringLiteral("16 tot 50"));
    // A text heard as shown leaves the name to follow the text.
    setSpokenName(&widget, QStringLiteral("mineure"));
    QCOMPARE(widget.accessibleName(), QString());
}

QTEST_MAIN(TestSpokenText)
#include "tst_spoken_text.moc"
