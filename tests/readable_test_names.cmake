# Fails when a test listing shows a parameter as a byte dump instead of the
# name of its case: every table of cases needs a PrintTo (or a name field
# that the shared one finds). BINARIES holds the test executables,
# separated by "|".
string(REPLACE "|" ";" binaries "${BINARIES}")
foreach(binary IN LISTS binaries)
  execute_process(COMMAND "${binary}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${binary} --gtest_list_tests failed (${status})")
  endif()
  string(REGEX MATCHALL "[^\n]*byte object[^\n]*" dumps "${listing}")
  if(dumps)
    list(JOIN dumps "\n" shown)
    message(FATAL_ERROR "${binary} lists parameters as bytes:\n${shown}")
  endif()
endforeach()
