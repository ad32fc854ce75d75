// The result as it goes into the patient record: the list, the answers it rests on as the rows
// of "Ingegeven:" read, when it was composed and by which version of the program, as plain text,
// as HTML and as a FHIR QuestionnaireResponse, in one clipboard item made in memory.
#pragma once

#include "assessment/answers.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QMimeData;

namespace preop {

// The flavour a record system that reads FHIR takes.
inline constexpr char kFhirMimeType[] = "application/fhir+json";

// One copy for the record, in the language installed.
struct RecordCopy {
    QString text;    // one item a line: the list, the answers, the moment and the version
    QString html;    // the same as a list and a table of question and answers
    QByteArray fhir; // the QuestionnaireResponse (fhir.h), as JSON
};

// The copy of the answers' list, composed at the moment given (local time); empty outside the ASA
// classes with a rule set, where there is no list.
RecordCopy recordCopy(const AssessmentAnswers& answers, const QDateTime& composed);

// The clipboard item of its three flavours; the caller owns it until the clipboard takes it.
QMimeData* recordMimeData(const RecordCopy& copy);

// A line of the result as an item of a list: without the "- " it begins with on the screen.
QString listItem(const QString& line);

// The lines that tie a record or a sheet to its moment and its program: "Opgesteld op
// <day/month/year> om <hh:mm>" and "Preoperatief onderzoek <version>".
QString composedLine(const QDateTime& composed);
QString versionLine();

} // namespace preop
