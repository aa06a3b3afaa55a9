# Helpers that give every module the same shape:
#   <module>/*.cpp           -> one library target
#   <module>/tests/*.cpp     -> one GoogleTest program, each test suite one CTest test whose
#                               cases run each in a process and sandbox of their own

# The headers that nearly every file parses, precompiled once per target (ZB_PCH): the standard
# library, Qt's strings and objects, platform's Windows-API emulation, GoogleTest for tests.
set(ZB_PCH_STD <algorithm> <atomic> <chrono> <cstdint> <cstring> <deque> <functional> <map> <memory>
  <mutex> <string> <thread> <vector>)
set(ZB_PCH_PLATFORM <QObject> <QString> <QStringList> "\"CAtlString.h\"" "\"WinDefs.h\""
  "\"WinGeometry.h\"" "\"WinTime.h\"")
set(ZB_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)

# zb_precompile(<target> <headers...>): precompiles the headers for a target of four objects or
# more (fewer do not pay back the header's own compile). Generated sources of a line or two go
# without.
function(zb_precompile target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(NOT ZB_PCH OR count LESS 4)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${ARGN})
  if(CMAKE_CXX_COMPILER_ID MATCHES Clang)
    # Without the header's time in it, ccache can serve the precompiled header and its users.
    target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()

# zb_test_code(<target> [KEEP_UBSAN]): code of the tests themselves, compiled without
# UndefinedBehaviorSanitizer, which costs a quarter of their compile time; it stays on
# the product code they run and on the tests of ZB_UBSAN_TESTS (KEEP_UBSAN): platform's
# instantiate its header templates, and messaging's allocation watch (SdkRobustness) throws from a
# replaced operator new, which ends in std::terminate without it. AddressSanitizer stays everywhere.
set(ZB_UBSAN_TESTS platform messaging)
function(zb_test_code target)
  cmake_parse_arguments(ARG "KEEP_UBSAN" "" "" ${ARGN})
  if(ZB_SANITIZE AND NOT ARG_KEEP_UBSAN)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
endfunction()

