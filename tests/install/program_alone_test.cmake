# Installs the program's component alone into WORK/prefix and starts the program from there,
# as a machine that has nothing else of ours does: every library its programs load must be
# found, and a first start must get as far as making the system database in a data folder
# of its own. The program is then ended; any step that fails fails the test.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
set(home "${WORK}/home")
file(MAKE_DIRECTORY "${home}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${VANTREL_BUILD}" --component program --prefix "${prefix}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "installing the program's component failed (${code}):\n${out}\n${err}")
endif()
if(EXISTS "${prefix}/include")
  message(FATAL_ERROR "the program's component installed the library's headers")
endif()

# The dynamic loader names every library it cannot find, for each program of the component.
file(GLOB_RECURSE programs "${prefix}/lib*/vantrel/vantrel" "${prefix}/lib*/vantrel/vantrel-update")
list(LENGTH programs found)
if(NOT found EQUAL 2)
  message(FATAL_ERROR "the program's component did not install both programs: ${programs}")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LD_TRACE_LOADED_OBJECTS=1 "${program}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR out MATCHES "not found")
    message(FATAL_ERROR "${program} cannot be loaded from the installation (${code}):\n${out}\n${err}")
  endif()
endforeach()

# Started by its link in bin/, the program makes its data folder's files and waits at the
# log-in; the shell ends it once the system database is there, or fails when it is not
# within a generous bound or the program ended first.
execute_process(
  COMMAND bash -c [[
    "$1" >"$2/program.log" 2>&1 &
    pid=$!
    for _ in $(seq 1 1200); do
      if [ -f "$2/ZENK.db" ]; then kill "$pid"; wait "$pid" 2>/dev/null; exit 0; fi
      kill -0 "$pid" 2>/dev/null || { wait "$pid"; echo "the program ended with $? before it made the system database"; cat "$2/program.log"; exit 1; }
      sleep 0.25
    done
    kill "$pid"; wait "$pid" 2>/dev/null
    echo "no system database within 300 s"; cat "$2/program.log"; exit 1
  ]] start "${prefix}/bin/vantrel" "${home}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed program did not start:\n${out}\n${err}")
endif()
