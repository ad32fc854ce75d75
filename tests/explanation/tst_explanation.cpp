// The explanation of the result through the real wizard: the "?" button on the result page, the
// "Toelichting" window it opens (its content for whole patients, its fit on the screen, how it
// closes) and the page's START and print text around it.
#include "assessment/answers.h"
#include "assessment/entered_answers.h"
#include "assessment/rules.h"
#include "explanation/explanation_window.h"
#include "language/translations.h"
#include "platform/tree_levels.h"
#include "sheet/printout.h"
#include "tests/common/pdf_inspection.h"
#include "tests/common/top_levels.h"
#include "tests/common/wizard_harness.h"
#include "ui/fonts.h"
#include "ui/spoken_text.h"
#include "wizard/result_page.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextLayout>
#include <algorithm>
#include <functional>

using namespace preop;
using namespace preop::testing;

namespace {

const QString kTestCrLf = QStringLiteral("\r\n");

// The window's labels in reading order, top to bottom.
QList<QLabel*> labelsOf(QWidget* window)
{
    QList<QLabel*> labels = window->findChildren<QLabel*>();
    std::stable_sort(labels.begin(), labels.end(), [window](QLabel* a, QLabel* b) {
        return a->mapTo(window, QPoint()).y() < b->mapTo(window, QPoint()).y();
    });
    return labels;
}

// The text as read: the marks that hold an answer together are layout, not text.
QString plain(QString text)
{
    return text.remove(QChar(0x2060)).remove(QChar(0x2028)).replace(QChar(0x00a0), u' ');
}

// The labels' texts as a reader sees them (a row holds its answers together with marks of
// layout that it is not read or copied with).
QStringList textsOf(const QList<QLabel*>& labels)
{
    QStringList texts;
    for (const QLabel* label : labels)
        texts << plain(label->text());
    return texts;
}

// What a screen reader reads for a widget.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QAccessible::Role accessibleRole(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->role() : QAccessible::NoRole;
}

// The item a label stands below in the explanation's tree, as a screen reader is told it; null
// for an item at the top and for what is no item.
QWidget* itemAbove(QWidget* label)
{
    const auto* node =
        dynamic_cast<TreeNodeAccessible*>(QAccessible::queryAccessibleInterface(label));
    QAccessibleInterface* above = node ? node->nodeAbove() : nullptr;
    return above ? qobject_cast<QWidget*>(above->object()) : nullptr;
}

// The left edge of the drawn text within the label, from the label's own rendering, at or below
// the height from.
int inkLeft(QLabel* label, int from = 0)
{
    const QImage image = label->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRgb face = image.pixel(image.width() - 1, 0); // right of every text
    for (int x = 0; x < image.width(); ++x)
        for (int y = int(from * ratio); y < image.height(); ++y)
            if (image.pixel(x, y) != face)
                return int(x / ratio);
    return -1;
}

const QString kHeading = QStringLiteral("Toelichting bij de vereiste onderzoeken");
const QString kEntered = QStringLiteral("Ingegeven:");

// The rows of what was entered, as the core words them for these answers.
QStringList enteredRows(const AssessmentAnswers& answers)
{
    QStringList rows;
    for (const EnteredRow& row : EnteredAnswers(answers))
        rows << QString::fromStdString(RowText(row));
    return rows;
}

// A whole patient, as option indices and the controls ticked on the pages after question 4.
struct Patient {
    int age, surgery, asa, obese;
    QStringList ticks;
};

// Four results worked out by hand from the rules: the result's lines, and for each the number
// of rules that hold for the patient and ask for it.
struct Expected {
    QStringList lines;
    QList<int> reasonCounts;
};

} // namespace

Q_DECLARE_METATYPE(Patient)
Q_DECLARE_METATYPE(Expected)

