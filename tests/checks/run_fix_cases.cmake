# Runs morvane-check --fix on copies of the files in tests/golden/fix and
# compares what it did: the fixed file byte for byte with FILE.fixed, a file
# with a fix that cannot be made left as it was, no temporary file left
# behind, the lines on standard output and error, the exit status; then
# once more over the fixed file, which has nothing left to fix.
#   -DTOOL=path [-DEMULATOR=wine] -DFIXTURES=dir -DWORK_DIR=dir [-DWINDOWS_PATHS=ON]
include("${CMAKE_CURRENT_LIST_DIR}/../tool_output.cmake")
set(failures "")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${FIXTURES}/Shapes.asm" "${FIXTURES}/Guarded.asm" DESTINATION "${WORK_DIR}")

function(run_fix name expected_status stdout_expected stderr_pattern)
  set(actual "${WORK_DIR}/${name}.out")
  execute_process(COMMAND ${EMULATOR} "${TOOL}" ${ARGN}
                  WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status OUTPUT_FILE "${actual}" ERROR_VARIABLE errors)
  set(failed FALSE)
  morvane_check_tool_exit(${name} "${status}" "${expected_status}" "${errors}" "${stderr_pattern}" failed)
  set(same TRUE)
  morvane_compare_tool_output(${name} "${actual}" "${stdout_expected}" same)
  if(failed OR NOT same)
    set(failures "${failures} ${name}" PARENT_SCOPE)
  endif()
endfunction()

function(expect_same_file name actual expected)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${actual}" "${expected}" RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(SEND_ERROR "${name}: ${actual} differs from ${expected}")
    set(failures "${failures} ${name}" PARENT_SCOPE)
  endif()
endfunction()

run_fix(fix_files 1 "${FIXTURES}/fix.out.expected"
        "Guarded.asm:1: not fixed: probable unused variable dFlags in Guard.Check: 'dFlags' still stands on line 3.*Guarded.asm:1: not fixed: unpreserved register ebx in Guard.Check: another fix"
        --fix Shapes.asm Guarded.asm)
expect_same_file(fixed_file "${WORK_DIR}/Shapes.asm" "${FIXTURES}/Shapes.asm.fixed")
expect_same_file(unchanged_file "${WORK_DIR}/Guarded.asm" "${FIXTURES}/Guarded.asm")
file(GLOB leftovers "${WORK_DIR}/*.morvane-fix*")
if(leftovers)
  message(SEND_ERROR "temporary files left: ${leftovers}")
  set(failures "${failures} leftovers")
endif()

file(WRITE "${WORK_DIR}/empty.expected" "")
run_fix(fix_again 0 "${WORK_DIR}/empty.expected" "^$" registers --fix Shapes.asm)
expect_same_file(fixed_again "${WORK_DIR}/Shapes.asm" "${FIXTURES}/Shapes.asm.fixed")

if(failures)
  message(FATAL_ERROR "morvane-check --fix cases failed:${failures}")
endif()
