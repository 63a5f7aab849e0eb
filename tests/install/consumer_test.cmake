# Installs the build tree into WORK/prefix, builds the consumer against that copy alone and
# runs it. Any step that fails fails the test.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what} failed (${code}):\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

run("install" "${CMAKE_COMMAND}" --install "${VANTREL_BUILD}" --prefix "${prefix}")

# What another project needs, and the program with its network module and its shipped file.
foreach(file
    include/pressel/button/testbutton.h
    include/pressel/button/pressel_export.h
    lib/cmake/pressel/presselConfig.cmake
    lib/cmake/pressel/presselConfigVersion.cmake
    lib/cmake/pressel/presselTargets.cmake
    lib/vantrel/vantrel
    lib/vantrel/libvantrel-net.so
    lib/vantrel/ZENKSYSTEMINFO.db
    bin/vantrel)
  if(NOT EXISTS "${prefix}/${file}")
    # GNUInstallDirs may name lib64 or a multiarch folder for libraries.
    string(REPLACE "lib/" "" rest "${file}")
    file(GLOB found "${prefix}/lib*/${rest}" "${prefix}/lib/*/${rest}")
    if(NOT found)
      message(FATAL_ERROR "not installed: ${file}")
    endif()
  endif()
endforeach()

run("configure the consumer" "${CMAKE_COMMAND}" -S "${CONSUMER_SOURCE}" -B "${WORK}/build" -G "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_PREFIX_PATH=${prefix}" -DCMAKE_BUILD_TYPE=Release)
run("build the consumer" "${CMAKE_COMMAND}" --build "${WORK}/build")
run("run the consumer" "${WORK}/build/pressel_consumer")
if(NOT output MATCHES "pressel 1\\.[0-9]+\\.[0-9]+ from .*prefix")
  message(FATAL_ERROR "the consumer did not load the installed library:\n${output}")
endif()
message(STATUS "${output}")