class TestExplanation : public WizardTestCase {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The desktop's language: Dutch but for the French run of one test.
        installTranslations();
        installFontSubstitutions();
        clicksNeverFormDoubleClicks();
    }
    void cleanup();

    void buttonPlaceLookAndFocus();
    void opensAsASideWindowAndChangesNothing();
    void contentForWholePatients_data();
    void contentForWholePatients();
    void typicalRunNamesTheAnswers();
    void answersWithoutInfluenceAreMarked();
    void answersNeverSplitAcrossLines();
    void wrappedReasonsHangBesideTheirBullet();
    void fitsOrScrolls_data();
    void fitsOrScrolls();
    void arrowKeysMoveAsInATree();
    void textIsSelectableAndEscapeStillCloses();
    void closesWhenAPageOfTheProgramBecomesActive();
    void staysOpenWhenAnotherProgramBecomesActive();
    void builtAfreshOnEachOpeningAndStartAfterwards();
    void noListLeavesNothingToPrint_data();
    void noListLeavesNothingToPrint();

private:
    ResultPage* toResult(const Patient& patient);
    QWidget* openExplanation(ResultPage* page);
};

namespace {

// The overview's typical run: ASA 2, 51 - 60, severe hypertension, major surgery, general
// anesthesia.
const Patient kTypical{2, 3, 1, 0, {"ChkHypertensie", "OptAnesthesie_0"}};

// Everything that counts, on the ASA 3 path: the longest explanation there is, close to.
const Patient kEverything{
    4, 3, 2, 1, {"ChkHypertensie",  "ChkHartlijden",     "ChkHartfalen",     "ChkTia_cva",
                 "OptInsuline_1",   "OptNierlijden_1",   "OptLonglijden_1",  "ChkAnemie",
                 "ChkLeverziekte",  "ChkDiuretica",      "ChkLaxativa",      "ChkAnticoagulantia",
                 "ChkDigitalis",    "ChkCorticoiden",    "ChkAnti_aritmica", "ChkAntidepressiva",
                 "ChkNeuroleptica", "ChkAnthracyclines", "ChkB_Blokkers",    "OptAnesthesie_1"}};

} // namespace

void TestExplanation::cleanup()
{
    // Side windows have no owner: whatever a test left open goes here.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("FrmToelichting"))
            delete window;
    WizardTestCase::cleanup();
}

ResultPage* TestExplanation::toResult(const Patient& patient)
{
    answerFirstFour(*m_wizard, patient.age, patient.surgery, patient.asa, patient.obese);
    // Question 5 for ASA 1, or the comorbidity, medication and anesthesia pages: each control
    // named is clicked on the page that has it.
    const QStringList left = clickOnThePagesThatHaveThem(*m_wizard, patient.ticks, 3);
    if (!left.isEmpty())
        QTest::qFail(qPrintable("not found on any page: " + left.join(", ")), __FILE__, __LINE__);
    if (currentName(*m_wizard) != QStringLiteral("FrmOnderzoeken"))
        QTest::qFail("the walk did not reach the result page", __FILE__, __LINE__);
    if (!m_prompts->prompts.isEmpty())
        QTest::qFail(qPrintable("a prompt on the way: " + m_prompts->prompts.first().text),
                     __FILE__, __LINE__);
    return static_cast<ResultPage*>(m_wizard->page("FrmOnderzoeken"));
}

QWidget* TestExplanation::openExplanation(ResultPage* page)
{
    QTest::mouseClick(explanationButton(page), Qt::LeftButton);
    QWidget* window = visibleTopLevel(QStringLiteral("FrmToelichting"));
    if (!window) {
        QTest::qFail("no explanation window", __FILE__, __LINE__);
        return nullptr;
    }
    if (!waitActive(window))
        QTest::qFail("the explanation window did not become active", __FILE__, __LINE__);
    return window;
}

