# The ordinary build's binaries carry Debian's hardening, as dpkg-buildflags gives it (fortified
# functions, stack protector, format checks, read-only relocations bound at start), and nothing of
# the machine that built them: the source folder is written as "." in debug information and
# macros, so that two builds of one commit in two folders give the same bytes. The sanitizer
# build keeps its own flags.
if(PREOP_SANITIZE)
  return()
endif()
find_program(PREOP_DPKG_BUILDFLAGS dpkg-buildflags)
if(PREOP_DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${PREOP_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # Optimisation and debug information come from the build type; the path map from below.
    list(FILTER flags EXCLUDE REGEX "^(-g|-O[0-9s]?|-ffile-prefix-map=.*)$")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
else()
  message(WARNING "dpkg-buildflags not found: the binaries are built without Debian's hardening")
endif()
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" binary_dir_inside)
if(NOT binary_dir_inside)
  add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()
