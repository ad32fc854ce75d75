// The program on a French-speaking desktop (the test runs under LANG=fr_BE.UTF-8, and once more
// under LANG=nl_BE.UTF-8 with LANGUAGE=:fr): the translation is complete and in French
// typography, every window shows its French texts, and no Dutch text that has a French one is
// left on any window. The English example tables stay English.
#include "bmi/bmi_calculator_window.h"
#include "explanation/explanation_window.h"
#include "language/translations.h"
#include "reference/reference.h"
#include "sheet/printout.h"
#include "tests/common/pdf_inspection.h"
#include "tests/common/translation_file.h"
#include "tests/common/wizard_harness.h"
#include "ui/fonts.h"
#include "wizard/result_page.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

using namespace preop;
using namespace preop::testing;

namespace {

constexpr QChar kNoBreakSpace = u'\u00a0';

const QList<TranslatedText>& translationFile()
{
    static const QList<TranslatedText> texts = readTranslationFile(QStringLiteral(PREOP_FRENCH_TS));
    return texts;
}

// What a user sees or hears of a window: its title and name, every label's lines, every button's
// caption, every frame's caption, every accessible name and tool tip.
QStringList shownTexts(QWidget* window)
{
    QStringList texts{window->windowTitle(), window->accessibleName()};
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        texts << widget->accessibleName() << widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text().split(QRegularExpression(QStringLiteral("\r?\n")));
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (auto* frame = qobject_cast<QGroupBox*>(widget))
            texts << frame->title();
    }
    texts.removeAll(QString());
    // A reason in the explanation starts with a bullet.
    for (QString& text : texts)
        if (text.startsWith(QStringLiteral("\u2022 ")))
            text.remove(0, 2);
    return texts;
}

// The Dutch texts that have a French of their own (not those French writes alike, like "ASA 1").
QSet<QString> dutchWithFrench()
{
    QSet<QString> dutch;
    for (const TranslatedText& text : translationFile())
        if (text.french != text.dutch)
            dutch.insert(text.dutch);
    return dutch;
}

template <typename T> QString textOf(QWidget* window, const char* name)
{
    auto* widget = child<T>(window, QString::fromLatin1(name));
    return widget ? widget->text() : QStringLiteral("<none>");
}

QString accessibleNameOf(QWidget* window, const char* name)
{
    auto* widget = child<QWidget>(window, QString::fromLatin1(name));
    return widget ? widget->accessibleName() : QStringLiteral("<none>");
}

} // namespace

class TestFrench : public WizardTestCase {
    Q_OBJECT
private slots:
    void initTestCase();
    void translationIsCompleteAndFrench();
    void everyQuestionTextTranslated();
    void pagesInFrench();
    void calculatorInFrench();
    void popupsInFrenchTablesInEnglish();
    void promptsInFrench();
    void noDutchLeftOnAnyWindow();
    void printoutInFrench();
    void factorKeepsItsValueOnItsLine();
};

void TestFrench::initTestCase()
{
    installFontSubstitutions();
    clicksNeverFormDoubleClicks();
    // French from the desktop, or from the ward's setting on a Dutch-speaking one.
    const bool ward = wardLanguage().language == Language::French;
    QVERIFY2(ward || desktopLanguages().value(0).startsWith(QLatin1String("fr")),
             "the test runs on a French-speaking desktop (LANG=fr_BE.UTF-8, LANGUAGE=:fr) or "
             "with the ward's setting of French");
    QVERIFY(!ward || !desktopLanguages().value(0).startsWith(QLatin1String("fr")));
    QCOMPARE(installTranslations(), Language::French);
}

void TestFrench::translationIsCompleteAndFrench()
{
    const QList<TranslatedText>& texts = translationFile();
    QVERIFY(!texts.isEmpty());
    // Before ?, : and ; one no-break space, never an ordinary one (no "?" of the "?" buttons is
    // in the file).
    const QRegularExpression badSpacing(QStringLiteral("(^|[^\u00a0])[?:;]|[ \u00a0]\u00a0"));
    for (const TranslatedText& text : texts) {
        const QString where = text.context + QStringLiteral(": ") + text.dutch;
        QVERIFY2(text.finished && !text.french.isEmpty(), qPrintable(where));
        QVERIFY2(!badSpacing.match(text.french).hasMatch(),
                 qPrintable(where + " -> " + text.french));
        // What the program shows is what the file says: the embedded translation is this file.
        QCOMPARE(QCoreApplication::translate(text.context.toUtf8().constData(),
                                             text.dutch.toUtf8().constData()),
                 text.french);
    }
}