void TestExplanation::buttonPlaceLookAndFocus()
{
    ResultPage* page = toResult(kTypical);
    QPushButton* button = explanationButton(page);
    QCOMPARE(button, child<QPushButton>(page, "CmdToelichting"));
    QCOMPARE(button->parentWidget(), page->frame());
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("?"));
    QCOMPARE(accessibleName(button), QStringLiteral("Toelichting"));
    QVERIFY(!button->autoDefault() && !button->isDefault());

    // The look of the question pages' "?": the same face, weight, size and box.
    auto* info = child<QPushButton>(m_wizard->page("FrmHeelkunde"), "CmdInfo");
    QCOMPARE(button->font(), info->font());
    QCOMPARE(button->size(), info->size());
    // Where the question pages have Previous, which the result page lacks: level with START.
    const auto* previous = child<QPushButton>(m_wizard->page("FrmHeelkunde"), "CmdVorige");
    QCOMPARE(button->pos(), previous->pos());
    QCOMPARE(button->y(), child<QPushButton>(page, "CmdStart")->y());
    QCOMPARE(button->font().family(), QStringLiteral("Franklin Gothic Medium"));
    QCOMPARE(button->font().pointSizeF(), 21.75);
    QVERIFY(button->font().bold());
    QCOMPARE(QFontInfo(button->font()).family(), QStringLiteral("Liberation Sans"));

    // Clear of the list and of START, the print and the copy button.
    const QRect inPage(button->mapTo(page, QPoint()), button->size());
    for (QWidget* other : QList<QWidget*>{resultLabel(page), startButton(page), printButton(page),
                                          child<QPushButton>(page, "CmdKopieren")}) {
        const QRect otherInPage(other->mapTo(page, QPoint()), other->size());
        QVERIFY2(!inPage.intersects(otherInPage), qPrintable(other->objectName()));
    }

    // START has the focus when the page is shown; Tab goes START, print, the list (for a screen
    // reader to read again), the copy button, "?", and round.
    QCOMPARE(QApplication::focusWidget(), startButton(page));
    const QList<QWidget*> order{printButton(page), resultLabel(page),
                                child<QPushButton>(page, "CmdKopieren"), button, startButton(page)};
    for (QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
}

void TestExplanation::opensAsASideWindowAndChangesNothing()
{
    ResultPage* page = toResult(kTypical);
    // Maximised by hand: only a navigation button stores that.
    page->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(page->isMaximized());
    const AssessmentAnswers answers = m_wizard->record.answers;
    const QString list = composedList(*page);

    QPointer<QWidget> window = openExplanation(page);
    QVERIFY(window);
    QCOMPARE(window->objectName(), QStringLiteral("FrmToelichting"));
    QCOMPARE(accessibleName(window), QStringLiteral("Toelichting"));
    QVERIFY(!window->parentWidget());
    QVERIFY(!window->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window->windowType(), Qt::Tool);
    QCOMPARE(QApplication::activeWindow(), window.data());
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY2((window->frameGeometry().center() - screenCentre).manhattanLength() <= 2,
             "opens centred");

    // The page stays as it was, behind it; nothing is stored, nothing else shows or hides.
    QCOMPARE(currentPage(*m_wizard), page);
    QVERIFY(m_wizard->record.answers == answers);
    QVERIFY(!m_wizard->record.maximaal);
    QVERIFY(page->isMaximized());
    QCOMPARE(composedList(*page), list);
    QCOMPARE(resultText(*m_wizard), list);
    QVERIFY(explanationButton(page)->isVisible());
    QVERIFY(m_prompts->prompts.isEmpty());
    // The print text has no reasons in it.
    QCOMPARE(printText(composedList(*page)),
             QStringLiteral("Vereiste onderzoeken:\r\n\r\n- neem EKG\r\n- neem nierfunctie en "
                            "K+\r\n- neem Cofo"));
}

void TestExplanation::contentForWholePatients_data()
{
    QTest::addColumn<Patient>("patient");
    QTest::addColumn<Expected>("expected");
    QTest::newRow("typical run, ASA 2")
        << kTypical
        << Expected{{"- neem EKG", "- neem nierfunctie en K+", "- neem Cofo"}, {2, 1, 1}};
    QTest::newRow("ASA 1, nothing")
        << Patient{1, 1, 0, 0, {"OptAnemie_0"}} << Expected{{"geen vereiste onderzoeken"}, {0}};
    QTest::newRow("ASA 1, > 70, major, obese, anemia")
        << Patient{4, 3, 0, 1, {"OptAnemie_1"}}
        << Expected{{"- neem nierfunctie, K+ en EKG", "- neem glycemie", "- neem Cofo"}, {1, 1, 2}};
    // Renal disease asks for haemostasis, so the anticoagulant's weaker line and its reason are
    // left out.
    QTest::newRow("ASA 3, renal disease, anticoagulant, regional")
        << Patient{1, 1, 2, 0, {"OptNierlijden_2", "ChkAnticoagulantia", "OptAnesthesie_1"}}
        << Expected{{"- neem EKG", "- neem nierfunctie en K+", "- neem glycemie", "- neem RxTx",
                     "- neem Cofo", "- neem hemostase"},
                    {1, 1, 1, 1, 1, 1}};
    QTest::newRow("ASA 3, everything")
        << kEverything
        << Expected{{"- neem EKG", "- neem nierfunctie en K+", "- neem glycemie", "- neem RxTx",
                     "- B-blokkers, zo geen CI / uitstel / verder cardiaal nazicht",
                     "- neem Echo cor", "- neem longfunctie", "- neem Cofo", "- neem hemostase"},
                    {11, 9, 4, 3, 1, 1, 1, 3, 2}};
}

