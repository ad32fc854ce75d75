// The French result list is the Dutch one rendered line for line, for every list a valid patient
// can get: every ASA 1 patient through the rule set itself, and for ASA 2 and 3 every combination
// of lines the rule set can print (tst_all_combinations ties every valid ASA 2 and 3 patient to
// exactly one of them). The French of each line is read from the translation file itself.
#include "required_tests.h"
#include "rules.h"
#include "translation_file.h"
#include "translations.h"

#include <QtTest>
#include <array>
#include <string>

using namespace preop;
using namespace preop::testing;

namespace {

// In the order of the output step of ASA 2 and 3, the two pairs that exclude each other among
// them.
constexpr std::array<std::string_view, 12> kAsa23Lines = {
    kLineEkg,       kLineNierfunctieK,       kLineGlycemie,
    kLineRxTx,      kLineBBlokkers,          kLineBBlokkersUitgebreid,
    kLineEchoCor,   kLineLongfunctie,        kLineCofo,
    kLineHemostase, kLineEventueelHemostase, kLineUrinesediment};
// Bits 4 and 5 are the places of the two beta-blocker lines in kAsa23Lines (mask 0x30). Moving or
// inserting a line before them means changing the shift.
constexpr unsigned kBetaBlockers = 0b11u << 4;
// Bits 9 and 10, mask 0x600: kLineHemostase and kLineEventueelHemostase, tied to their places in
// the array in the same way.
constexpr unsigned kHaemostasis = 0b11u << 9;

} // namespace

class TestFrenchResults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyAsa1Patient();
    void everyAsa23List();
    void emptyListStaysEmpty();

private:
    // Empty when the French is the Dutch rendered line for line, else what differs.
    QString renderingFault(const std::string& dutch) const;

    QHash<QString, QString> m_french; // Dutch line -> French line
};

// A failed check here makes Qt Test skip the remaining slots, so none of them runs without the
// translation or with a partly filled table.
void TestFrenchResults::initTestCase()
{
    QVERIFY(installFrenchTranslation());
    // PREOP_FRENCH_TS is a macro giving the path as a string literal. A file that cannot be read
    // yields no texts, which the size check below turns into a failure. The context filter keeps
    // out other texts of the program, and a Dutch text found twice would take one place in the
    // hash.
    for (const TranslatedText& text : readTranslationFile(QStringLiteral(PREOP_FRENCH_TS)))
        if (text.context == QLatin1String(kLineContext))
            m_french.insert(text.dutch, text.french);
    // Every line and the fallback.
    QCOMPARE(m_french.size(), 14);
}

QString TestFrenchResults::renderingFault(const std::string& dutch) const
{
    const QString french = resultTextShown(dutch);
    const QStringList dutchLines = QString::fromStdString(dutch).split(QStringLiteral("\r\n"));
    const QStringList frenchLines = french.split(QStringLiteral("\r\n"));
    if (dutchLines.size() != frenchLines.size() || !frenchLines.first().isEmpty())
        return QStringLiteral("%1 lines for %2").arg(frenchLines.size()).arg(dutchLines.size());
    for (qsizetype i = 1; i < dutchLines.size(); ++i) {
        const auto expected = m_french.constFind(dutchLines[i]);
        if (expected == m_french.constEnd() || *expected == dutchLines[i] ||
            frenchLines[i] != *expected)
            return QStringLiteral("line %1: \"%2\" shown as \"%3\"")
                .arg(i)
                .arg(dutchLines[i], frenchLines[i]);
    }
    return {};
}

void TestFrenchResults::everyAsa1Patient()
{
    int patients = 0;
    AssessmentAnswers a;
    a.FrmAsa.asa = Asa::Asa1;
    // Counting from the first to the last constant relies on their values being consecutive. One
    // object serves all patients, as the four answers that vary are each set again in the
    // innermost loop.
    for (std::int16_t age = Leeftijd::Van16Tot50; age <= Leeftijd::Boven70; ++age)
        for (std::int16_t surgery = Heelkunde::Mineure; surgery <= Heelkunde::Urogenitale;
             ++surgery)
            for (std::int16_t obese : {JaNee::Ja, JaNee::Nee})
                for (std::int16_t anemia : {JaNee::Ja, JaNee::Nee}) {
                    a.FrmLeeftijd.leeftijd = age;
                    a.FrmHeelkunde.heelkunde = surgery;
                    a.FrmObees.obees = obese;
                    a.FrmAnemie.anemie = anemia;
                    const std::string dutch = ComputeTestsAsa1(a);
                    const QString fault = renderingFault(dutch);
                    QVERIFY2(fault.isEmpty(), qPrintable(fault));
                    ++patients;
                }
    // Four ages, four kinds of surgery, and yes or no for obesity and anemia: 4 * 4 * 2 * 2. The
    // count shows that no loop ended early or ran empty.
    QCOMPARE(patients, 64);
}

void TestFrenchResults::everyAsa23List()
{
    int lists = 0;
    // Each bit of mask stands for the line at that index, so mask 0b101 prints kLineEkg and
    // kLineGlycemie. The twelve lines give 4096 masks, of which 2304 pass the test for excluded
    // pairs.
    for (unsigned mask = 0; mask < (1u << kAsa23Lines.size()); ++mask) {
        // Comparing with the whole pair skips a mask that has both bits; one bit or none goes on.
        // Mask 0x30 is skipped, 0x10 is kept.
        if ((mask & kBetaBlockers) == kBetaBlockers || (mask & kHaemostasis) == kHaemostasis)
            continue;
        std::string dutch;
        // Puts the break before each line, the form renderingFault expects. The parentheses are
        // needed because += groups from the right: the break has to be appended to dutch first,
        // then the line.
        for (std::size_t i = 0; i < kAsa23Lines.size(); ++i)
            if (mask & (1u << i))
                (dutch += kLineBreak) += kAsa23Lines[i];
        // Reached for mask 0 alone: a list without tests still has one line, which says so.
        if (dutch.empty())
            (dutch += kLineBreak) += kLineGeenOnderzoeken;
        const QString fault = renderingFault(dutch);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        ++lists;
    }
    QCOMPARE(lists, 256 * 3 * 3); // eight free lines, and three ways for each pair
}

void TestFrenchResults::emptyListStaysEmpty()
{
    // Without a list (ASA 4) nothing is shown.
    QCOMPARE(resultTextShown(std::string()), QString());
}

// Runs with a QCoreApplication, so no display is needed; the slots handle text and open no window.
QTEST_GUILESS_MAIN(TestFrenchResults)
#include "tst_french_results.moc"
