// The question catalogue: every text of the question pages (frame caption, question, the options
// or boxes with their codes and sub-options, the message for a missing answer, the exclusion) in
// one place, for the pages, the reasons of the rule sets and the summary of what was entered.
//
// Each text is the Dutch source as a narrow UTF-8 literal inside QT_TRANSLATE_NOOP, under the
// one context kContext: the translation tools find it there, and the interface shows it through
// its translation of that context, the Dutch text itself when no translation is installed. A
// second language is therefore a second set of texts for the same entries, never a second table.
#pragma once

#include "assessment/answers.h"
#include "assessment/translatable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

namespace preop::catalogue {

// The translation context of every text of the catalogue.
inline constexpr const char* kContext = "Vragenlijst";

// An option of an option question: the code it stores and its caption.
struct Option {
    std::int16_t code;
    const char* caption;
};

// A choice outside the program's scope: the code, the reason line of the prompt and its title.
struct Exclusion {
    std::int16_t code;
    const char* reason;
    const char* title;
};

// The caption of the option with the code among the options; null where none has it.
constexpr const char* CaptionOf(std::span<const Option> options, std::int16_t code)
{
    for (const Option& option : options)
        if (option.code == code)
            return option.caption;
    return nullptr;
}

// How an option question's answer is named on its own, where the reasons and the answers a list
// rests on name it: the caption alone, the caption as %1 of a pattern ("leeftijd %1"), or by the
// code in words of its own ("obees", "niet obees").
struct Naming {
    const char* pattern;           // null for the caption alone or the words by code
    std::span<const Option> words; // empty for the caption
};
inline constexpr Naming kByCaption{nullptr, {}};

// A question answered with one option of a group.
struct OptionQuestion {
    const char* linkId; // names the question where the answers leave the program, never reused
    const char* frameCaption;
    const char* question;
    const char* answerLabel;         // names the answer where it is shown back, as on a form
    std::span<const Option> options; // in page order, index 0 at the top
    const char* missing;             // the message when Next finds no option chosen
    std::optional<Exclusion> exclusion;
    Naming naming;
    // The code this question stores, the field its page sets.
    std::int16_t& (*field)(AssessmentAnswers&);

