// The result copied for the patient record through the real wizard: the list reached by Tab after
// the printer button and read without its dashes, the copy button and Ctrl+C putting one item of
// three flavours on the clipboard, a selection copied as it is, and START and the program's end
// taking back what the program put there.
#include "assessment/entered_answers.h"
#include "language/translations.h"
#include "record/record_copy.h"
#include "tests/common/wizard_harness.h"
#include "ui/fonts.h"
#include "ui/spoken_text.h"
#include "wizard/result_page.h"

#include <QAccessible>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>

using namespace preop;
using namespace preop::testing;

namespace {

constexpr char kFhir[] = "application/fhir+json";

bool french()
{
    return languageOf(desktopLanguages()) == Language::French;
}

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The two columns of the HTML flavour's table, row by row.
QList<QStringList> tableOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QList<QStringList> rows;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columns(); ++c) {
                QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
                cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(),
                                   QTextCursor::KeepAnchor);
                cells << cursor.selectedText();
            }
            rows << cells;
        }
    }
    return rows;
}

// The items of the HTML flavour's list.
QStringList listItemsOf(const QString& html)
{
    QStringList items;
    static const QRegularExpression item(QStringLiteral("<li>(.*?)</li>"));
    for (const QRegularExpressionMatch& match : item.globalMatch(html))
        items << QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText();
    return items;
}

// What the clipboard holds; an empty item where it holds nothing.
const QMimeData* clipboardData()
{
    static const QMimeData nothing;
    const QMimeData* held = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return held ? held : &nothing;
}

} // namespace

class TestCopy : public WizardTestCase {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installTranslations();
        installFontSubstitutions();
        clicksNeverFormDoubleClicks();
    }
    void init()
    {
        WizardTestCase::init();
        QGuiApplication::clipboard()->clear();
    }

    void listReachedAfterThePrinterButton();
    void copyPutsTheRecord_data();
    void copyPutsTheRecord();
    void selectionCopiedAsItIs();
    void startAndTheEndTakeTheCopyBack();

private:
    // An ASA 2 patient with a box, a box with its sub-option and a drug ticked: the result page.
    ResultPage* toResult();
};

ResultPage* TestCopy::toResult()
{
    answerFirstFour(*m_wizard, 2, 3, 1, 0);
    WizardPage* comorbid = currentPage(*m_wizard);
    clickButton(child<QCheckBox>(comorbid, "ChkHypertensie"));
    clickButton(child<QButtonGroup>(comorbid, "OptInsuline")->button(1));
    clickNext(*m_wizard);
    clickButton(child<QCheckBox>(currentPage(*m_wizard), "ChkB_Blokkers"));
    clickNext(*m_wizard);
    chooseOption(*m_wizard, "OptAnesthesie", 0);
    clickNext(*m_wizard);
    auto* result = qobject_cast<ResultPage*>(currentPage(*m_wizard));
    if (result)
        waitActive(result);
    return result;
}

