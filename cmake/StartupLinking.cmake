# Linker settings that might shorten the program's start-up: fewer libraries to load
# and less symbol look-up before main. Each is a switch so its gain can be measured
# with bench_shell (bench/shell) and `LD_DEBUG=statistics` (relocations and cycles
# in the dynamic loader); the defaults are those that paid. Measured together
# (-O1, --as-needed, -Bsymbolic-functions): the same 133 libraries loaded (every
# recorded one is used), 4 % fewer symbol relocations (49809 against 52071), and
# loader time and start-up by phase within the noise of a loaded machine; so all
# stay off. Most of the look-up is in the outside libraries (wx core alone has
# 55k symbol relocations against the project's 20k); what paid was loading fewer
# of them: GStreamer and the network stack now open when first needed.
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
