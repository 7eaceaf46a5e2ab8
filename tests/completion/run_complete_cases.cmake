# Runs `morvane-db complete` over the cases of complete_cases.cmake (all of
# them, or the one named by ONLY) and compares each case's exit status, its
# standard output byte for byte and its standard error (a regular
# expression).
#   -DTOOL=path [-DEMULATOR=wine] -DWORKING_DIRECTORY=dir [-DONLY=case]
include("${CMAKE_CURRENT_LIST_DIR}/../tool_output.cmake")
set(failures "")
set(database tests/golden/complete/RuzIvir.stm)
set(source tests/golden/complete/scene.asm)

function(morvane_complete_case name)
  if(DEFINED ONLY AND NOT name STREQUAL ONLY)
    return()
  endif()
  cmake_parse_arguments(ARG "" "LINE;KEYS;STATUS;OUTPUT;STDERR" "ARGS" ${ARGN})
  if(NOT DEFINED ARG_STATUS)
    set(ARG_STATUS 0)
  endif()
  if(ARG_ARGS)
    set(arguments ${ARG_ARGS})
  else()
    set(arguments complete --db ${database} ${source} ${ARG_LINE} "${ARG_KEYS}")
  endif()
  execute_process(
    COMMAND ${EMULATOR} "${TOOL}" ${arguments}
    WORKING_DIRECTORY "${WORKING_DIRECTORY}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)

  set(failed FALSE)
  morvane_check_tool_exit(${name} "${status}" "${ARG_STATUS}" "${errors}" "${ARG_STDERR}" failed)
  if(DEFINED ARG_OUTPUT AND NOT output STREQUAL ARG_OUTPUT)
    message(SEND_ERROR "${name}: the report differs.\n--- expected\n${ARG_OUTPUT}--- actual\n${output}---")
    set(failed TRUE)
  endif()
  if(failed)
    set(failures "${failures} ${name}" PARENT_SCOPE)
  endif()
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/complete_cases.cmake")

if(failures)
  message(FATAL_ERROR "morvane-db complete cases failed:${failures}")
endif()
