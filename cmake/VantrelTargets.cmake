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

# The precompiled headers: one for the domain targets (QtCore and QtSql) and one for the
# widget targets, each compiled once and reused by every target of its kind. A target that
# reuses one must compile with the same options as its maker (warnings, definitions, -fPIC),
# or GCC quietly ignores the header and parses it again in every source.
function(vantrel_precompiled_header name header)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  add_library(${name} STATIC "${PROJECT_SOURCE_DIR}/platform/pch/pch.cpp")
  vantrel_common_settings(${name})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  target_precompile_headers(${name} PRIVATE "${header}")
  set_target_properties(${name} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
endfunction()

# vantrel_domain_library(<name> SOURCES ... [DEPENDS ...])
function(vantrel_domain_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  vantrel_common_settings(${name})
  target_include_directories(${name} BEFORE PRIVATE "${VANTREL_GUARD_DIR}")
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql ${ARG_DEPENDS})
  target_precompile_headers(${name} REUSE_FROM vantrel_pch_domain)
  set_property(GLOBAL APPEND PROPERTY VANTREL_DOMAIN_TARGETS ${name})
endfunction()

# vantrel_settings_as_values(<domain target>)
# The target takes the company's settings as values (core/session/settings.h) from the
# forms that call it: core/session/session.h refuses to compile in its sources.
function(vantrel_settings_as_values name)
  get_property(domain GLOBAL PROPERTY VANTREL_DOMAIN_TARGETS)
  if(NOT name IN_LIST domain)
    message(FATAL_ERROR "${name} is no domain library: only domain code is kept from the session.")
  endif()
  target_compile_definitions(${name} PRIVATE VANTREL_SETTINGS_AS_VALUES)
endfunction()

# vantrel_forms_library(<name> SOURCES ... [DEPENDS ...])
function(vantrel_forms_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  vantrel_common_settings(${name})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql Qt6::Gui Qt6::Widgets ${ARG_DEPENDS})
  target_precompile_headers(${name} REUSE_FROM vantrel_pch_forms)
endfunction()

# vantrel_test(<name> SOURCES ... [DEPENDS ...] [GUI [WINDOW_CLICKS]] [SHARDS <n>])
# One GoogleTest program per subsystem and kind (headless, or forms). GUI tests get a
# QApplication on the offscreen platform; the others a QCoreApplication. With WINDOW_CLICKS,
# QTest's mouse clicks reach the window first as real clicks do (needed where focus rules are
# tested). CTest runs a program as <n> shards (GoogleTest's own sharding: every test runs in
# exactly one of them), so that a large program still spreads over the cores. GoogleTest deals
# the cases out in turn and each database case runs on SQLite and then on PostgreSQL, so an
# even count would put every PostgreSQL case in the same shards: the count is odd. Each run
# writes its XML result where scripts/test counts the cases per database engine.
function(vantrel_test name)
  cmake_parse_arguments(ARG "GUI;WINDOW_CLICKS" "SHARDS" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  vantrel_common_settings(${name})
  if(CMAKE_UNITY_BUILD)
    # A fixture in an anonymous namespace is the base of its tests' classes; in a unity batch
    # its source is an included file, which GCC would flag as a header's fault.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  if(ARG_WINDOW_CLICKS)
    # Test clicks travel through the window as real ones do, so that what happens before
    # a control sees the press (the focus moving to it) happens in tests too.
    target_compile_definitions(${name} PRIVATE QTEST_QPA_MOUSE_HANDLING)
  endif()
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE vantrel_test_support_gui ${ARG_DEPENDS})
    target_precompile_headers(${name} REUSE_FROM vantrel_pch_forms)
  else()
    target_link_libraries(${name} PRIVATE vantrel_test_support ${ARG_DEPENDS})
    target_precompile_headers(${name} REUSE_FROM vantrel_pch_domain)
  endif()
  set(environment "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;TZ=Asia/Kathmandu;VANTREL_PROGRAM_DIR=${CMAKE_BINARY_DIR}/bin")
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS_EQUAL 1)
    add_test(NAME ${name}
             COMMAND ${name} --gtest_output=xml:${CMAKE_BINARY_DIR}/test-results/${name}.xml)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600 LABELS ${name})
    return()
  endif()
  math(EXPR odd "${ARG_SHARDS} % 2")
  if(NOT odd)
    message(FATAL_ERROR "${name}: SHARDS ${ARG_SHARDS} deals every PostgreSQL case into the same shards; give an odd count")
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}/${shard}
             COMMAND ${name} --gtest_output=xml:${CMAKE_BINARY_DIR}/test-results/${name}-${shard}.xml)
    set_tests_properties(${name}/${shard} PROPERTIES
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}"
      TIMEOUT 600 LABELS ${name})
  endforeach()
endfunction()