// Every text of every question of the catalogue is in the translation file with its French: a
// question or a box added without update_translations would show its Dutch on a French desktop.
void TestFrench::everyQuestionTextTranslated()
{
    QSet<QString> translated;
    for (const TranslatedText& text : translationFile())
        if (text.context == QLatin1String(catalogue::kContext) && text.finished &&
            !text.french.isEmpty())
            translated.insert(text.dutch);
    QStringList texts;
    const auto add = [&texts](const char* dutch) {
        if (dutch)
            texts << QString::fromUtf8(dutch);
    };
    const auto addQuestion = [&](const auto& question) {
        add(question.frameCaption);
        add(question.question);
        add(question.answerLabel);
    };
    catalogue::ForEachQuestion(
        [&](const catalogue::OptionQuestion& question) {
            addQuestion(question);
            add(question.missing);
            for (const catalogue::Option& option : question.options)
                add(option.caption);
            if (question.exclusion) {
                add(question.exclusion->reason);
                add(question.exclusion->title);
            }
            add(question.naming.pattern);
            for (const catalogue::Option& named : question.naming.words)
                add(named.caption);
        },
        [&](const auto& question) {
            addQuestion(question);
            for (const auto& box : question.boxes) {
                add(box.caption);
                for (const char* subOption : box.subOptions)
                    add(subOption);
            }
        });
    QVERIFY(texts.size() > 50);
    for (const QString& text : texts)
        QVERIFY2(translated.contains(text), qPrintable(text));
}

void TestFrench::pagesInFrench()
{
    const auto every = m_wizard->everyPage();
    for (std::size_t i = 0; i < kPageCount; ++i) {
        WizardPage* page = every.pages[i];
        QCOMPARE(page->windowTitle(), QStringLiteral("Bilan préopératoire"));
        if (i == kPageCount - 1)
            break; // the result page has START instead
        QCOMPARE(accessibleNameOf(page, "CmdVolgende"), QStringLiteral("Suivant"));
        if (i > 0)
            QCOMPARE(accessibleNameOf(page, "CmdVorige"), QStringLiteral("Précédent"));
    }
    const struct {
        PageId page;
        const char* caption;
        const char* question;
    } questions[] = {
        {PageId::Leeftijd, "Question 1", "Âge\u00a0?"},
        {PageId::Heelkunde, "Question 2", "Quelle chirurgie\u00a0?"},
        {PageId::Asa, "Question 3", "Quelle classe ASA\u00a0?"},
        {PageId::Obees, "Question 4", "Le patient est-il obèse\u00a0? (IMC > 30)"},
        {PageId::Anemie, "Question 5",
         "Y a-t-il un antécédent d'anémie ou une perte de sang récente\u00a0?"},
        {PageId::Comorbiditeit, "Question 5",
         "Quelles comorbidités le patient présente-t-il\u00a0?"},
        {PageId::Geneesmiddelen, "Question 6", "Quels médicaments le patient prend-il\u00a0?"},
        {PageId::Anesthesie, "Question 7", "Quelle anesthésie\u00a0?"},
    };
    for (const auto& [id, caption, question] : questions) {
        WizardPage* page = every[id];
        QCOMPARE(page->frame()->title(), QString::fromUtf8(caption));
        QCOMPARE(textOf<QLabel>(page, "Label1"), QString::fromUtf8(question));
    }
    QCOMPARE(accessibleNameOf(every[PageId::Heelkunde], "CmdInfo"), QStringLiteral("Informations"));
    QCOMPARE(accessibleNameOf(every[PageId::Asa], "CmdInfo"), QStringLiteral("Informations"));
    QCOMPARE(accessibleNameOf(every[PageId::Obees], "CmdCalc"),
             QStringLiteral("Calculateur d'I M C"));
    WizardPage* result = every[PageId::Onderzoeken];
    QCOMPARE(textOf<QPushButton>(result, "CmdStart"), QStringLiteral("Nouveau"));
    QCOMPARE(accessibleNameOf(result, "CmdPrint"), QStringLiteral("Imprimer"));
    QCOMPARE(accessibleNameOf(result, "CmdToelichting"), QStringLiteral("Explication"));
    QCOMPARE(textOf<QLabel>(result, "Label1"), QStringLiteral("Examens requis\u00a0:"));
}

