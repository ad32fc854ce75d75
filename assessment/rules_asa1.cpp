// Required tests for ASA 1 patients.
#include "required_tests.h"
#include "rules.h"

namespace preop {

std::string ComputeTestsAsa1(const AssessmentAnswers& answers)
{
    const auto leeftijd = answers.FrmLeeftijd.leeftijd;
    const auto heelkunde = answers.FrmHeelkunde.heelkunde;

    std::string onderzoeken;

    // Age: the two age lines exclude each other.
    if (leeftijd == 3)
        AppendLine(onderzoeken, kLineEkg);
    else if (leeftijd == 4 || leeftijd == 5)
        AppendLine(onderzoeken, kLineNierfunctieKEkg);

    if (answers.FrmObees.obees == 1)
        AppendLine(onderzoeken, kLineGlycemie);

    // Blood count once, whether for anemia, for major surgery or for both.
    if (answers.FrmAnemie.anemie == 1 || heelkunde == 4)
        AppendLine(onderzoeken, kLineCofo);

    if (heelkunde == 5)
        AppendLine(onderzoeken, kLineUrinesediment);

    AppendFallbackIfEmpty(onderzoeken);
    return onderzoeken;
}

} // namespace preop
