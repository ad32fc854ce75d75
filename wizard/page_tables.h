// The six option-question pages, as data.
#pragma once

#include "wizard/option_page.h"

namespace preop {

const OptionPageTable& leeftijdTable();
const OptionPageTable& heelkundeTable();
const OptionPageTable& asaTable();
const OptionPageTable& obeesTable();
const OptionPageTable& anemieTable();
const OptionPageTable& anesthesieTable();

} // namespace preop