void TestFrench::calculatorInFrench()
{
    BmiCalculatorWindow calc(*m_prompts);
    calc.show();
    QCOMPARE(calc.windowTitle(), QStringLiteral("Calculateur d'IMC"));
    QCOMPARE(textOf<QPushButton>(&calc, "CmdBereken"), QStringLiteral("Calculer l'IMC"));
    QCOMPARE(textOf<QLabel>(&calc, "Label1"), QStringLiteral("poids en kg\u00a0:"));
    QCOMPARE(textOf<QLabel>(&calc, "Label2"), QStringLiteral("taille en m\u00a0:"));
    QCOMPARE(textOf<QLabel>(&calc, "Label3"), QStringLiteral("IMC\u00a0:"));
    QCOMPARE(accessibleNameOf(&calc, "TxtGewicht"), QStringLiteral("poids en kg"));
    QCOMPARE(accessibleNameOf(&calc, "TxtLengte"), QStringLiteral("taille en m"));
    QCOMPARE(accessibleNameOf(&calc, "TxtBMI"), QStringLiteral("I M C"));

    auto* calculate = child<QPushButton>(&calc, "CmdBereken");
    QTest::mouseClick(calculate, Qt::LeftButton);
    QCOMPARE(m_prompts->prompts.size(), 1);
    QCOMPARE(m_prompts->prompts.last().text, QStringLiteral("Aucun poids encodé"));
    // The number reading follows the locale's separators: a comma under fr_BE.
    QTest::keyClicks(child<QLineEdit>(&calc, "TxtGewicht"), "80");
    QTest::keyClicks(child<QLineEdit>(&calc, "TxtLengte"), "1,8");
    QTest::mouseClick(calculate, Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(&calc, "TxtBMI")->text(), QStringLiteral("24,69"));
    child<QLineEdit>(&calc, "TxtLengte")->setText(QStringLiteral("0"));
    QTest::mouseClick(calculate, Qt::LeftButton);
    QCOMPARE(m_prompts->prompts.last().text, QStringLiteral("La taille doit être différente de 0"));
    // The numeric keypad's "." is a decimal separator too, though fr_BE groups with a space.
    child<QLineEdit>(&calc, "TxtLengte")->setText(QStringLiteral("1.80"));
    QTest::mouseClick(calculate, Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(&calc, "TxtBMI")->text(), QStringLiteral("24,69"));
    child<QLineEdit>(&calc, "TxtLengte")->setText(QStringLiteral("1m80"));
    QTest::mouseClick(calculate, Qt::LeftButton);
    QCOMPARE(m_prompts->prompts.last().text, QStringLiteral("La taille doit être un nombre"));
}

void TestFrench::popupsInFrenchTablesInEnglish()
{
    QPointer<QWidget> asa = showAsaInfo();
    QCOMPARE(textOf<QLabel>(asa, "Label3"),
             QStringLiteral("affection systémique légère\u00a0; sans limitation des activités "
                            "quotidiennes"));
    QCOMPARE(textOf<QPushButton>(asa, "CmdUitgebreid"),
             QStringLiteral("liste détaillée d'exemples"));
    QPointer<QWidget> surgery = showHeelkundeInfo();
    QCOMPARE(textOf<QLabel>(surgery, "Label2"), QStringLiteral("intermédiaire"));
    QPointer<QWidget> table = showAsaUitgebreid();
    QCOMPARE(textOf<QLabel>(table, "Label8"), QStringLiteral("ASA GRADE 2"));
    QCOMPARE(textOf<QLabel>(table, "Label6"),
             QStringLiteral("A patient with mild systemic disease"));
    QPointer<QWidget> examples = showHeelkundeUitgebreid();
    QCOMPARE(textOf<QLabel>(examples, "Label1"), QStringLiteral("MINOR"));
    for (QWidget* window : {asa, surgery, table, examples})
        delete window;
}

void TestFrench::promptsInFrench()
{
    chooseOption(*m_wizard, "OptLeeftijd", 0);
    clickNext(*m_wizard);
    QCOMPARE(m_prompts->prompts.size(), 1);
    QVERIFY2(m_prompts->prompts.last().text.endsWith(
                 QStringLiteral("\r\nVoulez-vous quitter le programme\u00a0?")),
             qPrintable(m_prompts->prompts.last().text));

    // Qt's own French for the standard buttons.
    QCOMPARE(exclusionPromptButtons(currentPage(*m_wizard)), QStringList({"Non", "Oui"}));
}

void TestFrench::noDutchLeftOnAnyWindow()
{
    const QSet<QString> dutch = dutchWithFrench();
    QVERIFY(!dutch.isEmpty());
    // A patient whose explanation has every kind of line and reason shown.
    answerFirstFour(*m_wizard, 4, 3, 2, 1);
    clickOnThePagesThatHaveThem(*m_wizard,
                                {"ChkHypertensie", "ChkHartlijden", "ChkHartfalen", "ChkNierlijden",
                                 "OptNierlijden_1", "ChkLonglijden", "OptLonglijden_1",
                                 "ChkDiuretica", "ChkAnticoagulantia", "OptAnesthesie_1"},
                                4);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmOnderzoeken"));

    const auto every = m_wizard->everyPage();
    QList<QPointer<QWidget>> windows;
    for (QWidget* page : every.pages)
        windows << page;
    BmiCalculatorWindow calc(*m_prompts);
    windows << &calc;
    for (auto show : {showAsaInfo, showHeelkundeInfo})
        windows << show();
    windows << showExplanationWindow(m_wizard->record.answers);
    for (QWidget* window : windows) {
        QVERIFY(window);
        for (const QString& text : shownTexts(window))
            QVERIFY2(!dutch.contains(text),
                     qPrintable(window->objectName() + QStringLiteral(": ") + text));
    }
    for (int i = int(kPageCount) + 1; i < windows.size(); ++i)
        delete windows[i];
}

