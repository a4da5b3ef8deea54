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

# The order of a program's libraries is the order in which the dynamic loader looks
# for every symbol that a library takes from another, about a hundred thousand at
# start-up, most of them defined in wx's base and core libraries, the C++ and C
# runtimes and GTK. Named first, these are found after a few libraries instead of
# after the thirty the program and its plug-ins add before them: measured with
# callgrind, loading the program's libraries took 18 % fewer instructions, and the
# plug-ins' loading gains alike. Only the order changes: the project's libraries
# define none of these libraries' symbols, so every look-up finds what it found before.
option(STUDYSTATION_LINK_LOOKUP_ORDER "Name the most looked-up libraries first in the program's link" ON)
set(STUDYSTATION_LOOKUP_FIRST_LIBRARIES
    libwx_baseu-3.2.so.0 libwx_gtk3u_core-3.2.so.0 libstdc++.so.6 libc.so.6 libm.so.6 libgcc_s.so.1
    libglib-2.0.so.0 libgobject-2.0.so.0 libgio-2.0.so.0 libgtk-3.so.0 libgdk-3.so.0 libpango-1.0.so.0
    libcairo.so.2 libgdk_pixbuf-2.0.so.0 libX11.so.6)

function(studystation_lookup_order target)
  if(NOT STUDYSTATION_LINK_LOOKUP_ORDER)
    return()
  endif()
  set(first "")
  foreach(soname IN LISTS STUDYSTATION_LOOKUP_FIRST_LIBRARIES)
    string(MAKE_C_IDENTIFIER "STUDYSTATION_LIB_${soname}" variable)
    find_library(${variable} NAMES ${soname})
    # A library missing here only loses its place at the front.
    if(${variable})
      list(APPEND first "-l:${soname}")
    endif()
  endforeach()
  if(first)
    target_link_options(${target} BEFORE PRIVATE "LINKER:--push-state,--no-as-needed" ${first} "LINKER:--pop-state")
  endif()
endfunction()
