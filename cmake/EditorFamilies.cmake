# The editor families under GuiViewClasses/, lowest first: a family links only
# families before it (docs/architecture.md names who may open whom). The product's
# build (GuiViewClasses/) and the tests' build (tests/GuiViewClasses/) both walk this
# one list.
set(STUDYSTATION_EDITOR_FAMILIES
  DialogClasses
  RulesCriteriaActions
  Parameters
  GroupDialogs
  ResponseDialogs
  TagSetDialogs
  TrialVariables
  EventDialogs
  ExperimentInfo
  BlockTrialDialogs
  BlockTrialEditors
  StimlistEditorPanels
  StimListDialogs
  CloudPanel
)

# Adds the subfolder of every family of the calling folder, in the list's order. A
# subfolder with a build file that is not on the list fails the configuration instead
# of being left out without a word.
function(studystation_add_editor_families)
  file(GLOB present LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(file IN LISTS present)
    get_filename_component(dir ${file} DIRECTORY)
    get_filename_component(family ${dir} NAME)
    if(NOT family IN_LIST STUDYSTATION_EDITOR_FAMILIES)
      file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${dir})
      message(FATAL_ERROR "${shown} has a build file but is no editor family: add it to "
                          "STUDYSTATION_EDITOR_FAMILIES (cmake/EditorFamilies.cmake), or remove it")
    endif()
  endforeach()
  foreach(family IN LISTS STUDYSTATION_EDITOR_FAMILIES)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${family}/CMakeLists.txt)
      add_subdirectory(${family})
    endif()
  endforeach()
endfunction()

# An editor family's static library: its sources (every .cpp file of the calling
# folder must be a source of it, or of the libraries of FOLDER_SHARED_WITH that the
# folder built before it; a library that shares its folder with a later one says
# SHARES_FOLDER and leaves the check to that one), and its links as
# target_link_libraries takes them (PUBLIC ... PRIVATE ...). Its users include its
# headers as <Family/Header.h>; EXPORT_FOLDER lets them name its headers bare. PCH
# gives it the precompiled wx header.
function(studystation_editor_library name)
  cmake_parse_arguments(LIB "PCH;EXPORT_FOLDER;SHARES_FOLDER" "" "SOURCES;LINKS;FOLDER_SHARED_WITH" ${ARGN})
  add_library(${name} STATIC ${LIB_SOURCES})
  studystation_target(${name})
  if(LIB_PCH)
    studystation_wx_pch(${name})
  endif()
  if(NOT LIB_SHARES_FOLDER)
    studystation_sources_complete(. ${name} ${LIB_FOLDER_SHARED_WITH})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/GuiViewClasses)
  if(LIB_EXPORT_FOLDER)
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  target_link_libraries(${name} ${LIB_LINKS})
endfunction()
