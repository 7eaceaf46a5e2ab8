# Runs morvane-check once and compares its exit status, its standard output
# (with an expected file: byte for byte, CR LF included; a mismatch writes
# FILE.new beside it) and its standard error (a regular expression).
#   -DTOOL=path -DWORKING_DIRECTORY=dir -DARGS="a|b|c" -DACTUAL_OUTPUT=file
#   -DEXPECTED_STATUS=n [-DEXPECTED_OUTPUT=file] [-DEXPECTED_STDERR=regex]
# Standard output goes straight into ACTUAL_OUTPUT: captured in a variable,
# CMake would drop the CR of every CR LF.
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(
  COMMAND "${TOOL}" ${arguments}
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  RESULT_VARIABLE status
  OUTPUT_FILE "${ACTUAL_OUTPUT}"
  ERROR_VARIABLE errors)

set(failed FALSE)
if(NOT status STREQUAL EXPECTED_STATUS)
  message(SEND_ERROR "exit status ${status}, expected ${EXPECTED_STATUS}\nstderr: ${errors}")
  set(failed TRUE)
endif()
if(DEFINED EXPECTED_OUTPUT)
  set(same 1)
  if(EXISTS "${EXPECTED_OUTPUT}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${ACTUAL_OUTPUT}" "${EXPECTED_OUTPUT}"
                    RESULT_VARIABLE same OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(NOT same EQUAL 0)
    file(COPY_FILE "${ACTUAL_OUTPUT}" "${EXPECTED_OUTPUT}.new")
    file(READ "${ACTUAL_OUTPUT}" output)
    message(SEND_ERROR "output differs from ${EXPECTED_OUTPUT}; see ${EXPECTED_OUTPUT}.new\n${output}")
    set(failed TRUE)
  elseif(EXISTS "${EXPECTED_OUTPUT}.new")
    file(REMOVE "${EXPECTED_OUTPUT}.new")
  endif()
endif()
if(DEFINED EXPECTED_STDERR AND NOT errors MATCHES "${EXPECTED_STDERR}")
  message(SEND_ERROR "stderr does not match '${EXPECTED_STDERR}':\n${errors}")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "morvane-check ${ARGS}: failed")
endif()
