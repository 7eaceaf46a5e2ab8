# Runs morvane-db over the cases of db_tool_cases.cmake (all of them, or the
# one named by ONLY), each in a fresh directory below OUTPUT_DIR.
#   -DTOOL=path [-DEMULATOR=wine] -DSAMPLES_DIR=dir -DDAMAGED_DIR=dir
#   -DGOLDEN_DIR=dir -DOUTPUT_DIR=dir [-DONLY=case] [-DWINDOWS_PATHS=ON]
# Standard output goes straight into a file: captured in a variable, CMake
# would drop the CR of every CR LF.
include("${CMAKE_CURRENT_LIST_DIR}/../tool_output.cmake")
set(failures "")

function(morvane_db_case name)
  if(DEFINED ONLY AND NOT name STREQUAL ONLY)
    return()
  endif()
  cmake_parse_arguments(ARG "SETUP_BUILD;SAME_BYTES_ON_REBUILD;NATIVE_ONLY" "STATUS;OUTPUT;STDERR;LOCK"
                        "ARGS;ENV;REMOVE;COPY;WRITE;RENAME" ${ARGN})
  # Names that Windows does not allow, and locks that only flock(1) takes.
  if(ARG_NATIVE_ONLY AND WINDOWS_PATHS)
    return()
  endif()
  set(work "${OUTPUT_DIR}/morvane_db.${name}")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}")
  # A database the main job left in samples/ is not part of the copy.
  file(COPY "${SAMPLES_DIR}" DESTINATION "${work}" PATTERN "RuzIvir.*" EXCLUDE)
  file(COPY "${DAMAGED_DIR}/" DESTINATION "${work}/damaged")
  set(run ${CMAKE_COMMAND} -E env --unset=MORVANE_PATH ${ARG_ENV} ${EMULATOR} "${TOOL}")
  set(failed FALSE)

  if(ARG_SETUP_BUILD)
    execute_process(COMMAND ${run} build samples WORKING_DIRECTORY "${work}" RESULT_VARIABLE status
                    OUTPUT_QUIET ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      message(SEND_ERROR "${name}: the set-up build failed (${status}): ${errors}")
      set(failed TRUE)
    endif()
  endif()
  foreach(path IN LISTS ARG_REMOVE)
    file(REMOVE "${work}/${path}")
  endforeach()
  while(ARG_COPY)
    list(POP_FRONT ARG_COPY from to)
    file(COPY_FILE "${work}/${from}" "${work}/${to}")
  endwhile()
  while(ARG_WRITE)
    list(POP_FRONT ARG_WRITE path text)
    string(REPLACE "\\r" "\r" text "${text}")
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE "${work}/${path}" "${text}")
  endwhile()
  if(ARG_RENAME)
    list(POP_FRONT ARG_RENAME from to)
    file(RENAME "${work}/${from}" "${work}/${to}")
  endif()
  set(locked "")
  if(ARG_LOCK)
    # Another program holds the file exclusively while the command runs.
    set(locked flock --exclusive --nonblock "${work}/${ARG_LOCK}")
  endif()

  set(actual "${work}.out")
  execute_process(COMMAND ${locked} ${run} ${ARG_ARGS} WORKING_DIRECTORY "${work}" RESULT_VARIABLE status
                  OUTPUT_FILE "${actual}" ERROR_VARIABLE errors)
  morvane_check_tool_exit(${name} "${status}" "${ARG_STATUS}" "${errors}" "${ARG_STDERR}" failed)
  if(ARG_OUTPUT)
    set(same TRUE)
    morvane_compare_tool_output(${name} "${actual}" "${GOLDEN_DIR}/${ARG_OUTPUT}" same)
    if(NOT same)
      set(failed TRUE)
    endif()
  endif()

  if(ARG_SAME_BYTES_ON_REBUILD)
    set(database "${work}/samples/Code/RuzIvir.stm")
    file(READ "${database}" first HEX)
    file(REMOVE "${database}")
    execute_process(COMMAND ${run} ${ARG_ARGS} WORKING_DIRECTORY "${work}" RESULT_VARIABLE status
                    OUTPUT_QUIET ERROR_QUIET)
    file(READ "${database}" second HEX)
    if(NOT status EQUAL 0 OR NOT first STREQUAL second)
      message(SEND_ERROR "${name}: a second build from nothing wrote other bytes (status ${status})")
      set(failed TRUE)
    endif()
  endif()

  if(failed)
    set(failures "${failures} ${name}" PARENT_SCOPE)
  endif()
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/db_tool_cases.cmake")

if(failures)
  message(FATAL_ERROR "morvane-db cases failed:${failures}")
endif()