void TestExplanation::contentForWholePatients()
{
    QFETCH(Patient, patient);
    QFETCH(Expected, expected);
    ResultPage* page = toResult(patient);
    QStringList resultLines = composedList(*page).split(kTestCrLf);
    QCOMPARE(resultLines.takeFirst(), QString()); // the text starts with a line break
    QCOMPARE(resultLines, expected.lines);

    QWidget* window = openExplanation(page);
    QVERIFY(window);
    const QList<QLabel*> labels = labelsOf(window);
    QVERIFY(!labels.isEmpty());
    QCOMPARE(labels.first()->text(), kHeading);
    QVERIFY(labels.first()->font().bold());
    // To a screen reader a tree, named by the heading, which is none of its items; every item
    // is one of the tree's children, which item stands below which their relations tell.
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(labels.first())->parent();
    QVERIFY(tree);
    QCOMPARE(tree->role(), QAccessible::Tree);
    QCOMPARE(tree->text(QAccessible::Name), kHeading);
    QCOMPARE(tree->childCount(), labels.size() - 1);
    QVERIFY(accessibleRole(labels.first()) != QAccessible::TreeItem);
    for (int i = 1; i < labels.size(); ++i) {
        QCOMPARE(accessibleRole(labels[i]), QAccessible::TreeItem);
        QCOMPARE(tree->child(i - 1)->object(), labels[i]);
    }

    // Heading, then each line of the result followed by its reasons, in that order: the lines
    // are exactly the page's, the reasons exactly the rule set's for them.
    const auto explained = ExplainTests(m_wizard->record.answers);
    QVERIFY(explained);
    QCOMPARE(int(explained->size()), expected.lines.size());
    int at = 1;
    for (int i = 0; i < expected.lines.size(); ++i) {
        QVERIFY2(at < labels.size(), "a line is missing");
        QLabel* line = labels[at++];
        QCOMPARE(line->text(), expected.lines[i]);
        QCOMPARE(itemAbove(line), nullptr);
        // Heard in its spoken form ("neem E K G").
        QCOMPARE(accessibleName(line), spokenText(expected.lines[i]));
        const std::vector<std::string>& reasons = (*explained)[size_t(i)].reasons;
        QCOMPARE(int(reasons.size()), expected.reasonCounts[i]);
        for (const std::string& reason : reasons) {
            QVERIFY2(at < labels.size(), "a reason is missing");
            QLabel* label = labels[at++];
            QCOMPARE(plain(label->text()), QString::fromStdString(reason));
            // Below its line in the tree, which says what the bullet shows.
            QCOMPARE(accessibleName(label), spokenText(QString::fromStdString(reason)));
            QCOMPARE(itemAbove(label), line);
            // Its bullet indented under its line, the text beside the bullet.
            QVERIFY2(inkLeft(label) >= inkLeft(line) + 8, qPrintable(label->text()));
            QVERIFY2(label->contentsRect().left() >= inkLeft(label) + 4, qPrintable(label->text()));
        }
    }
    // Then what was entered, a row per question on the path.
    QVERIFY2(at < labels.size(), "what was entered is missing");
    QLabel* entered = labels[at];
    QCOMPARE(entered->text(), kEntered);
    QVERIFY(labels[at++]->font().bold());
    QCOMPARE(itemAbove(entered), nullptr);
    const QStringList rows = enteredRows(m_wizard->record.answers);
    QCOMPARE(rows.size(), patient.asa == 0 ? 5 : 7);
    QCOMPARE(textsOf(labels.mid(at)), rows);
    // A screen reader reads what the row shows, in its spoken form, below "Ingegeven:".
    for (QLabel* label : labels.mid(at)) {
        QCOMPARE(accessibleName(label), spokenText(plain(label->text())));
        QCOMPARE(itemAbove(label), entered);
    }
    for (QLabel* label : labels)
        QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));
}

