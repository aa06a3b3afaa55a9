# Helpers that give every module the same shape:
#   <module>/*.cpp           -> one library target
#   <module>/tests/*.cpp     -> one GoogleTest program, each test its own CTest case

# zb_add_module(<target> [DIRS <sub-folders...>] [LINKS <libs...>] [PRIVATE_LINKS <libs...>])
# Collects the .cpp files of the current folder (and the listed sub-folders).
function(zb_add_module target)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS;PRIVATE_LINKS" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(dir IN LISTS ARG_DIRS)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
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
endfunction()

# zb_add_module_tests(<module-target> [LINKS <extra libs...>] [LABELS <labels...>])
# Builds <module>/tests/*.cpp into <module-target>_tests, run through the sandboxing test main.
function(zb_add_module_tests module)
  if(NOT ZB_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS;LABELS" ${ARGN})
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
  add_executable(${test_target} ${test_sources} ${source_dir_file})
  target_include_directories(${test_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(${test_target} PRIVATE ${module} ${ARG_LINKS} zbtesting_main)
  # Test names are the tests' own (a parameter's name, else its index), never a printed value:
  # a struct without PrintTo prints as bytes, pointers included.
  gtest_discover_tests(${test_target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES TIMEOUT 120 LABELS "${module};${ARG_LABELS}")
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
