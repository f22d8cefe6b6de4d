# SPDX-License-Identifier: GPL-3.0-or-later
# Small helpers shared by the CMake files of the tree.

# gm_library(NAME DIR [LIBS ...]): a static library from every .cpp in DIR (not below it).
function(gm_library name dir)
  file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  if(srcs)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# gm_test(NAME DIR [LIBS ...]): one GoogleTest executable from every .cpp in DIR, each test case
# registered with CTest. Tests run in their own folder, each given 600 seconds (GM_TEST_TIMEOUT,
# set before the call, gives a folder's slow tests longer).
function(gm_test name dir)
  if(NOT GM_TEST_TIMEOUT)
    set(GM_TEST_TIMEOUT 600)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
  target_compile_definitions(${name} PRIVATE
    GM_PNGSUITE="${GM_PNGSUITE}"
    GM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    GM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES TIMEOUT ${GM_TEST_TIMEOUT})
endfunction()
