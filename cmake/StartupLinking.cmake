# Linker settings that shorten the program's start-up: fewer libraries to load and
# less symbol look-up before main. Each is a switch so its gain can be measured
# with bench_shell (bench/shell); the defaults are those that paid.
option(STUDYSTATION_LINK_O1 "Link with -O1 (optimised hash tables in the project's libraries)" OFF)
option(STUDYSTATION_LINK_AS_NEEDED "Record only the libraries a binary really uses (--as-needed)" OFF)
option(STUDYSTATION_LINK_BSYMBOLIC "Bind calls within a project library to itself (-Bsymbolic-functions)" OFF)
option(STUDYSTATION_LINK_NOW "Resolve every symbol at load time (-z now) instead of on first call" OFF)

set(STUDYSTATION_STARTUP_LINK_FLAGS "")
if(STUDYSTATION_LINK_O1)
  string(APPEND STUDYSTATION_STARTUP_LINK_FLAGS " -Wl,-O1")
endif()
if(STUDYSTATION_LINK_AS_NEEDED)
  string(APPEND STUDYSTATION_STARTUP_LINK_FLAGS " -Wl,--as-needed")
endif()
if(STUDYSTATION_LINK_NOW)
  string(APPEND STUDYSTATION_STARTUP_LINK_FLAGS " -Wl,-z,now")
endif()
string(APPEND CMAKE_EXE_LINKER_FLAGS "${STUDYSTATION_STARTUP_LINK_FLAGS}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS "${STUDYSTATION_STARTUP_LINK_FLAGS}")
string(APPEND CMAKE_MODULE_LINKER_FLAGS "${STUDYSTATION_STARTUP_LINK_FLAGS}")
if(STUDYSTATION_LINK_BSYMBOLIC)
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-Bsymbolic-functions")
endif()