// The printed sheet of a patient in French: the list as the page shows it, and the block below it
// with the answers the list rests on. pdftotext gives every run of spaces, the no-break ones
// included, as one space.
void TestFrench::printoutInFrench()
{
    answerFirstFour(*m_wizard, 2, 3, 1, 1);
    clickOnThePagesThatHaveThem(*m_wizard, {"ChkHypertensie", "ChkDiuretica", "OptAnesthesie_1"},
                                3);
    auto* result = qobject_cast<ResultPage*>(currentPage(*m_wizard));
    QVERIFY(result);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    {
        QPdfWriter writer(pdf);
        QVERIFY(printOn(writer, result->printSheet()));
    }
    const QStringList layout = pdfLayoutLines(pdf);
    QString shown = resultHeading() + child<QLabel>(result, "LblOnderzoeken")->text();
    const QStringList list =
        shown.replace(kNoBreakSpace, u' ').split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(list.first(), QStringLiteral("Examens requis :"));
    QVERIFY(list.contains(QStringLiteral("- fonction rénale et K+")));
    QCOMPARE(layout.mid(0, list.size()), list);
    const QStringList block = layout.mid(list.size());
    QVERIFY2(block.size() >= 6, qPrintable(block.join('\n')));
    QCOMPARE(block.first(), QStringLiteral("Patient (étiquette) :"));
    QVERIFY2(QRegularExpression(QStringLiteral("^Établi le \\d\\d/\\d\\d/\\d{4} à \\d\\d:\\d\\d$"))
                 .match(block.at(1))
                 .hasMatch(),
             qPrintable(block.at(1)));
    QCOMPARE(block.mid(2, block.size() - 5).join(' '),
             QStringLiteral("Sur la base de : âge 51 - 60 ; chirurgie majeure ; ASA 2 ; obèse ; "
                            "hypertension sévère ; diurétiques ; anesthésie locorégionale"));
    QCOMPARE(block.at(block.size() - 3), QStringLiteral("Médecin :"));
    QCOMPARE(block.at(block.size() - 2), QStringLiteral("Signature :"));
    QVERIFY2(block.last().startsWith(QStringLiteral("Bilan préopératoire ")),
             qPrintable(block.last()));
}

// Wherever the line of answers on the sheet ends, a factor's name and value stay on one line:
// the answers before it are lengthened letter by letter so that the line's end passes over
// "diabète : insulinodépendant". The print job and its PDF are named in French too.
void TestFrench::factorKeepsItsValueOnItsLine()
{
    QCOMPARE(printJobName(), QStringLiteral("Examens requis"));
    const QString factor = catalogueText(catalogue::kSubOptionPattern)
                               .arg(catalogueText(catalogue::kDiabetes.caption),
                                    catalogueText(catalogue::kInsulineOptions[1]));
    QCOMPARE(factor, QStringLiteral("diabète\u00a0: insulinodépendant"));
    QTemporaryDir dir;
    int brokenAround = 0;
    for (int filler = 60; filler <= 130; filler += 3) {
        const PrintSheet sheet{printText(QStringLiteral("\r\n- ECG")), QDateTime::currentDateTime(),
                               QStringList{QString(filler, u'x'), factor}};
        const QString pdf = dir.filePath(QStringLiteral("sheet%1.pdf").arg(filler));
        {
            QPdfWriter writer(pdf);
            QVERIFY(printOn(writer, sheet));
        }
        const QStringList lines = pdfLayoutLines(pdf);
        const auto at = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
            return line.contains(QStringLiteral("diabète"));
        });
        QVERIFY2(at != lines.end(), qPrintable(lines.join(u'\n')));
        QVERIFY2(at->contains(QStringLiteral("diabète : insulinodépendant")),
                 qPrintable(QStringLiteral("%1 letters before: ").arg(filler) + lines.join(u'\n')));
        // The line did end around the factor for some of the lengths: the check bit.
        if (!at->startsWith(QStringLiteral("Sur la base")))
            ++brokenAround;
    }
    QVERIFY(brokenAround > 0);
}

QTEST_MAIN(TestFrench)
#include "tst_french.moc"
