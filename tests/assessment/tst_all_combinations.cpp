// Every valid ASA 2 and ASA 3 patient against a second, independent formulation of the rules:
// for each line, the list of conditions under which it is required.
#include "assessment.h"

#include <QTest>
#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using preop::AssessmentAnswers;

namespace {

constexpr std::array<const char*, 12> kLines = {
    "- neem EKG",
    "- neem nierfunctie en K+",
    "- neem glycemie",
    "- neem RxTx",
    "- B-blokkers, zo geen CI",
    "- B-blokkers, zo geen CI / uitstel / verder cardiaal nazicht",
    "- neem Echo cor",
    "- neem longfunctie",
    "- neem Cofo",
    "- neem hemostase",
    "- neem eventueel hemostase (individuele indicatiestelling)",
    "- neem urinesediment",
};

// Bit i set: line i of kLines is required.
unsigned expectedLines(const AssessmentAnswers& a)
{
    const auto& c = a.FrmComorbiditeit;
    const auto& g = a.FrmGeneesmiddelen;
    const int age = a.FrmLeeftijd.leeftijd;
    const int surgery = a.FrmHeelkunde.heelkunde;
    const int anesthesia = a.FrmAnesthesie.anesthesie;
    const int risk =
        (age == 5) + c.hartlijden + c.hartfalen + c.tia_cva + c.insulinedependent + c.creat_2;
    const bool lungTreated = c.longlijden && (c.matig || c.ernstig);
    const bool lungSevere = c.longlijden && c.ernstig && !c.matig;
    const bool major = surgery == 4;

    const bool haemostasis = (c.nierlijden && (anesthesia == 2 || anesthesia == 3)) ||
                             (c.nierlijden && anesthesia != 2 && anesthesia != 3 &&
                              a.FrmAsa.asa == 3 && (surgery == 3 || surgery == 4)) ||
                             (c.leverziekte && anesthesia == 2);

    const bool required[12] = {
        age >= 3 || c.hypertensie || risk >= 1 || lungTreated || c.nierlijden || g.neuroleptica ||
            g.antidepressiva || g.anti_aritmica || g.anthracyclines || g.diuretica || g.digitalis,
        age == 4 || age == 5 || c.nierlijden || g.diuretica || g.digitalis || g.laxativa ||
            (major && (c.hypertensie || risk >= 1 || c.diabetes || lungSevere)),
        a.FrmObees.obees == 1 || c.nierlijden || c.diabetes || g.corticoiden,
        risk >= 1 || lungTreated || c.nierlijden,
        risk == 1 || risk == 2,
        risk >= 3,
        c.hartfalen,
        lungSevere,
        c.nierlijden || c.anemie || major,
        haemostasis,
        g.anticoagulantia && !haemostasis,
        surgery == 5,
    };
    unsigned mask = 0;
    for (int i = 0; i < 12; ++i)
        mask |= unsigned(required[i]) << i;
    return mask;
}

std::string textFor(unsigned mask)
{
    std::string text;
    for (int i = 0; i < 12; ++i)
        if (mask & (1u << i))
            text += std::string("\r\n") + kLines[i];
    return text.empty() ? std::string("\r\ngeen vereiste onderzoeken") : text;
}

// The comorbidity flag states that the page can produce: seven independent boxes, and the
// three boxes with sub-options in each of their possible states.
struct DiseaseState {
    bool parent, first, second;
};
constexpr DiseaseState kDiabetes[] = {
    {false, false, false}, {true, false, false}, {true, true, false}};
constexpr DiseaseState kNier[] = {{false, false, false}, {true, false, false}, {true, true, false}};
constexpr DiseaseState kLong[] = {
    {false, false, false}, {true, false, false}, {true, true, false}, {true, false, true}};

// The medication combinations to go through. The sanitizer build, many times slower, checks the
// memory safety of the same code: there each drug alone, none and all nine suffice.
std::vector<unsigned> medicationCombinations()
{
    std::vector<unsigned> combinations;
#ifdef PREOP_SANITIZED
    combinations = {0u, (1u << 9) - 1};
    for (unsigned i = 0; i < 9; ++i)
        combinations.push_back(1u << i);
#else
    for (unsigned meds = 0; meds < (1u << 9); ++meds)
        combinations.push_back(meds);
#endif
    return combinations;
}

} // namespace

