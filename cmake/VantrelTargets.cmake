# Target helpers. Every subsystem is split in two libraries:
#   vantrel_domain_library  rules, queries, posting: QtCore and QtSql only
#   vantrel_forms_library   the widgets that drive the domain
# A domain target cannot reach widget or GUI headers: the guard folder is searched
# before Qt's own headers and turns any QtWidgets/QtGui include into a compile error.

set(VANTREL_GUARD_DIR "${CMAKE_CURRENT_LIST_DIR}/guard")

set(VANTREL_WARNINGS -Wall -Wextra -Wshadow -Woverloaded-virtual -Wnon-virtual-dtor)
set(VANTREL_QT_DEFINES QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER QT_NO_FOREACH
                       QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING)

function(vantrel_common_settings target)
  target_compile_options(${target} PRIVATE ${VANTREL_WARNINGS})
  if(VANTREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE ${VANTREL_QT_DEFINES})
endfunction()

# vantrel_domain_library(<name> SOURCES ... [DEPENDS ...])
function(vantrel_domain_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  vantrel_common_settings(${name})
  target_include_directories(${name} BEFORE PRIVATE "${VANTREL_GUARD_DIR}")
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql ${ARG_DEPENDS})
  target_precompile_headers(${name} PRIVATE "${PROJECT_SOURCE_DIR}/platform/pch/domain_pch.h")
  set_property(GLOBAL APPEND PROPERTY VANTREL_DOMAIN_TARGETS ${name})
endfunction()

# vantrel_forms_library(<name> SOURCES ... [DEPENDS ...])
function(vantrel_forms_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  vantrel_common_settings(${name})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql Qt6::Gui Qt6::Widgets ${ARG_DEPENDS})
  target_precompile_headers(${name} PRIVATE "${PROJECT_SOURCE_DIR}/platform/pch/forms_pch.h")
endfunction()

# vantrel_test(<name> SOURCES ... [DEPENDS ...] [GUI [WINDOW_CLICKS]])
# One GoogleTest program, run by CTest as one test. GUI tests get a QApplication on the
# offscreen platform; the others a QCoreApplication. With WINDOW_CLICKS, QTest's mouse
# clicks reach the window first as real clicks do (needed where focus rules are tested). Each program writes its XML result
# where scripts/test counts the cases per database engine.
function(vantrel_test name)
  cmake_parse_arguments(ARG "GUI;WINDOW_CLICKS" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  vantrel_common_settings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  if(ARG_WINDOW_CLICKS)
    # Test clicks travel through the window as real ones do, so that what happens before
    # a control sees the press (the focus moving to it) happens in tests too.
    target_compile_definitions(${name} PRIVATE QTEST_QPA_MOUSE_HANDLING)
  endif()
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE vantrel_test_support_gui ${ARG_DEPENDS})
  else()
    target_link_libraries(${name} PRIVATE vantrel_test_support ${ARG_DEPENDS})
  endif()
  if(ARG_GUI)
    target_precompile_headers(${name} PRIVATE "${PROJECT_SOURCE_DIR}/platform/pch/forms_pch.h")
  else()
    target_precompile_headers(${name} PRIVATE "${PROJECT_SOURCE_DIR}/platform/pch/domain_pch.h")
  endif()
  add_test(NAME ${name}
           COMMAND ${name} --gtest_output=xml:${CMAKE_BINARY_DIR}/test-results/${name}.xml)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;TZ=Asia/Kathmandu;VANTREL_PROGRAM_DIR=${CMAKE_BINARY_DIR}/bin"
    TIMEOUT 600)
endfunction()
