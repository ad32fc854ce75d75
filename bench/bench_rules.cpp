// Time per evaluation of the rule sets, as result text and as explanation, over a spread of
// patients from none to nearly every box ticked.
#include "assessment/assessment.h"
#include "assessment/rules_p.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

std::vector<preop::AssessmentAnswers> spreadOfPatients(std::size_t count)
{
    std::mt19937 random(20261222);
    std::bernoulli_distribution sometimes(0.25);
    const auto code = [&](int low, int high) {
        return std::int16_t(std::uniform_int_distribution<int>(low, high)(random));
    };
    std::vector<preop::AssessmentAnswers> patients(count);
    for (auto& a : patients) {
        a.FrmLeeftijd.leeftijd = code(2, 5);
        a.FrmHeelkunde.heelkunde = code(2, 5);
        a.FrmAsa.asa = code(2, 3);
        a.FrmObees.obees = code(1, 2);
        a.FrmAnesthesie.anesthesie = code(1, 3);
        auto& c = a.FrmComorbiditeit;
        for (bool* flag :
             {&c.hypertensie, &c.hartlijden, &c.revascularisatie, &c.hartfalen, &c.tia_cva,
              &c.diabetes, &c.nierlijden, &c.longlijden, &c.anemie, &c.leverziekte})
            *flag = sometimes(random);
        c.insulinedependent = c.diabetes && sometimes(random);
        c.creat_2 = c.nierlijden && sometimes(random);
        c.matig = c.longlijden && sometimes(random);
        c.ernstig = c.longlijden && !c.matig && sometimes(random);
        auto& g = a.FrmGeneesmiddelen;
        for (bool* flag :
             {&g.diuretica, &g.laxativa, &g.anticoagulantia, &g.digitalis, &g.corticoiden,
              &g.anti_aritmica, &g.antidepressiva, &g.neuroleptica, &g.anthracyclines})
            *flag = sometimes(random);
    }
    return patients;
}

// ASA 1 patients of the same spread, with an answer to the anemia question.
std::vector<preop::AssessmentAnswers> spreadOfAsa1Patients(std::size_t count)
{
    auto patients = spreadOfPatients(count);
    for (auto& a : patients) {
        a.FrmAsa.asa = 1;
        a.FrmAnemie.anemie = std::int16_t(1 + (a.FrmLeeftijd.leeftijd & 1));
    }
    return patients;
}

// The explanation of the ASA 2 and 3 rule set, which every patient of the spread has.
std::vector<preop::ExplainedLine> explainAsa23(const preop::AssessmentAnswers& a)
{
    return *preop::ExplainTests(a);
}

// One evaluation per iteration, each of another patient of the spread.
template <auto Rules, auto Patients> void evaluations(benchmark::State& state)
{
    const auto patients = Patients(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        auto result = Rules(patients[i++ & 4095]);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(evaluations<preop::ComputeTestsAsa23, spreadOfPatients>)->Name("BM_ComputeTestsAsa23");
// The explanation builds a string per reason; it runs once per press of the button, so it has no
// bound of its own, but it should stay far below anything a person could notice.
BENCHMARK(evaluations<explainAsa23, spreadOfPatients>)->Name("BM_ExplainTestsAsa23");
BENCHMARK(evaluations<preop::ComputeTestsAsa1, spreadOfAsa1Patients>)->Name("BM_ComputeTestsAsa1");

} // namespace

BENCHMARK_MAIN();
