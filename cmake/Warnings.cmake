# exam_target_defaults(target): C++20, the project's warning set and the src/ include root.
function(exam_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  # Each function in a section of its own, so that the app's link can leave out what it never
  # calls (src/app/CMakeLists.txt).
  if(NOT EXAM_WEB)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wimplicit-fallthrough)
  if(EXAM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # g++ 12 at -O3 reports impossible overlaps inside std::string concatenation (GCC bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# exam_library(name SOURCES... [DEPS ...]): one static library per subsystem folder.
function(exam_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  exam_target_defaults(${name})
  target_include_directories(${name} PUBLIC ${EXAM_SOURCE_ROOT}/src)
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# exam_test(name SOURCES... [DEPS ...]): one GoogleTest executable, registered with CTest.
function(exam_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  exam_target_defaults(${name})
  target_include_directories(${name} PRIVATE ${EXAM_SOURCE_ROOT}/src ${EXAM_SOURCE_ROOT}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE EXAM_CONTENT_DIR="${EXAM_CONTENT_DIR}"
                                             EXAM_TEST_DATA_DIR="${EXAM_SOURCE_ROOT}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
