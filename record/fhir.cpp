// The FHIR resources, all made by one walk of the catalogue each: the codes of the answers and
// lines, the Questionnaire's items with the paths they lie on, and a patient's response.
#include "record/fhir.h"

#include "assessment/question_catalogue.h"
#include "assessment/required_tests.h"
#include "assessment/rules.h"
#include "language/translations.h"
#include "record/record_copy.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QList>
#include <cstdint>
#include <set>

namespace preop::fhir {

namespace {

// The translation context of this file's own texts. QT_TRANSLATE_NOOP needs it spelled out as a
// literal, so the two must be changed together or the lookups find no translation.
constexpr char kContext[] = "preop::Record";
// The language of the texts: what a translation makes of it is the tag of its own language.
constexpr char kLanguage[] = QT_TRANSLATE_NOOP("preop::Record", "nl-BE");
constexpr char kTitle[] = QT_TRANSLATE_NOOP("preop::Record", "Preoperatief onderzoek");
constexpr char kReason[] = QT_TRANSLATE_NOOP("preop::Record", "Reden");
constexpr char kTranslationExtension[] = "http://hl7.org/fhir/StructureDefinition/translation";

// A FHIR string: HL7's JSON schema allows no blank but space, tab and line breaks in one (its
// pattern's \S, read as JSON Schema reads it), so the no-break spaces of French typography
// leave the program as plain spaces.
QString fhirString(QString text)
{
    // Each blank is replaced one for one, so the length stays the same: a no-break space before a
    // French colon becomes a plain space, while tabs and line breaks stay.
    for (QChar& c : text)
        if (c.isSpace() && c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            c = u' ';
    return text;
}

// A text of the core, shown through a wording; a line of the result is shown as a list item.
struct Text {
    // Both pointers are borrowed, so they must point to text that outlives this object, such as
    // the catalogue's literals.
    const char* context;
    const char* dutch;
    bool line = false;

    // The wording picks the language: a default Wording() leaves the Dutch, the French one or
    // installedWording() translates. Blanks are cleaned before listItem shapes a result line.
    QString in(const Wording& words) const
    {
        const QString text = fhirString(QString::fromStdString(words(context, dutch)));
        return line ? listItem(text) : text;
    }
};

Text catalogued(const char* dutch)
{
    return {catalogue::kContext, dutch};
}

Text lineText(std::string_view line)
{
    // Only the pointer of the view is passed on and its length is lost, so line must be a whole
    // null-terminated text, not a piece cut from a longer one.
    return {kLineContext, line.data(), true};
}

// The codes: an option by the code it stores, a box by its name, a box's sub-option by its
// place among them, nothing ticked, and a line of the result.
QString optionCode(const catalogue::OptionQuestion& question, std::int16_t code)
{
    // Built from the stored code and not from the option's place or caption: code 2 gives the
    // question's linkId followed by ".2", in whatever order the options are listed.
    return QStringLiteral("%1.%2").arg(QLatin1String(question.linkId)).arg(code);
}
template <typename Group>
QString boxCode(const catalogue::BoxQuestion<Group>& question, const catalogue::Box<Group>& box)
{
    return QStringLiteral("%1.%2").arg(QLatin1String(question.linkId), QLatin1String(box.name));
}
template <typename Group>
QString subOptionCode(const catalogue::BoxQuestion<Group>& question,
                      const catalogue::Box<Group>& box, std::size_t k)
{
    // Counted from 1, so the first sub-option of a box ends in ".1". The number is the place in
    // the list: inserting or reordering sub-options changes the codes of those that move, and with
    // them the meaning of responses already written.
    return QStringLiteral("%1.%2").arg(boxCode(question, box)).arg(k + 1);
}
QString nothingTickedCode(const char* linkId)
{
    // Shares its form with boxCode, so no box of a question may itself be named "geen": both
    // answers would get the same code.
    return QStringLiteral("%1.geen").arg(QLatin1String(linkId));
}
QString lineCode(std::string_view line)
{
    return QStringLiteral("onderzoek.%1").arg(QLatin1String(LineCodeOf(line)));
}

QJsonObject coding(const QString& code, const QString& display)
{
    return {{"system", kCodeSystemUrl}, {"code", code}, {"display", display}};
}

// The French of a Dutch text, as the translation extension of its element.
QJsonObject translation(const QString& french, const Wording& words)
{
    // The language tag is itself looked up as a text, so it follows the wording passed in and
    // cannot name another language than that translation declares.
    const QJsonObject lang{{"url", "lang"},
                           {"valueCode", QString::fromStdString(words(kContext, kLanguage))}};
    const QJsonObject content{{"url", "content"}, {"valueString", french}};
    return {{"extension", QJsonArray{QJsonObject{{"url", kTranslationExtension},
                                                 {"extension", QJsonArray{lang, content}}}}}};
}

// key set to the Dutch text, and _key to its French.
void setText(QJsonObject& element, const QString& key, const Text& text, const Wording& french)
{
    // FHIR's JSON keeps the extensions of a plain value in a sibling property with an underscore
    // before its name: "title" holds the Dutch string, "_title" the object with its translation.
    element[key] = text.in(Wording());
    element[QLatin1Char('_') + key] = translation(text.in(french), french);
}

// An answer a question offers, with the French of its display.
QJsonObject answerOption(const QString& code, const Text& display, const Wording& french)
{
    // The translation goes inside the coding, beside display, because it belongs to the display
    // string and not to the answer as a whole.
    QJsonObject value = coding(code, display.in(Wording()));
    value[QStringLiteral("_display")] = translation(display.in(french), french);
    return {{"valueCoding", value}};
}

// The ASA classes on whose path the question lies, for a question that lies on some only.
QJsonArray enableWhen(const char* linkId)
{
    // Found by walking the path of each ASA class and looking for linkId on it, so the conditions
    // follow the catalogue's paths without a second list to maintain.
    QJsonArray conditions;
    for (const catalogue::Option& asa : catalogue::kAsaOptions) {
        bool onPath = false;
        const auto visit = [&](const auto& question) {
            onPath = onPath || std::string_view(question.linkId) == linkId;
        };
        // The walk takes one callback for option questions and one for box questions; the generic
        // lambda serves as both, since it reads nothing but linkId.
        catalogue::ForEachQuestionOnPath(asa.code, visit, visit);
        if (onPath)
            conditions.append(
                QJsonObject{{"question", catalogue::kAsa.linkId},
                            {"operator", "="},
                            {"answerCoding", coding(optionCode(catalogue::kAsa, asa.code),
                                                    catalogued(asa.caption).in(Wording()))}});
    }
    // A question on the path of every class needs no condition and gets an empty array, which
    // setEnableWhen leaves out. A question on two of the classes gets two conditions, one for
    // each.
    if (conditions.size() == qsizetype(std::size(catalogue::kAsaOptions)))
        return {};
    return conditions;
}

void setEnableWhen(QJsonObject& item, const QJsonArray& conditions)
{
    if (conditions.isEmpty())
        return;
    item[QStringLiteral("enableWhen")] = conditions;
    // FHIR asks for enableBehavior once there are several conditions. It has to be "any": the ASA
    // question takes a single answer, so with "all" two different classes could never both hold
    // and the question would stay hidden.
    if (conditions.size() > 1)
        item[QStringLiteral("enableBehavior")] = QStringLiteral("any");
}

QJsonObject questionItem(const char* linkId, const char* prefix, const char* question,
                         const Wording& french)
{
    // Each catalogue question is required. A box question can still be answered with no box
    // ticked, because boxQuestionItem offers an answer for just that.
    QJsonObject item{{"linkId", linkId}, {"type", "choice"}, {"required", true}};
    setText(item, QStringLiteral("prefix"), catalogued(prefix), french);
    setText(item, QStringLiteral("text"), catalogued(question), french);
    setEnableWhen(item, enableWhen(linkId));
    return item;
}

QJsonObject optionQuestionItem(const catalogue::OptionQuestion& question, const Wording& french)
{
    QJsonObject item =
        questionItem(question.linkId, question.frameCaption, question.question, french);
    QJsonArray options;
    for (const catalogue::Option& option : question.options)
        options.append(
            answerOption(optionCode(question, option.code), catalogued(option.caption), french));
    item[QStringLiteral("answerOption")] = options;
    return item;
}

template <typename Group>
QJsonObject boxQuestionItem(const catalogue::BoxQuestion<Group>& question, const Wording& french)
{
    QJsonObject item =
        questionItem(question.linkId, question.frameCaption, question.question, french);
    // Several boxes may be ticked at once, so the item accepts more than one answer.
    item[QStringLiteral("repeats")] = true;
    QJsonArray options;
    QJsonArray subQuestions;
    for (const catalogue::Box<Group>& box : question.boxes) {
        // The same string is used twice: as the code of the box's answer and, where it has
        // sub-options, as the linkId of the question below it. questionnaireResponse relies on
        // this when it files the chosen sub-option.
        const QString code = boxCode(question, box);
        options.append(answerOption(code, catalogued(box.caption), french));
        if (box.subOptions.empty())
            continue;
        // The box's sub-options: asked once the box is ticked.
        QJsonObject sub{{"linkId", code}, {"type", "choice"}};
        setText(sub, QStringLiteral("text"), catalogued(box.caption), french);
        // The condition compares with the coding offered above for this box, so code and Dutch
        // display are built by the same calls.
        sub[QStringLiteral("enableWhen")] = QJsonArray{
            QJsonObject{{"question", question.linkId},
                        {"operator", "="},
                        {"answerCoding", coding(code, catalogued(box.caption).in(Wording()))}}};
        QJsonArray subOptions;
        for (std::size_t k = 0; k < box.subOptions.size(); ++k)
            subOptions.append(answerOption(subOptionCode(question, box, k),
                                           catalogued(box.subOptions[k]), french));
        sub[QStringLiteral("answerOption")] = subOptions;
        subQuestions.append(sub);
    }
    // Offered after the boxes, as an answer of its own, so that a response can tell "nothing
    // ticked" from a question left unanswered.
    options.append(answerOption(nothingTickedCode(question.linkId),
                                catalogued(catalogue::kNothingTicked), french));
    item[QStringLiteral("answerOption")] = options;
    // Left out when no box has sub-options, since FHIR's JSON does not allow empty arrays.
    if (!subQuestions.isEmpty())
        item[QStringLiteral("item")] = subQuestions;
    return item;
}

QJsonObject resultItem(const Wording& french)
{
    // Read-only, because the lines are worked out from the answers and not entered. The options
    // are all entries of kLineCodes, whichever of them a given patient gets.
    QJsonObject item{
        {"linkId", kResultLinkId}, {"type", "choice"}, {"repeats", true}, {"readOnly", true}};
    setText(item, QStringLiteral("text"), catalogued(catalogue::kResultHeading), french);
    QJsonArray options;
    for (const LineCode& entry : kLineCodes)
        options.append(answerOption(lineCode(entry.line), lineText(entry.line), french));
    item[QStringLiteral("answerOption")] = options;
    QJsonObject reason{
        {"linkId", kReasonLinkId}, {"type", "string"}, {"repeats", true}, {"readOnly", true}};
    setText(reason, QStringLiteral("text"), {kContext, kReason}, french);
    // The reasons stand below the result, so that in a response they can hang from the very line
    // they explain.
    item[QStringLiteral("item")] = QJsonArray{reason};
    return item;
}

QJsonObject codeConcept(const QString& code, const Text& display, const Wording& french)
{
    // The Dutch is the concept's display and the French a designation, which is how a code system
    // carries a further language, where the questionnaire uses the translation extension.
    return {{"code", code},
            {"display", display.in(Wording())},
            {"designation", QJsonArray{QJsonObject{
                                {"language", QString::fromStdString(french(kContext, kLanguage))},
                                {"value", display.in(french)}}}}};
}

// The parts every resource begins with.
QJsonObject resource(const char* type, const char* url, const QString& name, const Wording& french)
{
    // The questionnaire and the code system share the id "preop": FHIR ids need to be unique
    // within one resource type only. The language is the Dutch tag, as the plain properties hold
    // the Dutch texts.
    QJsonObject object{{"resourceType", type},
                       {"id", "preop"},
                       {"url", url},
                       {"version", kResourcesVersion},
                       {"name", name},
                       {"status", "active"},
                       {"language", QString::fromStdString(Wording()(kContext, kLanguage))}};
    setText(object, QStringLiteral("title"), {kContext, kTitle}, french);
    return object;
}

// A response's answer: the code with its display in the language installed.
QJsonObject answer(const QString& code, const Text& display)
{
    // The display follows the user's language, while the code is the same in each, so responses
    // written in Dutch and in French can be compared by code.
    return {{"valueCoding", coding(code, display.in(installedWording()))}};
}

QJsonObject responseItem(const QString& linkId, const Text& text)
{
    return {{"linkId", linkId}, {"text", text.in(installedWording())}};
}

} // namespace

QString languageTag()
{
    // Without a translation installed this is the source text itself, "nl-BE".
    return QCoreApplication::translate(kContext, kLanguage);
}

QJsonObject questionnaire(const Wording& french)
{
    QJsonObject object = resource("Questionnaire", kQuestionnaireUrl,
                                  QStringLiteral("PreoperatiefOnderzoek"), french);
    object[QStringLiteral("subjectType")] = QJsonArray{QStringLiteral("Patient")};
    QJsonArray items;
    // The first callback takes the option questions; the generic one takes the box questions,
    // whose type differs with their Group.
    catalogue::ForEachQuestion(
        [&](const catalogue::OptionQuestion& question) {
            items.append(optionQuestionItem(question, french));
        },
        [&](const auto& question) { items.append(boxQuestionItem(question, french)); });
    items.append(resultItem(french));
    object[QStringLiteral("item")] = items;
    return object;
}

QJsonObject codeSystem(const Wording& french)
{
    // Codes come from the same functions as the questionnaire's, over the same walk. An answer
    // added there needs its concept here too, or the questionnaire would offer a code that its
    // system does not define.
    QJsonObject object = resource("CodeSystem", kCodeSystemUrl,
                                  QStringLiteral("PreoperatiefOnderzoekCodes"), french);
    object[QStringLiteral("caseSensitive")] = true;
    object[QStringLiteral("content")] = QStringLiteral("complete");
    QJsonArray concepts;
    catalogue::ForEachQuestion(
        [&](const catalogue::OptionQuestion& question) {
            for (const catalogue::Option& option : question.options)
                concepts.append(codeConcept(optionCode(question, option.code),
                                            catalogued(option.caption), french));
        },
        [&](const auto& question) {
            for (const auto& box : question.boxes) {
                concepts.append(
                    codeConcept(boxCode(question, box), catalogued(box.caption), french));
                for (std::size_t k = 0; k < box.subOptions.size(); ++k)
                    concepts.append(codeConcept(subOptionCode(question, box, k),
                                                catalogued(box.subOptions[k]), french));
            }
            concepts.append(codeConcept(nothingTickedCode(question.linkId),
                                        catalogued(catalogue::kNothingTicked), french));
        });
    for (const LineCode& entry : kLineCodes)
        concepts.append(codeConcept(lineCode(entry.line), lineText(entry.line), french));
    // Taken after the last append, so it agrees with the list, as it must for content that is
    // declared complete.
    object[QStringLiteral("count")] = concepts.size();
    object[QStringLiteral("concept")] = concepts;
    return object;
}

QJsonObject questionnaireResponse(const AssessmentAnswers& answers, const QDateTime& authored)
{
    // Explained in the installed wording, so the reasons come back already in the user's language
    // and are not translated again below.
    const std::optional<std::vector<ExplainedLine>> lines =
        ExplainTests(answers, installedWording());
    // Answers from which no result follows give an empty object and no partial response; a caller
    // has to test for it before writing.
    if (!lines)
        return {};
    QJsonArray items;
    // Only the questions on the path of the chosen ASA class are written, so answers left over
    // from another path do not reach the response.
    catalogue::ForEachQuestionOnPath(
        answers.FrmAsa.asa,
        [&](const catalogue::OptionQuestion& question) {
            QJsonObject item =
                responseItem(QString::fromLatin1(question.linkId), catalogued(question.question));
            const std::int16_t code = question.answer(answers);
            // A code without a caption leaves the item in place with its text but no answer, so
            // the response shows that the question was on the path.
            if (const char* caption = question.caption(code))
                item[QStringLiteral("answer")] =
                    QJsonArray{answer(optionCode(question, code), catalogued(caption))};
            items.append(item);
        },
        [&](const auto& question) {
            QJsonObject item =
                responseItem(QString::fromLatin1(question.linkId), catalogued(question.question));
            QJsonArray given;
            catalogue::ForEachTickedBox(
                question, answers, [&](const auto& box, std::size_t, const char* subOption) {
                    QJsonObject ticked = answer(boxCode(question, box), catalogued(box.caption));
                    // The walk hands over the chosen sub-option's text, null when there is none,
                    // while its code needs its place: the list is searched for it. The second
                    // sub-option, k = 1, gives the box's code followed by ".2".
                    for (std::size_t k = 0; subOption && k < box.subOptions.size(); ++k) {
                        if (box.subOptions[k] != subOption)
                            continue;
                        QJsonObject sub =
                            responseItem(boxCode(question, box), catalogued(box.caption));
                        sub[QStringLiteral("answer")] = QJsonArray{
                            answer(subOptionCode(question, box, k), catalogued(subOption))};
                        // In a response the follow-up question hangs from the answer that opened
                        // it, not from the question, so each ticked box carries its own.
                        ticked[QStringLiteral("item")] = QJsonArray{sub};
                    }
                    given.append(ticked);
                });
            // Written out as an answer, because an item without one would read as not answered.
            if (given.isEmpty())
                given.append(answer(nothingTickedCode(question.linkId),
                                    catalogued(catalogue::kNothingTicked)));
            item[QStringLiteral("answer")] = given;
            items.append(item);
        });

    QJsonObject result =
        responseItem(QString::fromLatin1(kResultLinkId), catalogued(catalogue::kResultHeading));
    QJsonArray listed;
    for (const ExplainedLine& line : *lines) {
        QJsonObject coded = answer(lineCode(line.line), lineText(line.line));
        // A line without reasons gets no reason item at all, rather than one with an empty answer.
        if (!line.reasons.empty()) {
            QJsonArray reasons;
            for (const std::string& reason : line.reasons)
                reasons.append(
                    QJsonObject{{"valueString", fhirString(QString::fromStdString(reason))}});
            QJsonObject why = responseItem(QString::fromLatin1(kReasonLinkId), {kContext, kReason});
            why[QStringLiteral("answer")] = reasons;
            coded[QStringLiteral("item")] = QJsonArray{why};
        }
        listed.append(coded);
    }
    result[QStringLiteral("answer")] = listed;
    items.append(result);

    // Written with its offset from UTC, as FHIR wants a moment with a time.
    const QDateTime local = authored.toOffsetFromUtc(authored.offsetFromUtc());
    // The questionnaire is named with its version after a bar, FHIR's form for a reference to one
    // version, so a response stays tied to the questions it was given for. A moment at 14:30 two
    // hours ahead of UTC is written with 14:30:00+02:00.
    return {{"resourceType", "QuestionnaireResponse"},
            {"language", languageTag()},
            {"questionnaire", QStringLiteral("%1|%2").arg(QLatin1String(kQuestionnaireUrl),
                                                          QLatin1String(kResourcesVersion))},
            {"status", "completed"},
            {"authored", local.toString(Qt::ISODate)},
            {"item", items}};
}

} // namespace preop::fhir
