# Runs morvane-check over the cases of tool_cases.cmake (all of them, or the
# one named by ONLY) and compares each case's exit status, its standard
# output byte for byte (CR LF included; a mismatch writes FILE.new beside the
# expected file) and its standard error (a regular expression).
#   -DTOOL=path [-DEMULATOR=wine] -DWORKING_DIRECTORY=dir -DGOLDEN_DIR=dir
#   -DOUTPUT_DIR=dir [-DONLY=case] [-DWINDOWS_PATHS=ON]
# With WINDOWS_PATHS the tool joins the directories it walks with "\" and
# ends text lines CR LF: the output is compared with every "\" read as "/"
# and, where the expected file has no CR, CR LF read as LF.
# Standard output goes straight into a file: captured in a variable, CMake
# would drop the CR of every CR LF.
include("${CMAKE_CURRENT_LIST_DIR}/../tool_output.cmake")
set(failures "")

function(morvane_tool_case name)
  if(DEFINED ONLY AND NOT name STREQUAL ONLY)
    return()
  endif()
  cmake_parse_arguments(ARG "" "STATUS;OUTPUT;STDERR" "ARGS" ${ARGN})
  set(actual "${OUTPUT_DIR}/morvane_check.${name}.out")
  execute_process(
    COMMAND ${EMULATOR} "${TOOL}" ${ARG_ARGS}
    WORKING_DIRECTORY "${WORKING_DIRECTORY}"
    RESULT_VARIABLE status
    OUTPUT_FILE "${actual}"
    ERROR_VARIABLE errors)

  set(failed FALSE)
  morvane_check_tool_exit(${name} "${status}" "${ARG_STATUS}" "${errors}" "${ARG_STDERR}" failed)
  if(ARG_OUTPUT)
    set(same TRUE)
    morvane_compare_tool_output(${name} "${actual}" "${GOLDEN_DIR}/${ARG_OUTPUT}" same)
    if(NOT same)
      set(failed TRUE)
    endif()
  endif()
  if(failed)
    set(failures "${failures} ${name}" PARENT_SCOPE)
  endif()
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/tool_cases.cmake")

if(failures)
  message(FATAL_ERROR "morvane-check cases failed:${failures}")
endif()