void TestExplanation::typicalRunNamesTheAnswers()
{
    // Each reason names the answers that make its rule hold, as the clinician saw them.
    ResultPage* page = toResult(kTypical);
    QWidget* window = openExplanation(page);
    QVERIFY(window);
    const QStringList texts = textsOf(labelsOf(window));
    const QList<std::pair<int, QStringList>> named = {
        {2, {"51 - 60"}},                         // age, for the EKG
        {3, {"ernstige hypertensie"}},            // hypertension, for the EKG
        {5, {"ernstige hypertensie", "majeure"}}, // with major surgery, for renal function
        {7, {"majeure"}},                         // major surgery, for the blood count
    };
    QCOMPARE(texts.size(), 16);
    for (const auto& [row, captions] : named)
        for (const QString& caption : captions)
            QVERIFY2(texts[row].contains(caption), qPrintable(texts[row] + " / " + caption));
    // And what was entered, as the pages showed it.
    QCOMPARE(texts.mid(8), QStringList({"Ingegeven:", "Leeftijd: 51 - 60", "Heelkunde: majeure",
                                        "ASA-classificatie: ASA 2", "Obesitas (BMI > 30): nee",
                                        "Comorbiditeit: ernstige hypertensie",
                                        "Geneesmiddelen: geen", "Anesthesie: algemene"}));
}

void TestExplanation::answersWithoutInfluenceAreMarked()
{
    // The answers that leave no trace in the list, ticked on the real pages: the revascularisation
    // and B-blokkers boxes, lung disease without its severity, and anticoagulants beside renal
    // disease with regional anesthesia; the renal disease itself counts.
    ResultPage* page = toResult({1,
                                 1,
                                 1,
                                 0,
                                 {"ChkRevascularisatie", "ChkLonglijden", "OptNierlijden_2",
                                  "ChkAnticoagulantia", "ChkB_Blokkers", "OptAnesthesie_1"}});
    QWidget* window = openExplanation(page);
    QVERIFY(window);
    const QStringList texts = textsOf(labelsOf(window));
    const QString unchanged = QStringLiteral(" (lijst ongewijzigd zonder dit antwoord)");
    QVERIFY(texts.contains("Comorbiditeit: revascularisatie" + unchanged +
                           "; nierlijden: creatinine niet gekend; longlijden" + unchanged));
    QVERIFY(
        texts.contains("Geneesmiddelen: anticoagulantia" + unchanged + "; B-blokkers" + unchanged));
}

namespace {

// The lines of a label's text as it lays them out at its width.
QStringList laidOutLines(const QLabel* label)
{
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        lines << label->text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

// Every line but the last ends with the separator of the answers, unless it is taken up by an
// answer too wide for any line (fitsALine false), which starts a line of its own. A message
// naming the first line that breaks otherwise, or an empty one.
QString firstSplitAnswer(const QStringList& lines, const QString& separator,
                         const std::function<bool(const QString&)>& fitsALine)
{
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString line = plain(lines.at(i)).trimmed();
        if (line.endsWith(separator))
            continue;
        QString answer = line;
        for (qsizetype next = i + 1; next < lines.size(); ++next) {
            const QString more = plain(lines.at(next)).trimmed();
            answer += u' ' + more.left(more.indexOf(separator));
            if (more.contains(separator))
                break;
        }
        if (line.contains(separator) || fitsALine(answer))
            return QStringLiteral("line %1 of\n%2").arg(i + 1).arg(lines.join(u'\n'));
    }
    return {};
}

} // namespace

