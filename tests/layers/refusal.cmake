# cmake -DPROJECT_ROOT=<source root> -P refusal.cmake
# The include check (cmake/check_includes.cmake) with the project's own table of folders, run on
# the fixture's small folders: it must refuse a wrong-way include and a folder-less one, each by
# file and line, and let every other include pass.
cmake_minimum_required(VERSION 3.25)
include(${PROJECT_ROOT}/cmake/layers.cmake)
set(fixture ${CMAKE_CURRENT_LIST_DIR}/fixture)
set(failures 0)

# check(<folder> <refused|accepted> [expect <text>...] [never <text>...])
function(check folder outcome)
  cmake_parse_arguments(C "" "" "expect;never" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${fixture} -DFOLDER=${folder}
    "-DUSES=${preop_uses_${folder}}" "-DLAYERS=${PREOP_LAYERS}" -P ${PREOP_CHECK_INCLUDES}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  # CMake wraps its messages: one line of text to look in.
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  set(wrong)
  if(outcome STREQUAL "refused" AND result EQUAL 0)
    list(APPEND wrong "the check passed")
  elseif(outcome STREQUAL "accepted" AND NOT result EQUAL 0)
    list(APPEND wrong "the check failed")
  endif()
  foreach(text ${C_expect})
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
      list(APPEND wrong "no \"${text}\"")
    endif()
  endforeach()
  foreach(text ${C_never})
    string(FIND "${output}" "${text}" at)
    if(NOT at EQUAL -1)
      list(APPEND wrong "\"${text}\" refused too")
    endif()
  endforeach()
  if(wrong)
    string(REPLACE ";" "; " wrong "${wrong}")
    message(SEND_ERROR "${folder}/ (expected ${outcome}): ${wrong}\n  output: ${output}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  else()
    message(STATUS "${folder}/: ${outcome} as expected")
  endif()
endfunction()

check(assessment refused
  expect "assessment/wrong_way.h:6: assessment/ must not include wizard/wizard.h"
  never "wrong_way.h:4")
check(ui refused
  expect "ui/bare_name.h:5: #include \"geometry.h\" names no folder"
         "ui/bare_name.h:6: ui/ must not include language/translations.h"
  never "bare_name.h:4" "bare_name.h:7")
check(bmi accepted never "allowed.h")

if(failures)
  message(FATAL_ERROR "${failures} of the include check's cases went wrong")
endif()
