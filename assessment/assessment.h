// Everything a caller of the assessment core needs: the answer record, its reset, the
// required-test lines, and the two rule sets with their explanations and the choice between
// them by ASA class, and the answers shown back.
#pragma once

#include "assessment/answer_basis.h"
#include "assessment/answers.h"
#include "assessment/entered_answers.h"
#include "assessment/required_tests.h"
#include "assessment/rules.h"
