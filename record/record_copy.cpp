// The copy for the record: the list, the rows of "Ingegeven:" and the last lines of the sheet,
// written out as text and HTML beside the FHIR response.
#include "record/record_copy.h"

#include "assessment/entered_answers.h"
#include "assessment/question_catalogue.h"
#include "assessment/required_tests.h"
#include "assessment/rules.h"
#include "language/translations.h"
#include "record/fhir.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QMimeData>
#include <QStringList>

namespace preop {

namespace {

// The lookup in recordCopy goes by context and source text together, so this context must stay
// equal to the literal inside the macro below, which only marks the heading for translation.
constexpr char kEnteredContext[] = "Toelichting";
constexpr char kEnteredHeading[] = QT_TRANSLATE_NOOP("Toelichting", "Ingegeven:");

// The result text's lines, in the language installed, without their line breaks.
QStringList resultLines(const AssessmentAnswers& answers)
{
    const std::optional<std::string> list = ComputeTests(answers);
    // No list gives no lines, which recordCopy takes as its sign to return an empty copy.
    if (!list)
        return {};
    const QString shown = QString::fromStdString(WordedResultText(*list, installedWording()));
    // Empty parts are skipped, so a break at the end of the text or two in a row yield no blank
    // item.
    return shown.split(QString::fromLatin1(kLineBreak.data(), qsizetype(kLineBreak.size())),
                       Qt::SkipEmptyParts);
}

QString escaped(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped();
}

} // namespace

QString listItem(const QString& line)
{
    // Only one leading "- " goes: "- ECG" becomes "ECG", and a line without it stays whole.
    return line.startsWith(QLatin1String("- ")) ? line.mid(2) : line;
}

QString composedLine(const QDateTime& composed)
{
    // MM is the month and mm the minutes: 5 March at 9:07 reads 05/03 and 09:07.
    return QCoreApplication::translate("preop::Printout", "Opgesteld op %1 om %2")
        .arg(composed.toString(QStringLiteral("dd/MM/yyyy")),
             composed.toString(QStringLiteral("HH:mm")));
}

QString versionLine()
{
    return QCoreApplication::translate("preop::Printout", "Preoperatief onderzoek %1")
        .arg(QStringLiteral(PREOP_VERSION));
}

RecordCopy recordCopy(const AssessmentAnswers& answers, const QDateTime& composed)
{
    const QStringList lines = resultLines(answers);
    // Leaving here keeps text, HTML and FHIR empty together, rather than headings without a list.
    if (lines.isEmpty())
        return {};
    const Wording words = installedWording();
    const std::vector<EnteredRow> rows = EnteredAnswers(answers);
    const QString heading = catalogueText(catalogue::kResultHeading);
    const QString entered = QCoreApplication::translate(kEnteredContext, kEnteredHeading);

    // The text keeps each line's "- "; an empty QString becomes a blank line once joined.
    QStringList text{heading};
    text << lines << QString() << entered;
    for (const EnteredRow& row : rows)
        text << QString::fromStdString(RowText(row, words));
    text << QString() << composedLine(composed) << versionLine();

    QString html = QStringLiteral("<html lang=\"%1\"><head><meta charset=\"utf-8\"></head><body>\n")
                       .arg(fhir::languageTag());
    html += QStringLiteral("<p><b>%1</b></p>\n<ul>\n").arg(heading.toHtmlEscaped());
    for (const QString& line : lines)
        html += QStringLiteral("<li>%1</li>\n").arg(listItem(line).toHtmlEscaped());
    html += QStringLiteral("</ul>\n<p><b>%1</b></p>\n<table>\n").arg(entered.toHtmlEscaped());
    // Both cells are filled by one arg call, so a "%2" inside a label is not taken for the second
    // placeholder. The texts are escaped before they enter the markup.
    for (const EnteredRow& row : rows)
        html += QStringLiteral("<tr><th scope=\"row\" align=\"left\">%1</th><td>%2</td></tr>\n")
                    .arg(escaped(words(catalogue::kContext, row.label)),
                         escaped(RowAnswersText(row, words)));
    html += QStringLiteral("</table>\n<p>%1<br>%2</p>\n</body></html>\n")
                .arg(composedLine(composed).toHtmlEscaped(), versionLine().toHtmlEscaped());

    // The response gets the same answers and moment as the text and HTML, so the three flavours
    // agree.
    return {text.join(u'\n') + u'\n', html,
            QJsonDocument(fhir::questionnaireResponse(answers, composed))
                .toJson(QJsonDocument::Compact)};
}

QMimeData* recordMimeData(const RecordCopy& copy)
{
    // Created without a parent, so nothing deletes it until an owner takes it.
    auto* data = new QMimeData;
    data->setText(copy.text);
    data->setHtml(copy.html);
    data->setData(QString::fromLatin1(kFhirMimeType), copy.fhir);
    return data;
}

} // namespace preop
