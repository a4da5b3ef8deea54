# The experiment's options honoured by runs of the run tool, read back from the
# data file and from the X server. Each test starts the tool for one run after another:
# under a minute under the sanitizers alone, nearly two beside the rest of the suite on a
# busy machine, so the suite's time-out leaves room for that.
studystation_add_tests(NAME VTExperimentOptionsRunTests GUI TIMEOUT 300
  SOURCES ExperimentOptionsRunTest.cpp
  LIBS StudyStationXPixelProbe VTRuntime VTCore X11 Xtst)
target_compile_definitions(VTExperimentOptionsRunTests PRIVATE VT_RUN_TOOL_PATH="$<TARGET_FILE:study-station-run>")
add_dependencies(VTExperimentOptionsRunTests study-station-run)
