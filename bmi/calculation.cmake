# The BMI calculation and what it stands on, the locale number reading and the exact decimal
# type: Qt Core only, one library for the calculator window, the tests and the fuzzer. The fuzzer
# is a project of its own (tests/bmi/fuzz) that includes this file to build the same library
# with its own compiler and sanitizers.
set(preop_calculation_root ${CMAKE_CURRENT_LIST_DIR}/..)
add_library(calculation STATIC
  ${preop_calculation_root}/bmi/bmi_calculation.h
  ${preop_calculation_root}/bmi/bmi_calculation.cpp
  ${preop_calculation_root}/platform/decimal.h
  ${preop_calculation_root}/platform/decimal.cpp
  ${preop_calculation_root}/platform/number_reading.h
  ${preop_calculation_root}/platform/number_reading.cpp)
target_include_directories(calculation PUBLIC
  ${preop_calculation_root}/bmi ${preop_calculation_root}/platform)
target_link_libraries(calculation PUBLIC Qt6::Core)
