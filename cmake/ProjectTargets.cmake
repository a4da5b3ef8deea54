# Helpers that give every target of the project the same settings.

# Linking with mold where it is installed (scripts/install-deps.sh installs it): the
# hundred-odd test programs each link against the wx, Qt and Boost libraries, which
# the toolchain's own linker does several times slower.
option(STUDYSTATION_MOLD "Link with mold when it is installed" ON)
if(STUDYSTATION_MOLD)
  find_program(STUDYSTATION_MOLD_PROGRAM ld.mold)
  if(STUDYSTATION_MOLD_PROGRAM)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

# Warnings for our own code; outside headers come in as SYSTEM includes.
# In a batched build (CMAKE_UNITY_BUILD) GCC takes every file of a batch for a header
# and would warn of each test class whose fixture sits in the file's anonymous
# namespace; in a file of its own that is no fault.
function(studystation_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Files compiled on their own rather than in their target's batches (CMAKE_UNITY_BUILD):
# those that include Xlib, whose macros (Bool, Status, None, Success) break the Qt and
# wx headers of any file batched after them; and a main in a static library, which
# must stay a member of its own, so that a program with a main of its own takes the
# rest of the library without it.
function(studystation_compile_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# A precompiled header of the wx headers that nearly every GUI unit includes.
# Worth it for targets with several GUI translation units.
function(studystation_wx_pch target)
  target_precompile_headers(${target} PRIVATE
    <wx/wxprec.h> <wx/string.h> <wx/window.h> <wx/event.h> <wx/log.h> <wx/intl.h>
    <vector> <string> <memory> <functional>)
endfunction()

# studystation_add_tests(NAME <binary> [GUI] SOURCES ... LIBS ... [TIMEOUT s])
# One GoogleTest binary with the project's test main, one CTest entry per test
# (studystation_discover_tests).
function(studystation_add_tests)
  cmake_parse_arguments(T "GUI" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  studystation_target(${T_NAME})
  if(T_GUI)
    target_link_libraries(${T_NAME} PRIVATE StudyStationTestMainGui)
    set(gui GUI)
  else()
    target_link_libraries(${T_NAME} PRIVATE StudyStationTestMainConsole)
    set(gui "")
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
  if(STUDYSTATION_TEST_PCH)
    target_precompile_headers(${T_NAME} REUSE_FROM ${STUDYSTATION_TEST_PCH})
  endif()
  studystation_discover_tests(${T_NAME} ${gui} TIMEOUT "${T_TIMEOUT}")
endfunction()

# studystation_discover_tests(<binary> [GUI] [TIMEOUT s] [ENVIRONMENT var=value ...])
# One CTest entry per test of a GoogleTest binary, each in a process of its own, with
# the label "unit", or "gui" for a GUI binary (GUI). A GUI test runs on an X display
# that no other test uses while it runs (tests/support/run-on-own-display.sh): the
# one ctest hands it from the pool of scripts/test.sh (the resource "displays"), or a
# fresh one of its own. TIMEOUT is 120 s unless given; ENVIRONMENT is set for every
# test of the binary, on top of the test main's own settings.
function(studystation_discover_tests target)
  cmake_parse_arguments(T "GUI" "TIMEOUT" "ENVIRONMENT" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if(T_GUI)
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/support/run-on-own-display.sh)
    set(properties LABELS gui RESOURCE_GROUPS displays:1)
  else()
    set(properties LABELS unit)
  endif()
  include(GoogleTest)
  # The tests are listed when the binary is linked, in the parallel build, rather
  # than one binary after another when ctest starts.
  # A fresh build has no record of how long each test took, and ctest then starts the
  # tests in the order they were declared; the suites allowed the longest start first
  # instead, so that none of their slow tests is left to run alone at the end.
  gtest_discover_tests(${target}
    TEST_PREFIX "${target}."
    TEST_LIST ${target}_TESTS
    DISCOVERY_MODE POST_BUILD
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties} TIMEOUT ${T_TIMEOUT} COST ${T_TIMEOUT})
  # The discovery passes each property a single value, so a list of variables would be
  # cut to its first: they are set on the listed tests by a file ctest reads after
  # the listing.
  if(T_ENVIRONMENT)
    set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
    file(WRITE ${environment_file}
      "if(DEFINED ${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT [==[${T_ENVIRONMENT}]==])\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
  endif()
endfunction()

# A shared library or plug-in that every symbol it uses must reach through the
# libraries it links: nothing may be left for the program loading it to define.
# Clang links its sanitizer runtime into programs only (its shared form costs the
# suite a fifth more processor time), so a sanitized library leaves the runtime's
# entry points open; there the check runs after the link instead
# (cmake/check-nothing-undefined.sh) and lets only those through.
function(studystation_nothing_undefined target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (STUDYSTATION_SANITIZE OR STUDYSTATION_FUZZ))
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/check-nothing-undefined.sh $<TARGET_FILE:${target}>
      VERBATIM)
  else()
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# A library that needs no GUI links wx_base, never wx_all, and says so here: its
# own code is compiled without the GUI part of wx (a GUI header does not compile)
# and, when it is shared, linked with nothing left undefined (a GUI call does not
# link).
function(studystation_gui_free target)
  target_compile_definitions(${target} PRIVATE wxUSE_GUI=0)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    studystation_nothing_undefined(${target})
  endif()
endfunction()

# The sources of the targets, as absolute paths, in `out`.
function(studystation_sources_of out)
  set(known "")
  foreach(target IN LISTS ARGN)
    get_target_property(listed ${target} SOURCES)
    if(NOT listed)
      continue()
    endif()
    get_target_property(where ${target} SOURCE_DIR)
    foreach(source IN LISTS listed)
      if(NOT source MATCHES "^\\$<")
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${where})
        list(APPEND known ${path})
      endif()
    endforeach()
  endforeach()
  set(${out} ${known} PARENT_SCOPE)
endfunction()

# Fails the configuration for the first of `files` that is not in `known`.
function(studystation_expect_listed files known where)
  foreach(file IN LISTS files)
    if(NOT file IN_LIST known)
      file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${file})
      message(FATAL_ERROR "${shown} is in no source list of ${where}: list it, or remove the file")
    endif()
  endforeach()
endfunction()

# Every .cpp file in `folder` (relative to the calling CMakeLists.txt; its subfolders
# are not looked at) must be a source of one of the targets named after it: a file
# added to the folder but not to a list would otherwise be left out without a word.
function(studystation_sources_complete folder)
  studystation_sources_of(known ${ARGN})
  get_filename_component(where ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB present CONFIGURE_DEPENDS ${where}/*.cpp)
  studystation_expect_listed("${present}" "${known}" "${ARGN}")
endfunction()

# Every .cpp file under each named folder (from the source root, subfolders
# included) must be a source of some target of the build: for the folders whose
# build files do not check their own (suites, plug-ins, tools). Called once every
# folder is added.
function(studystation_sources_complete_tree)
  set(known "")
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    studystation_sources_of(sources ${targets})
    list(APPEND known ${sources})
  endwhile()
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE present CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    studystation_expect_listed("${present}" "${known}" "any target")
  endforeach()
endfunction()
