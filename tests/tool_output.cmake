# morvane_compare_tool_output(NAME ACTUAL EXPECTED RESULT): compares a
# tool's standard output (the file ACTUAL) with the expected file byte for
# byte, CR LF included; a mismatch copies ACTUAL to EXPECTED.new, reports it
# and sets RESULT to FALSE in the caller.  With WINDOWS_PATHS set the tool
# joins paths with "\" and ends text lines CR LF: every "\" is read as "/"
# and, where the expected file has no CR, CR LF as LF.  Included by the
# runners of the tools' cases.
function(morvane_compare_tool_output name actual expected result)
  set(same 1)
  if(EXISTS "${expected}" AND WINDOWS_PATHS)
    # Compared as hexadecimal bytes, so that every CR stays significant.
    file(READ "${actual}" actual_bytes HEX)
    file(READ "${expected}" expected_bytes HEX)
    string(REGEX REPLACE "(..)" "\\1 " actual_bytes "${actual_bytes}")
    string(REPLACE "5c " "2f " actual_bytes "${actual_bytes}")
    # Lines of the compiler form are text: a Windows console ends them CR LF.
    string(REGEX REPLACE "(..)" "\\1 " expected_spaced "${expected_bytes}")
    string(FIND "${expected_spaced}" "0d " expected_cr)
    if(expected_cr EQUAL -1)
      string(REPLACE "0d 0a " "0a " actual_bytes "${actual_bytes}")
    endif()
    string(REPLACE " " "" actual_bytes "${actual_bytes}")
    if(actual_bytes STREQUAL expected_bytes)
      set(same 0)
    endif()
  elseif(EXISTS "${expected}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${actual}" "${expected}"
                    RESULT_VARIABLE same OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(NOT same EQUAL 0)
    file(COPY_FILE "${actual}" "${expected}.new")
    file(READ "${actual}" output)
    message(SEND_ERROR "${name}: output differs from ${expected}; see ${expected}.new\n${output}")
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# morvane_check_tool_exit(NAME STATUS EXPECTED ERRORS PATTERN FAILED): reports
# a case whose exit status is not EXPECTED, or whose standard error ERRORS
# does not match the regular expression PATTERN (when one is given), and
# then sets FAILED to TRUE in the caller.
function(morvane_check_tool_exit name status expected errors pattern failed)
  if(NOT status STREQUAL expected)
    message(SEND_ERROR "${name}: exit status ${status}, expected ${expected}\nstderr: ${errors}")
    set(${failed} TRUE PARENT_SCOPE)
  endif()
  if(NOT pattern STREQUAL "" AND NOT errors MATCHES "${pattern}")
    message(SEND_ERROR "${name}: stderr does not match '${pattern}':\n${errors}")
    set(${failed} TRUE PARENT_SCOPE)
  endif()
endfunction()
