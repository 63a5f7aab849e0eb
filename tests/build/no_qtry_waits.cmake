# Fails when a test source under SOURCE_DIR uses one of Qt's QTRY_ macros: when their wait runs
# out they report to QtTest's logger, which a GoogleTest program has not got, and the case
# passes. The tests wait through test::waitFor and test::waitForValue (tests/support/guiwait.h).
file(GLOB_RECURSE sources "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" uses REGEX "QTRY_")
  if(uses)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    list(APPEND found "${name}")
  endif()
endforeach()
if(found)
  list(JOIN found ", " files)
  message(FATAL_ERROR "Qt's QTRY_ waits pass a GoogleTest case whose wait ran out; wait with test::waitFor in: ${files}")
endif()
