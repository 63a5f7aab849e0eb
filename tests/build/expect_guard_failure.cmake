execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "A domain target including a widget header built without error.")
endif()
string(FIND "${output}" "Domain code links QtCore and QtSql only" found)
if(found EQUAL -1)
  message(FATAL_ERROR "The probe failed, but not on the guard:\n${output}")
endif()
