# The layers are libraries, and a library may only link layers at or below
# its own:  platform (1) <- schema (2) <- compare core (3) <- forms (4).
# Only the forms layer may link Qt Widgets; the lower layers may use Qt Core.
#
#   skemvar_library(NAME LAYER platform|schema|core|forms
#                   SOURCES ... [DEPENDS ...] [QT ...] [LIBS ...])
# DEPENDS names other skemvar libraries; QT names Qt6 components; LIBS are
# system libraries.

set(SKEMVAR_LAYER_platform 1)
set(SKEMVAR_LAYER_schema 2)
set(SKEMVAR_LAYER_core 3)
set(SKEMVAR_LAYER_forms 4)

function(skemvar_library name)
  cmake_parse_arguments(L "" "LAYER" "SOURCES;DEPENDS;QT;LIBS" ${ARGN})
  if(NOT DEFINED SKEMVAR_LAYER_${L_LAYER})
    message(FATAL_ERROR "${name}: unknown layer '${L_LAYER}'")
  endif()
  set(level ${SKEMVAR_LAYER_${L_LAYER}})
  foreach(dep IN LISTS L_DEPENDS)
    get_property(dep_level GLOBAL PROPERTY SKEMVAR_LEVEL_${dep})
    if(NOT dep_level)
      message(FATAL_ERROR "${name}: '${dep}' is not a skemvar library (or is declared later)")
    endif()
    if(dep_level GREATER level)
      message(FATAL_ERROR "${name} (${L_LAYER}) may not link ${dep}: it is a higher layer")
    endif()
  endforeach()
  set(qt_targets)
  foreach(c IN LISTS L_QT)
    if(c STREQUAL "Widgets" AND NOT L_LAYER STREQUAL "forms")
      message(FATAL_ERROR "${name} (${L_LAYER}) may not link Qt Widgets")
    endif()
    list(APPEND qt_targets Qt6::${c})
  endforeach()
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPENDS} ${qt_targets} ${L_LIBS})
  set_property(GLOBAL PROPERTY SKEMVAR_LEVEL_${name} ${level})
  if(L_LAYER STREQUAL "forms")
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
endfunction()

# Tests: one GoogleTest executable per folder, registered with CTest.
function(skemvar_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    SKEMVAR_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SKEMVAR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Qt widget tests: one QtTest executable per test class.
function(skemvar_qtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test Qt6::Widgets)
  target_compile_definitions(${name} PRIVATE
    SKEMVAR_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SKEMVAR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