class TestAllCombinations : public QObject {
    Q_OBJECT
private slots:
    void everyValidPatient();
};

void TestAllCombinations::everyValidPatient()
{
    std::vector<std::string> texts(1u << 12);
    for (unsigned mask = 0; mask < texts.size(); ++mask)
        texts[mask] = textFor(mask);

    // One unit of work per (age, surgery, ASA, obesity, anesthesia) pair of values.
    struct Base {
        int age, surgery, asa, obees, anesthesia;
    };
    std::vector<Base> bases;
    for (int age = 2; age <= 5; ++age)
        for (int surgery = 2; surgery <= 5; ++surgery)
            for (int asa = 2; asa <= 3; ++asa)
                for (int obees = 1; obees <= 2; ++obees)
                    for (int anesthesia = 1; anesthesia <= 3; ++anesthesia)
                        bases.push_back({age, surgery, asa, obees, anesthesia});

    const std::vector<unsigned> medications = medicationCombinations();
    std::atomic<std::size_t> next{0};
    std::atomic<long long> checked{0};
    std::mutex failureLock;
    std::vector<std::string> failures;

    const auto work = [&] {
        long long count = 0;
        for (std::size_t i; (i = next++) < bases.size();) {
            const Base& b = bases[i];
            AssessmentAnswers a;
            a.FrmLeeftijd.leeftijd = std::int16_t(b.age);
            a.FrmHeelkunde.heelkunde = std::int16_t(b.surgery);
            a.FrmAsa.asa = std::int16_t(b.asa);
            a.FrmObees.obees = std::int16_t(b.obees);
            a.FrmAnesthesie.anesthesie = std::int16_t(b.anesthesia);
            auto& c = a.FrmComorbiditeit;
            auto& g = a.FrmGeneesmiddelen;
            for (unsigned simple = 0; simple < (1u << 7); ++simple) {
                c.hypertensie = simple & 1;
                c.hartlijden = simple & 2;
                c.revascularisatie = simple & 4;
                c.hartfalen = simple & 8;
                c.tia_cva = simple & 16;
                c.anemie = simple & 32;
                c.leverziekte = simple & 64;
                for (const auto& d : kDiabetes) {
                    c.diabetes = d.parent;
                    c.insulinedependent = d.first;
                    for (const auto& n : kNier) {
                        c.nierlijden = n.parent;
                        c.creat_2 = n.first;
                        for (const auto& l : kLong) {
                            c.longlijden = l.parent;
                            c.matig = l.first;
                            c.ernstig = l.second;
                            for (const unsigned meds : medications) {
                                g.diuretica = meds & 1;
                                g.laxativa = meds & 2;
                                g.anticoagulantia = meds & 4;
                                g.digitalis = meds & 8;
                                g.corticoiden = meds & 16;
                                g.anti_aritmica = meds & 32;
                                g.antidepressiva = meds & 64;
                                g.neuroleptica = meds & 128;
                                g.anthracyclines = meds & 256;
                                ++count;
                                const unsigned mask = expectedLines(a);
                                if (preop::ComputeTestsAsa23(a) != texts[mask]) {
                                    std::lock_guard lock(failureLock);
                                    if (failures.size() < 5)
                                        failures.push_back(
                                            "age " + std::to_string(b.age) + " surgery " +
                                            std::to_string(b.surgery) + " asa " +
                                            std::to_string(b.asa) + " anesthesia " +
                                            std::to_string(b.anesthesia) + " boxes " +
                                            std::to_string(simple) + " meds " +
                                            std::to_string(meds) + ": expected" + texts[mask]);
                                }
                            }
                        }
                    }
                }
            }
        }
        checked += count;
    };

    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(work);
    for (auto& t : pool)
        t.join();

    for (const auto& f : failures)
        qWarning("%s", f.c_str());
    QVERIFY2(failures.empty(), "the rule set and the line conditions disagree");
    // 192 base answers x 128 simple boxes x 3 x 3 x 4 sub-option states x the medications.
    QCOMPARE(checked.load(), 192LL * 128 * 3 * 3 * 4 * (long long)medications.size());
    qInfo("%lld patients checked", checked.load());
}

QTEST_GUILESS_MAIN(TestAllCombinations)
#include "tst_all_combinations.moc"