    // The code stored, only read: the one field serves the page that sets it and every reader.
    constexpr std::int16_t answer(const AssessmentAnswers& answers) const
    {
        return field(const_cast<AssessmentAnswers&>(answers));
    }
    // The caption of the option with the code; null for 0 or a code the question has not.
    constexpr const char* caption(std::int16_t code) const { return CaptionOf(options, code); }
};

// A check box of a box question, with the flag it sets and its sub-options, if any. Choosing
// sub-option k sets the flag subOptionFlags[k] (none where it is null) and clears the other
// sub-options' flags, and records the code k + 1 in choice.
template <typename Group> struct Box {
    const char* name; // names the box where the answers leave the program, never reused
    const char* caption;
    bool Group::*flag;
    std::span<const char* const> subOptions = {};
    std::span<bool Group::*const> subOptionFlags = {};
    std::int16_t Group::*choice = nullptr;

    // What choosing sub-option k records; the page ticks the box as well.
    constexpr void choose(Group& answers, std::size_t k) const
    {
        clearSubOptions(answers);
        if (subOptionFlags[k] != nullptr)
            answers.*subOptionFlags[k] = true;
        answers.*choice = std::int16_t(k + 1);
    }
    // The box cleared, and with it its sub-options, as the page clears them.
    constexpr void untick(Group& answers) const
    {
        answers.*flag = false;
        clearSubOptions(answers);
    }
    constexpr void clearSubOptions(Group& answers) const
    {
        for (bool Group::*subFlag : subOptionFlags)
            if (subFlag != nullptr)
                answers.*subFlag = false;
        if (choice != nullptr)
            answers.*choice = 0;
    }

    // The caption of the chosen sub-option; null while none is chosen.
    constexpr const char* chosenSubOption(const Group& answers) const
    {
        if (choice == nullptr)
            return nullptr;
        const std::int16_t code = answers.*choice;
        return code >= 1 && std::size_t(code) <= subOptions.size() ? subOptions[code - 1] : nullptr;
    }
};

// A question answered with any number of ticked boxes, in page order.
template <typename Group> struct BoxQuestion {
    const char* linkId; // names the question where the answers leave the program, never reused
    const char* frameCaption;
    const char* question;
    const char* answerLabel; // names the answers where they are shown back, as on a form
    std::span<const Box<Group>> boxes;
    Group AssessmentAnswers::*group;

    // The place of the box on the page, in the order of boxes.
    constexpr std::size_t indexOf(const Box<Group>& box) const
    {
        std::size_t i = 0;
        while (i < boxes.size() && boxes[i].flag != box.flag)
            ++i;
        return i;
    }
};

// An answer named on its own, where the reasons and the answers a list rests on name it: %1 the
// caption, %2 a sub-option ("leeftijd 51 - 60", "majeure heelkunde", "diabetes:
// insulinedependent", "obees").
inline constexpr const char* kAgePattern = QT_TRANSLATE_NOOP("Vragenlijst", "leeftijd %1");
inline constexpr const char* kSurgeryPattern = QT_TRANSLATE_NOOP("Vragenlijst", "%1 heelkunde");
inline constexpr const char* kSubOptionPattern = QT_TRANSLATE_NOOP("Vragenlijst", "%1: %2");
inline constexpr const char* kObese = QT_TRANSLATE_NOOP("Vragenlijst", "obees");
// The yes/no and anesthesia answers named on the sheet, by code: in words of their own rather
// than by the option's caption.
inline constexpr Option kObeesNamed[] = {
    {JaNee::Ja, kObese},
    {JaNee::Nee, QT_TRANSLATE_NOOP("Vragenlijst", "niet obees")},
};
inline constexpr Option kAnemieNamed[] = {
    {JaNee::Ja, QT_TRANSLATE_NOOP("Vragenlijst", "anemie of recent bloedverlies")},
    {JaNee::Nee, QT_TRANSLATE_NOOP("Vragenlijst", "geen anemie of recent bloedverlies")},
};
inline constexpr Option kAnesthesieNamed[] = {
    {Anesthesie::Algemene, QT_TRANSLATE_NOOP("Vragenlijst", "algemene anesthesie")},
    {Anesthesie::Locoregionale, QT_TRANSLATE_NOOP("Vragenlijst", "locoregionale anesthesie")},
    {Anesthesie::Onbekend, QT_TRANSLATE_NOOP("Vragenlijst", "anesthesie onbekend")},
};

// Question 1.
inline constexpr Option kLeeftijdOptions[] = {
    {Leeftijd::Onder16, QT_TRANSLATE_NOOP("Vragenlijst", "< 16")},
    {Leeftijd::Van16Tot50, QT_TRANSLATE_NOOP("Vragenlijst", "16 - 50")},
    {Leeftijd::Van51Tot60, QT_TRANSLATE_NOOP("Vragenlijst", "51 - 60")},
    {Leeftijd::Van61Tot70, QT_TRANSLATE_NOOP("Vragenlijst", "61 - 70")},
    {Leeftijd::Boven70, QT_TRANSLATE_NOOP("Vragenlijst", "> 70")},
};
inline constexpr OptionQuestion kLeeftijd{
    "leeftijd",
    QT_TRANSLATE_NOOP("Vragenlijst", "Vraag 1"),
    QT_TRANSLATE_NOOP("Vragenlijst", "Leeftijd?"),
    QT_TRANSLATE_NOOP("Vragenlijst", "Leeftijd"),
    kLeeftijdOptions,
    QT_TRANSLATE_NOOP("Vragenlijst", "Selecteer eerst een leeftijd"),
    Exclusion{Leeftijd::Onder16,
              QT_TRANSLATE_NOOP("Vragenlijst",
                                "Dit programma is niet van toepassing voor deze leeftijd."),
              QT_TRANSLATE_NOOP("Vragenlijst", "leeftijd < 16")},
    Naming{kAgePattern, {}},
    [](AssessmentAnswers& a) -> std::int16_t& { return a.FrmLeeftijd.leeftijd; },
};

// Question 2.
inline constexpr Option kHeelkundeOptions[] = {
    {Heelkunde::Cardiothoracale, QT_TRANSLATE_NOOP("Vragenlijst", "cardiothoracale")},
    {Heelkunde::Mineure, QT_TRANSLATE_NOOP("Vragenlijst", "mineure")},
    {Heelkunde::Intermediaire, QT_TRANSLATE_NOOP("Vragenlijst", "intermediaire")},
    {Heelkunde::Majeure, QT_TRANSLATE_NOOP("Vragenlijst", "majeure")},
    {Heelkunde::Urogenitale, QT_TRANSLATE_NOOP("Vragenlijst", "urogenitale, heupprothese")},
};
inline constexpr OptionQuestion kHeelkunde{
    "heelkunde",
    QT_TRANSLATE_NOOP("Vragenlijst", "Vraag 2"),
    QT_TRANSLATE_NOOP("Vragenlijst", "Welke heelkunde?"),
    QT_TRANSLATE_NOOP("Vragenlijst", "Heelkunde"),
    kHeelkundeOptions,
    QT_TRANSLATE_NOOP("Vragenlijst", "Selecteer eerst een heelkunde"),
    Exclusion{Heelkunde::Cardiothoracale,
              QT_TRANSLATE_NOOP("Vragenlijst",
                                "Dit programma is niet van toepassing voor deze heelkunde."),
              QT_TRANSLATE_NOOP("Vragenlijst", "cardiothoracale heelkunde")},
    Naming{kSurgeryPattern, {}},
    [](AssessmentAnswers& a) -> std::int16_t& { return a.FrmHeelkunde.heelkunde; },
};

// Question 3.
inline constexpr Option kAsaOptions[] = {
    {Asa::Asa1, QT_TRANSLATE_NOOP("Vragenlijst", "ASA 1")},
    {Asa::Asa2, QT_TRANSLATE_NOOP("Vragenlijst", "ASA 2")},
    {Asa::Asa3, QT_TRANSLATE_NOOP("Vragenlijst", "ASA 3")},
    {Asa::Asa4, QT_TRANSLATE_NOOP("Vragenlijst", "ASA 4")},
};
inline constexpr OptionQuestion kAsa{
    "asa",
    QT_TRANSLATE_NOOP("Vragenlijst", "Vraag 3"),
    QT_TRANSLATE_NOOP("Vragenlijst", "Welke ASA-classificatie?"),
    QT_TRANSLATE_NOOP("Vragenlijst", "ASA-classificatie"),
    kAsaOptions,
    QT_TRANSLATE_NOOP("Vragenlijst", "Selecteer eerst een ASA-classificatie"),
    Exclusion{
        Asa::Asa4,
        QT_TRANSLATE_NOOP("Vragenlijst",
                          "Dit programma is niet van toepassing voor deze ASA-classificatie."),
        QT_TRANSLATE_NOOP("Vragenlijst", "ASA 4")},
    kByCaption,
    [](AssessmentAnswers& a) -> std::int16_t& { return a.FrmAsa.asa; },
};

// The two yes/no questions: "nee" is the upper option, yet "ja" has code 1.
inline constexpr Option kJaNeeOptions[] = {
    {JaNee::Nee, QT_TRANSLATE_NOOP("Vragenlijst", "nee")},
    {JaNee::Ja, QT_TRANSLATE_NOOP("Vragenlijst", "ja")},
};

// Question 4.
inline constexpr OptionQuestion kObees{
    "obees",
    QT_TRANSLATE_NOOP("Vragenlijst", "Vraag 4"),
    QT_TRANSLATE_NOOP("Vragenlijst", "Is de patiënt obees? (BMI > 30)"),
    QT_TRANSLATE_NOOP("Vragenlijst", "Obesitas (BMI > 30)"),
    kJaNeeOptions,
    QT_TRANSLATE_NOOP("Vragenlijst", "Selecteer eerst of de patiënt obees is"),
    std::nullopt,
    Naming{nullptr, kObeesNamed},
    [](AssessmentAnswers& a) -> std::int16_t& { return a.FrmObees.obees; },
};

// Question 5 of the ASA 1 path.
inline constexpr OptionQuestion kAnemie{
    "anemie",
    QT_TRANSLATE_NOOP("Vragenlijst", "Vraag 5"),
    QT_TRANSLATE_NOOP("Vragenlijst",
                      "Is er een voorgeschiedenis van anemie of is er recent bloedverlies?"),
    QT_TRANSLATE_NOOP("Vragenlijst", "Anemie of recent bloedverlies"),
    kJaNeeOptions,
    QT_TRANSLATE_NOOP(
        "Vragenlijst",
        "Selecteer eerst of er een voorgeschiedenis van anemie of recent bloedverlies is"),
    std::nullopt,
    Naming{nullptr, kAnemieNamed},
    [](AssessmentAnswers& a) -> std::int16_t& { return a.FrmAnemie.anemie; },
};

// Question 5 of the ASA 2 and 3 path: the boxes, left column then right, and the sub-options.
inline constexpr const char* kInsulineOptions[] = {
    QT_TRANSLATE_NOOP("Vragenlijst", "niet insulinedependent"),
    QT_TRANSLATE_NOOP("Vragenlijst", "insulinedependent"),
};
inline constexpr const char* kNierlijdenOptions[] = {
    QT_TRANSLATE_NOOP("Vragenlijst", "gekend creatinine <= 2"),
    QT_TRANSLATE_NOOP("Vragenlijst", "gekend creatinine > 2"),
    QT_TRANSLATE_NOOP("Vragenlijst", "creatinine niet gekend"),
};
inline constexpr const char* kLonglijdenOptions[] = {
    QT_TRANSLATE_NOOP("Vragenlijst", "matige COPD, astma, restrictief longlijden"),
    QT_TRANSLATE_NOOP("Vragenlijst", "ernstig (ASA 3)"),
};
// The flags the sub-options set: insulin, a known creatinine above 2, and the lung disease's
// severity; the other options record only that they were chosen.
inline constexpr bool ComorbiditeitAnswers::*kInsulineFlags[] = {
    nullptr, &ComorbiditeitAnswers::insulinedependent};
inline constexpr bool ComorbiditeitAnswers::*kNierlijdenFlags[] = {
    nullptr, &ComorbiditeitAnswers::creat_2, nullptr};
inline constexpr bool ComorbiditeitAnswers::*kLonglijdenFlags[] = {&ComorbiditeitAnswers::matig,
                                                                   &ComorbiditeitAnswers::ernstig};

using ComorbidityBox = Box<ComorbiditeitAnswers>;

inline constexpr ComorbidityBox kHypertensie{
    "hypertensie", QT_TRANSLATE_NOOP("Vragenlijst", "ernstige hypertensie"),
    &ComorbiditeitAnswers::hypertensie};
inline constexpr ComorbidityBox kHartlijden{
    "hartlijden", QT_TRANSLATE_NOOP("Vragenlijst", "ischemisch hartlijden"),
    &ComorbiditeitAnswers::hartlijden};
inline constexpr ComorbidityBox kRevascularisatie{
    "revascularisatie", QT_TRANSLATE_NOOP("Vragenlijst", "revascularisatie"),
    &ComorbiditeitAnswers::revascularisatie};
inline constexpr ComorbidityBox kHartfalen{"hartfalen",
                                           QT_TRANSLATE_NOOP("Vragenlijst", "cordecompensatie"),
                                           &ComorbiditeitAnswers::hartfalen};
inline constexpr ComorbidityBox kTiaCva{
    "tia_cva", QT_TRANSLATE_NOOP("Vragenlijst", "voorgeschiedenis TIA/CVA"),
    &ComorbiditeitAnswers::tia_cva};
inline constexpr ComorbidityBox kDiabetes{"diabetes",
                                          QT_TRANSLATE_NOOP("Vragenlijst", "diabetes"),
                                          &ComorbiditeitAnswers::diabetes,
                                          kInsulineOptions,
                                          kInsulineFlags,
                                          &ComorbiditeitAnswers::keuze_insuline};
inline constexpr ComorbidityBox kNierlijden{"nierlijden",
                                            QT_TRANSLATE_NOOP("Vragenlijst", "nierlijden"),
                                            &ComorbiditeitAnswers::nierlijden,
                                            kNierlijdenOptions,
                                            kNierlijdenFlags,
                                            &ComorbiditeitAnswers::keuze_nierlijden};
inline constexpr ComorbidityBox kLonglijden{"longlijden",
                                            QT_TRANSLATE_NOOP("Vragenlijst", "longlijden"),
                                            &ComorbiditeitAnswers::longlijden,
                                            kLonglijdenOptions,
                                            kLonglijdenFlags,
                                            &ComorbiditeitAnswers::keuze_longlijden};
inline constexpr ComorbidityBox kAnemieBox{
    "anemie",
    QT_TRANSLATE_NOOP("Vragenlijst", "voorgeschiedenis van anemie of recent bloedverlies"),
    &ComorbiditeitAnswers::anemie};
inline constexpr ComorbidityBox kLeverziekte{
    "leverziekte", QT_TRANSLATE_NOOP("Vragenlijst", "leverziekte of ethylabusus"),
    &ComorbiditeitAnswers::leverziekte};

inline constexpr ComorbidityBox kComorbiditeitBoxes[] = {
    kHypertensie, kHartlijden, kRevascularisatie, kHartfalen, kTiaCva,
    kDiabetes,    kNierlijden, kLonglijden,       kAnemieBox, kLeverziekte,
};
inline constexpr BoxQuestion<ComorbiditeitAnswers> kComorbiditeit{
    "comorbiditeit",
    QT_TRANSLATE_NOOP("Vragenlijst", "Vraag 5"),
    QT_TRANSLATE_NOOP("Vragenlijst", "Welke comorbiditeit heeft de patiënt?"),
    QT_TRANSLATE_NOOP("Vragenlijst", "Comorbiditeit"),
    kComorbiditeitBoxes,
    &AssessmentAnswers::FrmComorbiditeit,
};

// Question 6: the left column, then the right.
using MedicationBox = Box<GeneesmiddelenAnswers>;

inline constexpr MedicationBox kDiuretica{
    "diuretica", QT_TRANSLATE_NOOP("Vragenlijst", "diuretica"), &GeneesmiddelenAnswers::diuretica};
inline constexpr MedicationBox kLaxativa{"laxativa", QT_TRANSLATE_NOOP("Vragenlijst", "laxativa"),
                                         &GeneesmiddelenAnswers::laxativa};
inline constexpr MedicationBox kAnticoagulantia{"anticoagulantia",
                                                QT_TRANSLATE_NOOP("Vragenlijst", "anticoagulantia"),
                                                &GeneesmiddelenAnswers::anticoagulantia};
inline constexpr MedicationBox kDigitalis{
    "digitalis", QT_TRANSLATE_NOOP("Vragenlijst", "digitalis"), &GeneesmiddelenAnswers::digitalis};
inline constexpr MedicationBox kCorticoiden{"corticoiden",
                                            QT_TRANSLATE_NOOP("Vragenlijst", "corticoiden"),
                                            &GeneesmiddelenAnswers::corticoiden};
inline constexpr MedicationBox kAntiAritmica{"anti_aritmica",
                                             QT_TRANSLATE_NOOP("Vragenlijst", "anti-aritmica"),
                                             &GeneesmiddelenAnswers::anti_aritmica};
inline constexpr MedicationBox kAntidepressiva{
    "antidepressiva", QT_TRANSLATE_NOOP("Vragenlijst", "tricyclische antidepressiva"),
    &GeneesmiddelenAnswers::antidepressiva};
inline constexpr MedicationBox kNeuroleptica{"neuroleptica",
                                             QT_TRANSLATE_NOOP("Vragenlijst", "neuroleptica"),
                                             &GeneesmiddelenAnswers::neuroleptica};
inline constexpr MedicationBox kAnthracyclines{
    "anthracyclines",
    QT_TRANSLATE_NOOP("Vragenlijst",
                      "voorgeschiedenis van anthracyclines (adriamycine, bleomycine)"),
    &GeneesmiddelenAnswers::anthracyclines};
inline constexpr MedicationBox kBBlokkers{"b_blokkers",
                                          QT_TRANSLATE_NOOP("Vragenlijst", "B-blokkers"),
                                          &GeneesmiddelenAnswers::b_blokkers};

inline constexpr MedicationBox kGeneesmiddelenBoxes[] = {
    kDiuretica,    kLaxativa,       kAnticoagulantia, kDigitalis,      kCorticoiden,
    kAntiAritmica, kAntidepressiva, kNeuroleptica,    kAnthracyclines, kBBlokkers,
};
inline constexpr BoxQuestion<GeneesmiddelenAnswers> kGeneesmiddelen{
    "geneesmiddelen",
    QT_TRANSLATE_NOOP("Vragenlijst", "Vraag 6"),
    QT_TRANSLATE_NOOP("Vragenlijst", "Welke geneesmiddelen neemt de patiënt?"),
    QT_TRANSLATE_NOOP("Vragenlijst", "Geneesmiddelen"),
    kGeneesmiddelenBoxes,
    &AssessmentAnswers::FrmGeneesmiddelen,
};

// Question 7.
inline constexpr Option kAnesthesieOptions[] = {
    {Anesthesie::Algemene, QT_TRANSLATE_NOOP("Vragenlijst", "algemene")},
    {Anesthesie::Locoregionale, QT_TRANSLATE_NOOP("Vragenlijst", "locoregionale")},
    {Anesthesie::Onbekend, QT_TRANSLATE_NOOP("Vragenlijst", "onbekend")},
};
inline constexpr OptionQuestion kAnesthesie{
    "anesthesie",
    QT_TRANSLATE_NOOP("Vragenlijst", "Vraag 7"),
    QT_TRANSLATE_NOOP("Vragenlijst", "Welke anesthesie?"),
    QT_TRANSLATE_NOOP("Vragenlijst", "Anesthesie"),
    kAnesthesieOptions,
    QT_TRANSLATE_NOOP("Vragenlijst", "Selecteer eerst een anesthesie"),
    std::nullopt,
    Naming{nullptr, kAnesthesieNamed},
    [](AssessmentAnswers& a) -> std::int16_t& { return a.FrmAnesthesie.anesthesie; },
};

// Every question, in page order: the name of its entry in kQuestions.
enum class QuestionId {
    Leeftijd,
    Heelkunde,
    Asa,
    Obees,
    Anemie,
    Comorbiditeit,
    Geneesmiddelen,
    Anesthesie,
};

// A question of the program: its texts and answers above, and the patients it is asked of.
struct Question {
    QuestionId id;
    std::optional<AsaBranch> branch; // the ASA branch it lies on; none: asked of every patient
    std::variant<const OptionQuestion*, const BoxQuestion<ComorbiditeitAnswers>*,
                 const BoxQuestion<GeneesmiddelenAnswers>*>
        entry;
};

// The one list of the questions, in page order, indexed by QuestionId: the pages, their order,
// the answers shown back and named, and the record copied all follow it. The questions every
// patient answers come first, then each branch's.
inline constexpr Question kQuestions[] = {
    {QuestionId::Leeftijd, std::nullopt, &kLeeftijd},
    {QuestionId::Heelkunde, std::nullopt, &kHeelkunde},
    {QuestionId::Asa, std::nullopt, &kAsa},
    {QuestionId::Obees, std::nullopt, &kObees},
    {QuestionId::Anemie, AsaBranch::Asa1, &kAnemie},
    {QuestionId::Comorbiditeit, AsaBranch::Asa23, &kComorbiditeit},
    {QuestionId::Geneesmiddelen, AsaBranch::Asa23, &kGeneesmiddelen},
    {QuestionId::Anesthesie, AsaBranch::Asa23, &kAnesthesie},
};
inline constexpr std::size_t kQuestionCount = std::size(kQuestions);

constexpr const Question& QuestionOf(QuestionId id)
{
    return kQuestions[std::size_t(id)];
}

constexpr bool QuestionsInPageOrder()
{
    bool branched = false;
    for (std::size_t i = 0; i < kQuestionCount; ++i) {
        if (std::size_t(kQuestions[i].id) != i || (branched && !kQuestions[i].branch))
            return false;
        branched = branched || kQuestions[i].branch.has_value();
    }
    return true;
}
static_assert(QuestionsInPageOrder(),
              "one entry per QuestionId, in its order, every patient's questions first");

// The question's entry: onOption gets an option question, onBoxes a box question (of either
// group).
template <typename OnOption, typename OnBoxes>
constexpr void Visit(const Question& question, OnOption onOption, OnBoxes onBoxes)
{
    std::visit(
        [&](const auto* entry) {
            if constexpr (std::is_same_v<decltype(entry), const OptionQuestion*>)
                onOption(*entry);
            else
                onBoxes(*entry);
        },
        question.entry);
}

// Every question in page order.
template <typename OnOption, typename OnBoxes>
constexpr void ForEachQuestion(OnOption onOption, OnBoxes onBoxes)
{
    for (const Question& question : kQuestions)
        Visit(question, onOption, onBoxes);
}

// The questions on the path of the ASA class, in page order: those every patient answers, then
// those of the class's branch (none for a class without one).
template <typename OnOption, typename OnBoxes>
constexpr void ForEachQuestionOnPath(std::int16_t asa, OnOption onOption, OnBoxes onBoxes)
{
    const std::optional<AsaBranch> branch = BranchOf(asa);
    for (const Question& question : kQuestions)
        if (!question.branch || question.branch == branch)
            Visit(question, onOption, onBoxes);
}

// The ticked boxes of the question in page order: visit(box, index on the page, the caption of
// the chosen sub-option or null).
template <typename Group, typename Visit>
constexpr void ForEachTickedBox(const BoxQuestion<Group>& question,
                                const AssessmentAnswers& answers, Visit visit)
{
    const Group& group = answers.*question.group;
    for (std::size_t i = 0; i < question.boxes.size(); ++i) {
        const Box<Group>& box = question.boxes[i];
        if (group.*box.flag)
            visit(box, i, box.chosenSubOption(group));
    }
}

// The answers as text: every word the program puts around the captions above when it shows
// the answers back, names them on the printed sheet or gives them as reasons. Each is a text of
// its own, so that a language may word, space and order them otherwise.

// What was entered, as the explanation shows it back: a box question with nothing ticked, and
// a ticked box, %1 its text, whose unticking would leave the list as it is.
inline constexpr const char* kNothingTicked = QT_TRANSLATE_NOOP("Vragenlijst", "geen");
inline constexpr const char* kNoInfluencePattern =
    QT_TRANSLATE_NOOP("Vragenlijst", "%1 (lijst ongewijzigd zonder dit antwoord)");
// Between a question's answer label and its answers ("Leeftijd: 51 - 60"), and between two
// answers, in a row shown back and on the printed sheet.
inline constexpr const char* kLabelSeparator = QT_TRANSLATE_NOOP("Vragenlijst", ": ");
inline constexpr const char* kAnswerSeparator = QT_TRANSLATE_NOOP("Vragenlijst", "; ");

// The words of the rule sets' reasons around the answers named above, under a context of their
// own: %1, %2 the answers or reasons they join.
namespace reason {
inline constexpr const char* kContext = "Redenen";
// "heelkunde: urogenitale, heupprothese"
inline constexpr const char* kSurgeryNamed = QT_TRANSLATE_NOOP("Redenen", "heelkunde: %1");
// A rule that holds together with something else: "ernstige hypertensie met majeure heelkunde".
inline constexpr const char* kTogetherWith = QT_TRANSLATE_NOOP("Redenen", "%1 met %2");
// Major surgery named first, with what it comes with: "majeure heelkunde bij ...".
inline constexpr const char* kMajorWith = QT_TRANSLATE_NOOP("Redenen", "%1 bij %2");
// The count of cardiac risk factors, and under a beta-blocker line the threshold it passed.
inline constexpr const char* kRiskFactor = QT_TRANSLATE_NOOP("Redenen", "%1 cardiale risicofactor");
inline constexpr const char* kRiskFactors =
    QT_TRANSLATE_NOOP("Redenen", "%1 cardiale risicofactoren");
inline constexpr const char* kOneOrTwo = QT_TRANSLATE_NOOP("Redenen", "%1 (1 of 2)");
inline constexpr const char* kThreeOrMore = QT_TRANSLATE_NOOP("Redenen", "%1 (3 of meer)");
// Between two counted risk factors: "leeftijd > 70, ischemisch hartlijden".
inline constexpr const char* kFactorSeparator = QT_TRANSLATE_NOOP("Redenen", ", ");
// The ASA 3 branch of the renal haemostasis rule: "ASA 3 en intermediaire heelkunde".
inline constexpr const char* kBoth = QT_TRANSLATE_NOOP("Redenen", "%1 en %2");
} // namespace reason

// The result page: its heading in the place of the question.
inline constexpr const char* kResultHeading =
    QT_TRANSLATE_NOOP("Vragenlijst", "Vereiste onderzoeken:");

} // namespace preop::catalogue
