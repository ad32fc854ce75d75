// The line break of every text the program puts together (the result, the prompts, the
// reference cells, the print text): the core's CR LF, one constant for both sides.
#pragma once

#include "assessment/required_tests.h"

#include <QLatin1String>

namespace preop {

inline constexpr QLatin1String kCrLf{kLineBreak.data(), qsizetype(kLineBreak.size())};

} // namespace preop
