# Runs morvane-float over the cases of float_tool_cases.cmake (all of them,
# or the one named by ONLY) and compares each case's exit status, its
# standard output byte for byte and its standard error (a regular
# expression).  The tool writes its output in binary on every build, so the
# Windows program's bytes are compared unchanged.
#   -DTOOL=path [-DEMULATOR=wine] -DVECTOR_DIR=dir -DOUTPUT_DIR=dir [-DONLY=case]
# Standard output goes straight into a file: captured in a variable, CMake
# would drop every CR.
include("${CMAKE_CURRENT_LIST_DIR}/../tool_output.cmake")
set(failures "")

function(morvane_float_case name)
  if(DEFINED ONLY AND NOT name STREQUAL ONLY)
    return()
  endif()
  cmake_parse_arguments(ARG "NO_OUTPUT" "INPUT;INPUT_FILE;STATUS;OUTPUT;OUTPUT_FILE;OUTPUT_MATCHES;STDERR" "ARGS"
                        ${ARGN})
  set(prefix "${OUTPUT_DIR}/morvane_float.${name}")
  set(input "${ARG_INPUT_FILE}")
  if(NOT input)
    set(input "${prefix}.in")
    file(WRITE "${input}" "${ARG_INPUT}")
  endif()
  set(expected "${ARG_OUTPUT_FILE}")
  if(NOT expected AND (DEFINED ARG_OUTPUT OR ARG_NO_OUTPUT))
    set(expected "${prefix}.expected")
    file(WRITE "${expected}" "${ARG_OUTPUT}")
  endif()
  set(actual "${prefix}.out")
  execute_process(
    COMMAND ${EMULATOR} "${TOOL}" ${ARG_ARGS}
    INPUT_FILE "${input}"
    OUTPUT_FILE "${actual}"
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)

  set(failed FALSE)
  morvane_check_tool_exit(${name} "${status}" "${ARG_STATUS}" "${errors}" "${ARG_STDERR}" failed)
  if(expected)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${actual}" "${expected}"
                    RESULT_VARIABLE different OUTPUT_QUIET ERROR_QUIET)
    if(different)
      message(SEND_ERROR "${name}: output ${actual} differs from ${expected}")
      set(failed TRUE)
    endif()
  endif()
  if(ARG_OUTPUT_MATCHES)
    file(READ "${actual}" output)
    if(NOT output MATCHES "${ARG_OUTPUT_MATCHES}")
      message(SEND_ERROR "${name}: output does not match '${ARG_OUTPUT_MATCHES}':\n${output}")
      set(failed TRUE)
    endif()
  endif()
  if(failed)
    set(failures "${failures} ${name}" PARENT_SCOPE)
  endif()
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/float_tool_cases.cmake")

if(failures)
  message(FATAL_ERROR "morvane-float cases failed:${failures}")
endif()
