# Runs inside CTest before the tests, from the file zb_add_module_tests generates for a test
# program: lists the program's cases and registers one CTest test per test suite. That test runs
# the suite's cases one after another, each in a child process and sandbox of its own
# (--zb_case_processes), so a suite pays for one program start instead of one per case.

# Most a case may take; the program itself stops a case at this limit.
set(ZB_CASE_TIMEOUT 120)
# Most a whole suite may take, whatever its size.
set(ZB_SUITE_TIMEOUT_CAP 1800)

# zb_register_suites(EXECUTABLE <file> WORKING_DIR <dir> CTEST_FILE <file> LABELS <labels...>)
function(zb_register_suites)
  cmake_parse_arguments(ARG "" "EXECUTABLE;WORKING_DIR;CTEST_FILE" "LABELS" ${ARGN})
  execute_process(COMMAND "${ARG_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${ARG_WORKING_DIR}"
    TIMEOUT 60
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Cannot list the tests of ${ARG_EXECUTABLE} (${result}):\n${listing}${errors}")
  endif()

  # "Suite.  # TypeParam = ..." starts a suite, "  Case  # GetParam() = ..." is one of its cases.
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*$" "" line "${line}")
    if(line MATCHES "^([^ ]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      set(cases_${suite} 0)
      if(NOT suite MATCHES "^DISABLED_")
        list(APPEND suites "${suite}")
      endif()
    elseif(line MATCHES "^  ([^ ]+)$" AND NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      math(EXPR cases_${suite} "${cases_${suite}} + 1")
    endif()
  endforeach()

  # A suite's COST is its number of cases. CTest starts the costliest tests first; before a run has
  # left its times (CTestCostData.txt, missing in a fresh clone) this keeps the long suites from
  # starting last, behind hundreds of short ones, with the other cores idle at the end.
  set(script "")
  foreach(suite IN LISTS suites)
    if(cases_${suite} EQUAL 0)
      continue()
    endif()
    math(EXPR timeout "${cases_${suite}} * ${ZB_CASE_TIMEOUT} + 30")
    if(timeout GREATER ZB_SUITE_TIMEOUT_CAP)
      set(timeout ${ZB_SUITE_TIMEOUT_CAP})
    endif()
    string(APPEND script
      "add_test([==[${suite}]==] [==[${ARG_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==] --zb_case_processes)\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES"
      " WORKING_DIRECTORY [==[${ARG_WORKING_DIR}]==]"
      " TIMEOUT ${timeout}"
      " COST ${cases_${suite}}"
      " LABELS [==[${ARG_LABELS}]==]"
      " SKIP_REGULAR_EXPRESSION [==[\\[ ALL CASES SKIPPED \\]]==])\n")
  endforeach()
  file(WRITE "${ARG_CTEST_FILE}" "${script}")
endfunction()