void TestExplanation::answersNeverSplitAcrossLines()
{
    // The patient with the most answers there are, close to: on the sheet's "Op basis van:" and
    // in the explanation's rows a line breaks only after an answer's separator, never inside one
    // (at a hyphen, a slash, a comparison or a space).
    ResultPage* page = toResult(kEverything);
    const QString separator = plain(catalogueText(catalogue::kAnswerSeparator)).trimmed();

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    {
        QPdfWriter writer(pdf);
        QVERIFY(printOn(writer, page->printSheet()));
    }
    const QStringList lines = pdfLayoutLines(pdf);
    const QString lead =
        plain(QCoreApplication::translate("preop::Printout", "Op basis van: ")).trimmed();
    const QString doctor = plain(QCoreApplication::translate("preop::Printout", "Arts:"));
    auto at = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
        return plain(line).trimmed().startsWith(lead);
    });
    QVERIFY2(at != lines.end(), qPrintable(lines.join(u'\n')));
    QStringList basis;
    for (; at != lines.end() && !plain(*at).trimmed().startsWith(doctor); ++at)
        basis << *at;
    QVERIFY2(basis.size() > 1, "the answers fit on one line of the sheet: nothing to see");
    // On the sheet's width every answer there is fits a line.
    const QString onTheSheet =
        firstSplitAnswer(basis, separator, [](const QString&) { return true; });
    QVERIFY2(onTheSheet.isEmpty(), qPrintable("on the sheet, " + onTheSheet));

    QWidget* window = openExplanation(page);
    QVERIFY(window);
    const QList<QLabel*> labels = labelsOf(window);
    const QString entered = QCoreApplication::translate("Toelichting", "Ingegeven:");
    // The reasons, whose answers a comma separates, and the rows under their heading.
    int wrapped = 0;
    bool rows = false;
    for (QLabel* label : labels) {
        rows = rows || label->text() == entered;
        const bool reason = !rows && itemAbove(label);
        if (label->text() == entered || (!rows && !reason))
            continue;
        const QStringList shown = laidOutLines(label);
        wrapped += shown.size() > 1;
        const QFontMetricsF metrics(label->font());
        const qreal width = label->contentsRect().width();
        const QString inTheWindow = firstSplitAnswer(
            shown, rows ? separator : QStringLiteral(","),
            [&](const QString& answer) { return metrics.horizontalAdvance(answer) <= width; });
        QVERIFY2(inTheWindow.isEmpty(), qPrintable("in the explanation, " + inTheWindow));
    }
    QVERIFY2(wrapped > 0, "no reason or row of the explanation wraps: nothing to see");
}

void TestExplanation::wrappedReasonsHangBesideTheirBullet()
{
    // Six risk factors make the longest reason, wrapped even at the widest column.
    ResultPage* page = toResult({4,
                                 1,
                                 2,
                                 0,
                                 {"ChkHartlijden", "ChkHartfalen", "ChkTia_cva", "OptInsuline_1",
                                  "OptNierlijden_1", "OptAnesthesie_0"}});
    QWidget* window = openExplanation(page);
    QVERIFY(window);
    int wrapped = 0;
    for (QLabel* label : labelsOf(window)) {
        // A reason: an item below its line.
        auto* above = static_cast<QLabel*>(itemAbove(label));
        if (!above || above->text() == kEntered)
            continue;
        const int lineHeight = label->fontMetrics().lineSpacing();
        if (label->height() < 2 * lineHeight)
            continue;
        ++wrapped;
        // Below the first line nothing is drawn left of the text: no line of a reason starts
        // where a bullet would.
        QVERIFY2(inkLeft(label, lineHeight + 1) >= label->contentsRect().left(),
                 qPrintable(label->text()));
    }
    QVERIFY(wrapped >= 1);
}

void TestExplanation::fitsOrScrolls_data()
{
    QTest::addColumn<Patient>("patient");
    QTest::addColumn<bool>("scrolls");
    // The offscreen screen is 800 x 800: the longest explanation is taller than that.
    QTest::newRow("typical run") << kTypical << false;
    QTest::newRow("everything") << kEverything << true;
}

