// Everything a caller of the assessment core needs: the answer record, its reset, the
// required-test lines, and the two rule sets with their explanations and the choice between
// them by ASA class, and the answers shown back.
#pragma once

#include "answer_basis.h"
#include "answers.h"
#include "entered_answers.h"
#include "required_tests.h"
#include "rules.h"
