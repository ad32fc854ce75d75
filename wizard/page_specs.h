// The six option-question pages, as data.
#pragma once

#include "option_page.h"

namespace preop {

const OptionPageSpec& leeftijdSpec();
const OptionPageSpec& heelkundeSpec();
const OptionPageSpec& asaSpec();
const OptionPageSpec& obeesSpec();
const OptionPageSpec& anemieSpec();
const OptionPageSpec& anesthesieSpec();

} // namespace preop