void TestExplanation::fitsOrScrolls()
{
    QFETCH(Patient, patient);
    QFETCH(bool, scrolls);
    ResultPage* page = toResult(patient);
    QWidget* window = openExplanation(page);
    QVERIFY(window);
    auto* scroll = window->findChild<QScrollArea*>();
    QVERIFY(scroll);
    const QRect available = window->screen()->availableGeometry();
    QVERIFY(available.contains(window->frameGeometry()));

    // Long lines wrap rather than run off to the side.
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QCOMPARE(scroll->verticalScrollBar()->isVisible(), scrolls);
    QWidget* content = scroll->widget();
    const int needed = content->heightForWidth(scroll->viewport()->width());
    if (scrolls) {
        QCOMPARE(window->frameGeometry().height(), available.height());
        QVERIFY(needed > scroll->viewport()->height());
    } else {
        // Snug: the content's own height, no more and no less.
        QCOMPARE(scroll->viewport()->height(), needed);
        // A pixel short, as a fractional display scale may round the window: still nothing to
        // scroll, in either direction.
        window->resize(window->width(), window->height() - 1);
        QCoreApplication::processEvents();
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        window->resize(window->width(), window->height() + 1);
        QCoreApplication::processEvents();
    }

    // Every label whole, and once scrolled to, inside the visible part of the window.
    for (QLabel* label : labelsOf(window)) {
        QVERIFY2(label->width() >= label->minimumSizeHint().width(), qPrintable(label->text()));
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(label->text()));
        scroll->ensureWidgetVisible(label, 0, 0);
        const QRect shown(label->mapTo(scroll->viewport(), QPoint()), label->size());
        QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(label->text()));
    }
}

void TestExplanation::arrowKeysMoveAsInATree()
{
    // The longest explanation: three screens of lines and reasons, then what was entered.
    ResultPage* page = toResult(kEverything);
    QWidget* window = openExplanation(page);
    QVERIFY(window);
    const QList<QLabel*> labels = labelsOf(window);
    const QList<QLabel*> items = labels.mid(1); // the heading names the tree
    const qsizetype entered = items.indexOf(
        *std::find_if(items.begin(), items.end(), [](QLabel* l) { return l->text() == kEntered; }));
    const qsizetype secondLine =
        std::find_if(items.begin() + 1, items.end(), [](QLabel* l) { return !itemAbove(l); }) -
        items.begin();
    QVERIFY(secondLine > 2 && entered > secondLine);
    auto* scroll = window->findChild<QScrollArea*>();
    QVERIFY(scroll && scroll->verticalScrollBar()->isVisible());

    // From the first line, which has the focus as the window opens: each key and the item it
    // leads to; at an end, or with nothing above or below, the focus stays.
    QCOMPARE(QApplication::focusWidget(), items.first());
    const QList<std::pair<Qt::Key, qsizetype>> steps = {
        {Qt::Key_Up, 0},
        {Qt::Key_Left, 0},
        {Qt::Key_Down, 1},
        {Qt::Key_Right, 1},
        {Qt::Key_Down, 2},
        {Qt::Key_Left, 0},
        {Qt::Key_Right, 1},
        {Qt::Key_End, items.size() - 1},
        {Qt::Key_Down, items.size() - 1},
        {Qt::Key_Left, entered},
        {Qt::Key_Up, entered - 1},
        {Qt::Key_Home, 0},
        {Qt::Key_Down, 1},
    };
    for (const auto& [key, to] : steps) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(QApplication::focusWidget(), items[to]);
        // Kept in view as it takes the focus.
        const QRect shown(items[to]->mapTo(scroll->viewport(), QPoint()), items[to]->size());
        QVERIFY2(scroll->viewport()->rect().contains(shown.topLeft()),
                 qPrintable(QStringLiteral("item %1 out of view").arg(to)));
    }
    // Tab still goes from item to item, as before.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), items[2]);
}

void TestExplanation::textIsSelectableAndEscapeStillCloses()
{
    ResultPage* page = toResult(kTypical);
    QPointer<QWidget> window = openExplanation(page);
    QVERIFY(window);
    QLabel* reason = labelsOf(window).at(2);
    QVERIFY(reason->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));

    // A drag across the text selects it, for copying. QTest moves the mouse without a button
    // held, so the move of the drag is sent as it comes from the platform.
    const QPoint from(1, reason->height() / 2);
    const QPoint to(reason->width() - 1, from.y());
    QTest::mousePress(reason, Qt::LeftButton, {}, from);
    QMouseEvent drag(QEvent::MouseMove, to, reason->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(reason, &drag);
    QTest::mouseRelease(reason, Qt::LeftButton, {}, to);
    QCOMPARE(reason->selectedText(), reason->text());
    QVERIFY(window->isVisible());

    // Escape where the focus now is closes the window. The window manager then hands the
    // activation back to the page; offscreen there is none, so the test does it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!window);
    page->activateWindow();
    QVERIFY(waitActive(page));
    QCOMPARE(currentPage(*m_wizard), page);
    QVERIFY(m_prompts->prompts.isEmpty());
    QCOMPARE(m_prompts->quits, 0);
}

