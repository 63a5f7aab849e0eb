# Builds the probe TARGET, which must fail on the guard: its error carries EXPECT (by
# default the widget guard's).
if(NOT DEFINED EXPECT)
  set(EXPECT "Domain code links QtCore and QtSql only")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "The probe ${TARGET}, which breaks a domain rule, built without error.")
endif()
string(FIND "${output}" "${EXPECT}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "The probe failed, but not on the guard:\n${output}")
endif()
