// The answers and the result as FHIR R4 resources: the QuestionnaireResponse of one patient, and
// the Questionnaire and CodeSystem it answers to, which the program ships as data files. Every
// code is the program's own, in its own CodeSystem: the questions, options, boxes and lines are
// the catalogue's, and no code of another terminology is guessed for them. A response names no
// patient, author or encounter: the record it is pasted into does.
#pragma once

#include "assessment/answers.h"
#include "assessment/wording.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace preop::fhir {

// The canonical URLs, under the program's own domain (its desktop entry be.preop.Preop), and
// the Questionnaire's version, which a change of its questions or codes raises.
inline constexpr char kQuestionnaireUrl[] = "https://preop.be/fhir/Questionnaire/preop";
inline constexpr char kCodeSystemUrl[] = "https://preop.be/fhir/CodeSystem/preop";
inline constexpr char kResourcesVersion[] = "1.0.0";

// The items that are not questions of the catalogue.
inline constexpr char kResultLinkId[] = "result";
inline constexpr char kReasonLinkId[] = "result.reason";

// The language installed as a BCP 47 tag: nl-BE or fr-BE.
QString languageTag();

// The response for the answers, authored at the moment given (local time, written with its
// offset), in the language installed: one item per question on the patient's path, each answer
// coded with its display in that language, and the result's lines, each with its reasons.
// Status completed. Empty outside the ASA classes with a rule set.
QJsonObject questionnaireResponse(const AssessmentAnswers& answers, const QDateTime& authored);

// The resources the responses answer to, made from the catalogue: every text in Dutch, with
// its French (in the wording given) beside it.
QJsonObject questionnaire(const Wording& french);
QJsonObject codeSystem(const Wording& french);

} // namespace preop::fhir