void TestExplanation::closesWhenAPageOfTheProgramBecomesActive()
{
    ResultPage* page = toResult(kTypical);
    const QString list = composedList(*page);

    // A click on the page behind it.
    QPointer<QWidget> window = openExplanation(page);
    QVERIFY(window);
    page->activateWindow();
    QVERIFY(waitActive(page));
    QTRY_VERIFY(!window);
    QCOMPARE(resultText(*m_wizard), list);

    // Another of the program's windows.
    window = openExplanation(page);
    QVERIFY(window);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(waitActive(&other));
    QTRY_VERIFY(!window);
    QCOMPARE(m_prompts->quits, 0);

    // A second press while it is open: the old one goes, a fresh one is the active window.
    page->activateWindow();
    QVERIFY(waitActive(page));
    QPointer<QWidget> first = openExplanation(page);
    QVERIFY(first);
    QTest::mouseClick(explanationButton(page), Qt::LeftButton);
    QTRY_VERIFY(!first);
    QWidget* second = visibleTopLevel(QStringLiteral("FrmToelichting"));
    QVERIFY(second);
    QVERIFY(waitActive(second));
}

void TestExplanation::staysOpenWhenAnotherProgramBecomesActive()
{
    ResultPage* page = toResult(kTypical);
    QPointer<QWidget> window = openExplanation(page);
    QVERIFY(window);
    // What the program sees when the user switches to another program: no window of its own
    // has the focus any more.
    QApplication::setActiveWindow(nullptr);
    emit qApp->focusWindowChanged(nullptr);
    QTest::qWait(50);
    QVERIFY(window && window->isVisible());
}

void TestExplanation::builtAfreshOnEachOpeningAndStartAfterwards()
{
    ResultPage* page = toResult(kTypical);
    QPointer<QWidget> window = openExplanation(page);
    QVERIFY(window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!window);
    page->activateWindow();
    QVERIFY(waitActive(page));

    // START works as before: question 1, every answer cleared.
    clickStart(*m_wizard);
    QCOMPARE(currentName(*m_wizard), QStringLiteral("FrmLeeftijd"));
    QVERIFY(m_wizard->record.answers == AssessmentAnswers{});

    // The next patient's explanation has nothing of the previous one's.
    page = toResult({1, 1, 0, 0, {"OptAnemie_0"}});
    QCOMPARE(QApplication::focusWidget(), startButton(page));
    window = openExplanation(page);
    QVERIFY(window);
    QCOMPARE(textsOf(labelsOf(window)),
             QStringList({kHeading, "geen vereiste onderzoeken", kEntered}) +
                 enteredRows(m_wizard->record.answers));
}

void TestExplanation::noListLeavesNothingToPrint_data()
{
    QTest::addColumn<int>("asa");
    QTest::newRow("not answered") << 0;
    QTest::newRow("ASA 4") << 4;
}

void TestExplanation::noListLeavesNothingToPrint()
{
    // A class without a rule set cannot reach the page through the wizard; the page on its own
    // shows how it handles one after a patient with a list.
    QFETCH(int, asa);
    AssessmentAnswers answers;
    answers.FrmLeeftijd.leeftijd = 3;
    answers.FrmAsa.asa = 1;
    bool maximaal = false;
    ResultPage page(answers);
    PageWindows windows(maximaal);
    windows.adopt(&page);
    windows.showFirst(&page);
    QVERIFY(waitActive(&page));
    QCOMPARE(composedList(page), QStringLiteral("\r\n- neem EKG"));

    answers.FrmAsa.asa = std::int16_t(asa);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(waitActive(&other));
    page.activateWindow();
    QVERIFY(waitActive(&page));
    QCOMPARE(resultLabel(&page)->text(), QString());
    QCOMPARE(composedList(page), QString());

    QPointer<QWidget> window = showExplanationWindow(answers);
    QVERIFY(window);
    QVERIFY(waitActive(window));
    QCOMPARE(textsOf(labelsOf(window)), QStringList{kHeading});
    delete window;
}

QTEST_MAIN(TestExplanation)
#include "tst_explanation.moc"
