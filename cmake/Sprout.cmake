# Shared build helpers.
include(GoogleTest)

# Adds every sub-folder of the current folder that has a CMakeLists.txt, in name order.
function(sprout_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A platform component library: registered so that engine, ui and the platform tests link it.
# Pass MODEL for a headless (QtCore/QtGui) library, WIDGET for a QtWidgets one.
function(sprout_register_platform target kind)
  if(kind STREQUAL "MODEL")
    set_property(GLOBAL APPEND PROPERTY SPROUT_PLATFORM_MODELS ${target})
  else()
    set_property(GLOBAL APPEND PROPERTY SPROUT_PLATFORM_WIDGETS ${target})
  endif()
endfunction()

# One GoogleTest executable from every .cpp below a tests/ folder, with the shared test main.
function(sprout_test_executable name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE sprout_test_main ${ARG_LIBS} GTest::gtest GTest::gmock Qt6::Test)
  target_compile_definitions(${name} PRIVATE
    SPROUT_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    SPROUT_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# A static library from the given sources, or an interface library while a folder has none yet.
# Sets SPROUT_LIB_SCOPE (PUBLIC or INTERFACE) in the caller for its target_* calls.
function(sprout_library name)
  set(real_sources ${ARGN})
  list(FILTER real_sources INCLUDE REGEX "\\.(cpp|qrc|ui)$")
  if(real_sources)
    add_library(${name} STATIC ${ARGN})
    set(SPROUT_LIB_SCOPE PUBLIC PARENT_SCOPE)
  else()
    add_library(${name} INTERFACE)
    set(SPROUT_LIB_SCOPE INTERFACE PARENT_SCOPE)
  endif()
endfunction()