# zb_add_module(<target> [UNITY [ALONE <files...>]] [DIRS <sub-folders...>] [LINKS <libs...>]
#               [PRIVATE_LINKS <libs...>] [PCH <headers...>])
# Collects the .cpp files of the current folder (and the listed sub-folders). A module of platform
# or over it precompiles ZB_PCH_PLATFORM besides the standard headers; PCH names further headers
# (for its tests too). UNITY compiles the sources in batches (ZB_UNITY_PRODUCT), as the tests':
# names local to a source file must then be unique within the module. ALONE names the files
# compiled by themselves (those with definitions of their own).
function(zb_add_module target)
  cmake_parse_arguments(ARG "UNITY" "" "DIRS;LINKS;PRIVATE_LINKS;PCH;ALONE" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(dir IN LISTS ARG_DIRS)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  if(ARG_UNITY AND ZB_UNITY_PRODUCT AND sources)
    # moc finds a class's header through the sources listed, which are now the batches.
    set(header_globs "")
    foreach(glob IN LISTS globs)
      string(REGEX REPLACE "\\.c(pp)?$" ".h" glob "${glob}")
      list(APPEND header_globs ${glob})
    endforeach()
    file(GLOB headers CONFIGURE_DEPENDS ${header_globs})
    # X11's headers define macros (Bool, Status, None) that break the Qt headers of the files after
    # them: their users are compiled alone (CMake sees a new such include when it next runs).
    list(TRANSFORM ARG_ALONE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE alone)
    foreach(source IN LISTS sources)
      file(STRINGS ${source} x11 REGEX "^#include [<\"]X11" LIMIT_COUNT 1)
      if(x11 AND NOT source IN_LIST alone)
        list(APPEND alone ${source})
      endif()
    endforeach()
    if(alone)
      list(REMOVE_ITEM sources ${alone})
    endif()
    zb_batches(${target} sources ${ZB_PRODUCT_BATCH})
    list(APPEND sources ${alone} ${headers})
  endif()
  if(NOT sources)
    # Headers only, for now.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LINKS} ${ARG_PRIVATE_LINKS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  set(pch ${ZB_PCH_STD})
  if(target STREQUAL "platform" OR "platform" IN_LIST ARG_LINKS)
    list(APPEND pch ${ZB_PCH_PLATFORM})
  endif()
  list(APPEND pch ${ARG_PCH})
  set_target_properties(${target} PROPERTIES ZB_PCH_HEADERS "${pch}")
  zb_precompile(${target} ${pch})
endfunction()

# zb_batches(<target> <sources-variable> <size>): replaces the sources by files that each include
# <size> of them. The includes are relative to the build folder, so that the compiler cache serves
# a clone of the tree in another folder (CMake's own unity build writes absolute paths).
function(zb_batches target sources_var size)
  set(sources ${${sources_var}})
  list(SORT sources)
  set(batches "")
  set(body "")
  set(count 0)
  list(LENGTH sources total)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_BINARY_DIR} ${source})
    string(APPEND body "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR remainder "${count} % ${size}")
    if(remainder EQUAL 0 OR count EQUAL total)
      list(LENGTH batches index)
      set(batch ${CMAKE_CURRENT_BINARY_DIR}/${target}_batch${index}.cpp)
      file(GENERATE OUTPUT ${batch} CONTENT "${body}")
      list(APPEND batches ${batch})
      set(body "")
    endif()
  endforeach()
  set(${sources_var} ${batches} PARENT_SCOPE)
endfunction()

# zb_add_module_tests(<module-target> [UNITY [ALONE <files...>]] [LINKS <extra libs...>] [LABELS <labels...>])
# Builds <module>/tests/*.cpp into <module-target>_tests, run through the sandboxing test main.
# UNITY compiles the test files in batches (ZB_UNITY_TESTS): the shared headers are parsed once per
# batch, not once per file. Names local to a test file must then be unique within its module's tests.
# ALONE names the files compiled by themselves (those with definitions of their own).
function(zb_add_module_tests module)
  if(NOT ZB_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "UNITY" "" "LINKS;LABELS;ALONE" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  set(test_target ${module}_tests)
  # Where a test finds its data files (TestSourceDir.h): never through __FILE__, which the compiler
  # cache makes relative, and never as a definition on every object, which would keep the cache
  # from serving a clone in another folder.
  set(source_dir_file ${CMAKE_CURRENT_BINARY_DIR}/${test_target}_source_dir.cpp)
  file(GENERATE OUTPUT ${source_dir_file} CONTENT
    "#include \"TestSourceDir.h\"\nconst char* zbtest::TestSourceDir() { return \"${CMAKE_CURRENT_SOURCE_DIR}/tests\"; }\n")
  if(ARG_UNITY AND ZB_UNITY_TESTS)
    set(alone "")
    foreach(file IN LISTS ARG_ALONE)
      list(APPEND alone ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endforeach()
    list(REMOVE_ITEM test_sources ${alone})
    zb_batches(${test_target} test_sources ${ZB_TEST_BATCH})
    list(APPEND test_sources ${alone})
  endif()
  add_executable(${test_target} ${test_sources} ${source_dir_file})
  if(ARG_UNITY AND ZB_UNITY_TESTS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A fixture of a file's own anonymous namespace is local to the batch as well (GCC's warning).
    target_compile_options(${test_target} PRIVATE -Wno-subobject-linkage)
  endif()
  target_include_directories(${test_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  # Every test program passes over the known errors inside Qt and the libraries it loads.
  target_link_libraries(${test_target} PRIVATE ${module} ${ARG_LINKS} zbtesting_main zbtesting_qt_suppressions)
  set_source_files_properties(${source_dir_file} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  get_target_property(pch ${module} ZB_PCH_HEADERS)
  if(NOT pch)
    set(pch ${ZB_PCH_STD})
  endif()
  zb_precompile(${test_target} ${pch} ${ZB_PCH_GTEST})
  if(module IN_LIST ZB_UBSAN_TESTS)
    zb_test_code(${test_target} KEEP_UBSAN)
  else()
    zb_test_code(${test_target})
  endif()
  zb_add_suite_tests(${test_target} LABELS "${module};${ARG_LABELS}")
endfunction()

# zb_uses_program(<target> <program-target>): <target> starts the program when it runs, so the
# program is built with it. Unlike add_dependencies, which holds back every compile of the target
# until the program is linked, this waits only at the link (a static library passes it on to the
# programs that link it).
function(zb_uses_program target program)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS $<TARGET_FILE:${program}>)
  else()
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:${program}>)
  endif()
endfunction()

# zb_add_program(<name> LINKS <libs...>): one program from the .cpp files of a folder.
function(zb_add_program name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir IN LISTS ARG_DIRS)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()

# zb_add_suite_tests(<test-target> LABELS <labels...>)
# Registers one CTest test per test suite of the program, found when CTest starts (after a
# build changed the program, or the registration changed): see ZbSuiteTests.cmake. Test names are the suites' own names.
function(zb_add_suite_tests test_target)
  cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${test_target})
  set(suites_file ${base}_suites.cmake)
  set(include_file ${base}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"if(EXISTS \"$<TARGET_FILE:${test_target}>\")
  if(NOT EXISTS \"${suites_file}\" OR
     NOT \"${suites_file}\" IS_NEWER_THAN \"$<TARGET_FILE:${test_target}>\" OR
     NOT \"${suites_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR
     NOT \"${suites_file}\" IS_NEWER_THAN \"${PROJECT_SOURCE_DIR}/cmake/ZbSuiteTests.cmake\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/ZbSuiteTests.cmake\")
    zb_register_suites(
      EXECUTABLE [==[$<TARGET_FILE:${test_target}>]==]
      WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==]
      CTEST_FILE [==[${suites_file}]==]
      LABELS [==[${ARG_LABELS}]==])
  endif()
  include(\"${suites_file}\")
else()
  add_test(${test_target}_NOT_BUILT ${test_target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