void TestCopy::listReachedAfterThePrinterButton()
{
    ResultPage* result = toResult();
    QVERIFY(result);
    QCOMPARE(QApplication::focusWidget(), startButton(result));
    auto* copy = child<QPushButton>(result, "CmdKopieren");
    QCOMPARE(copy->text(), french() ? QStringLiteral("Copier") : QStringLiteral("Kopiëren"));
    // START, the printer button, the list, the copy button, the explanation, and round again.
    QWidget* const order[] = {printButton(result), resultLabel(result), copy,
                              explanationButton(result), startButton(result)};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        if (next == resultLabel(result))
            break;
    }
    // Read whole, an item a line, in the spoken form of each line shown: without the dashes the
    // screen shows.
    const QStringList shown =
        resultLabel(result)->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(shown.size() > 1);
    QStringList read;
    for (const QString& line : shown) {
        QVERIFY(line.startsWith(QLatin1String("- ")));
        read << spokenText(line);
        QVERIFY2(!read.last().startsWith(u'-') && !read.last().contains(QLatin1String(" - ")),
                 qPrintable(read.last()));
    }
    QCOMPARE(accessibleName(resultLabel(result)), read.join(u'\n'));
    // The arrow keys and Shift select in it.
    QVERIFY(!resultLabel(result)->hasSelectedText());
    QTest::keyClick(resultLabel(result), Qt::Key_Down);
    QTest::keyClick(resultLabel(result), Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(resultLabel(result)->selectedText(), shown.first());
    for (QWidget* next : {copy, explanationButton(result), startButton(result)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestCopy::copyPutsTheRecord_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("copy button") << "button";
    QTest::newRow("Ctrl+C in the list") << "list";
    QTest::newRow("Ctrl+C on START") << "start";
}

void TestCopy::copyPutsTheRecord()
{
    QFETCH(QString, how);
    ResultPage* result = toResult();
    QVERIFY(result);
    QVERIFY(!clipboardData()->hasText());
    auto* copied = child<QLabel>(result, "LblGekopieerd");
    QVERIFY(!copied->isVisible());
    if (how == QLatin1String("button")) {
        QTest::mouseClick(child<QPushButton>(result, "CmdKopieren"), Qt::LeftButton);
    } else {
        QWidget* on = how == QLatin1String("list") ? static_cast<QWidget*>(resultLabel(result))
                                                   : startButton(result);
        on->setFocus(Qt::TabFocusReason);
        QTest::keyClick(on, Qt::Key_C, Qt::ControlModifier);
    }

    const QMimeData* data = clipboardData();
    QVERIFY(data->hasText());
    QVERIFY(data->hasHtml());
    QVERIFY(data->hasFormat(kFhir));

    // Seen on the page and heard at once.
    const QString said = french() ? QStringLiteral("Copié") : QStringLiteral("Gekopieerd");
    QVERIFY(copied->isVisible());
    QCOMPARE(copied->text(), said);
    auto* announcement = result->findChild<QWidget*>("Announcement");
    QVERIFY(announcement && announcement->isVisible());
    QCOMPARE(announcement->accessibleName(), said);

    // The text: the list as shown, then every row of what was entered, then the moment and the
    // version, an item a line.
    const QStringList lines = data->text().split(u'\n');
    const QStringList shown =
        resultLabel(result)->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const std::vector<EnteredRow> rows = EnteredAnswers(m_wizard->record.answers);
    QCOMPARE(rows.size(), std::size_t(7));
    QStringList expected{catalogueText(catalogue::kResultHeading)};
    expected << shown << QString() << QCoreApplication::translate("Toelichting", "Ingegeven:");
    for (const EnteredRow& row : rows)
        expected << QString::fromStdString(RowText(row, installedWording()));
    const QDateTime composed = result->printSheet().composed;
    expected << QString() << composedLine(composed)
             << (french() ? QStringLiteral("Bilan préopératoire ")
                          : QStringLiteral("Preoperatief onderzoek ")) +
                    QStringLiteral(PREOP_VERSION)
             << QString();
    QCOMPARE(lines, expected);
    if (!french()) {
        QVERIFY2(lines.contains(QStringLiteral(
                     "Comorbiditeit: ernstige hypertensie (lijst ongewijzigd zonder dit "
                     "antwoord); diabetes: insulinedependent")),
                 qPrintable(lines.join(u'|')));
        QVERIFY(lines.contains(
            QStringLiteral("Opgesteld op ") + composed.toString(QStringLiteral("dd/MM/yyyy")) +
            QStringLiteral(" om ") + composed.toString(QStringLiteral("HH:mm"))));
    }

    // The HTML: the list as a list, and the rows as a table of label and answers.
    QStringList items;
    for (const QString& line : shown)
        items << line.mid(2);
    QCOMPARE(listItemsOf(data->html()), items);
    const QList<QStringList> table = tableOf(data->html());
    QCOMPARE(table.size(), qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QStringList& cells = table.at(qsizetype(i));
        QCOMPARE(cells.size(), 2);
        QCOMPARE(cells.join(catalogueText(catalogue::kLabelSeparator)),
                 QString::fromStdString(RowText(rows[i], installedWording())));
    }

    // The FHIR response: the patient's path and the result, in the program's language.
    QJsonParseError error;
    const QJsonObject response = QJsonDocument::fromJson(data->data(kFhir), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(response.value("resourceType").toString(), QStringLiteral("QuestionnaireResponse"));
    QCOMPARE(response.value("status").toString(), QStringLiteral("completed"));
    QCOMPARE(response.value("language").toString(),
             french() ? QStringLiteral("fr-BE") : QStringLiteral("nl-BE"));
    for (const char* absent : {"subject", "author", "encounter", "source"})
        QVERIFY2(!response.contains(absent), absent);
    const QDateTime authored =
        QDateTime::fromString(response.value("authored").toString(), Qt::ISODate);
    QCOMPARE(authored.toSecsSinceEpoch(), composed.toSecsSinceEpoch());
    QStringList linkIds;
    for (const QJsonValue& item : response.value("item").toArray())
        linkIds << item.toObject().value("linkId").toString();
    QCOMPARE(linkIds, QStringList({"leeftijd", "heelkunde", "asa", "obees", "comorbiditeit",
                                   "geneesmiddelen", "anesthesie", "result"}));
    const QJsonArray listed = response.value("item").toArray().last()["answer"].toArray();
    QCOMPARE(listed.size(), shown.size());
    for (qsizetype i = 0; i < listed.size(); ++i)
        QCOMPARE(listed.at(i)["valueCoding"]["display"].toString(), items.at(i));
}

void TestCopy::selectionCopiedAsItIs()
{
    ResultPage* result = toResult();
    QVERIFY(result);
    QLabel* list = resultLabel(result);
    list->setFocus(Qt::TabFocusReason);
    // From within the first line into the second.
    const QStringList shown = list->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    list->setSelection(4, shown.first().size());
    QString selected = list->selectedText();
    QVERIFY(selected.contains(QChar::ParagraphSeparator));
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    // As the list copies it: each line on a line.
    QCOMPARE(clipboardData()->text(), selected.replace(QChar::ParagraphSeparator, u'\n'));
    QVERIFY(!clipboardData()->hasFormat(kFhir));
    QVERIFY(!child<QLabel>(result, "LblGekopieerd")->isVisible());
}

void TestCopy::startAndTheEndTakeTheCopyBack()
{
    ResultPage* result = toResult();
    QVERIFY(result);
    QPushButton* copy = child<QPushButton>(result, "CmdKopieren");
    QTest::mouseClick(copy, Qt::LeftButton);
    QVERIFY(clipboardData()->hasFormat(kFhir));
    clickStart(*m_wizard);
    QCOMPARE(clipboardData()->formats(), QStringList());

    // What another program put on the clipboard after the copy is left where it is.
    result = toResult();
    QVERIFY(result);
    QTest::mouseClick(copy, Qt::LeftButton);
    QVERIFY(clipboardData()->hasFormat(kFhir));
    QGuiApplication::clipboard()->setText(QStringLiteral("another program's"));
    clickStart(*m_wizard);
    QCOMPARE(clipboardData()->text(), QStringLiteral("another program's"));

    // The program's end takes its copy back.
    result = toResult();
    QVERIFY(result);
    QTest::mouseClick(copy, Qt::LeftButton);
    QVERIFY(clipboardData()->hasFormat(kFhir));
    QVERIFY(!child<QLabel>(result, "LblGekopieerd")->isHidden());
    delete m_wizard;
    m_wizard = nullptr;
    QCOMPARE(clipboardData()->formats(), QStringList());
}

QTEST_MAIN(TestCopy)
#include "tst_copy.moc"
