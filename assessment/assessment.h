// Everything a caller of the assessment core needs: the answer record, its reset, the
// required-test lines and the two rule sets.
#pragma once

#include "answers.h"
#include "required_tests.h"
#include "rules.h"
