# The product's folders, one library target each, and which other folders the code of each may
# include from: dependencies point one way, from the program's windows down to the assessment
# core, and a header is always included with its folder ("assessment/rules.h"), the project root
# being the only include path. Building a folder's target first checks its includes against this
# table (check_includes.cmake): a wrong-way include fails the build, named by file and line.
set(PREOP_LAYERS assessment calculation platform language record ui resources bmi reference
  explanation sheet wizard app)
set(preop_uses_assessment)
set(preop_uses_calculation)
set(preop_uses_platform)
set(preop_uses_language assessment)
set(preop_uses_record assessment language)
set(preop_uses_ui assessment platform)
set(preop_uses_resources)
set(preop_uses_bmi calculation ui)
set(preop_uses_reference ui)
set(preop_uses_explanation assessment language platform ui)
set(preop_uses_sheet assessment language platform record ui)
set(preop_uses_wizard assessment bmi explanation language platform record reference resources sheet
  ui)
set(preop_uses_app language platform resources ui wizard)

set(PREOP_CHECK_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake)

# Links each folder's library to the folders it uses, as the table above says (a folder's own
# CMakeLists.txt names only Qt and the system's libraries), and makes every target built from a
# product folder wait for the check of that folder's includes.
function(preop_check_layers)
  # The stamps' folder: Ninja makes an output's folder itself, Make does not.
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/include_rules)
  foreach(folder ${PREOP_LAYERS})
    file(GLOB sources CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    set(stamp ${PROJECT_BINARY_DIR}/include_rules/${folder}.checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DFOLDER=${folder}
        "-DUSES=${preop_uses_${folder}}" "-DLAYERS=${PREOP_LAYERS}" -P ${PREOP_CHECK_INCLUDES}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${sources} ${PREOP_CHECK_INCLUDES} ${PROJECT_SOURCE_DIR}/cmake/layers.cmake
      COMMENT "Checking the includes of ${folder}/"
      VERBATIM)
    add_custom_target(${folder}_includes DEPENDS ${stamp})
    if(preop_uses_${folder})
      target_link_libraries(${folder} PUBLIC ${preop_uses_${folder}})
    endif()
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      add_dependencies(${target} ${folder}_includes)
    endforeach()
  endforeach()
endfunction()
