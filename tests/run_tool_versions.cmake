# Runs each tool with --version and checks that it exits 0 and that its first
# line is "NAME VERSION" (NAME the program's name without ".exe").
#   -DVERSION=1.1.0 [-DEMULATOR=wine] -DCHECK=path -DDB=path -DFLOAT=path -DLSP=path
set(failures "")
foreach(tool IN ITEMS "${CHECK}" "${DB}" "${FLOAT}" "${LSP}")
  get_filename_component(name "${tool}" NAME_WE)
  execute_process(COMMAND ${EMULATOR} "${tool}" --version
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  string(REGEX REPLACE "\r?\n.*" "" first_line "${output}")
  if(NOT status STREQUAL "0" OR NOT first_line STREQUAL "${name} ${VERSION}")
    message(SEND_ERROR "${name} --version: exit status ${status}, first line '${first_line}', "
                       "expected 0 and '${name} ${VERSION}'\nstderr: ${errors}")
    list(APPEND failures ${name})
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "--version failed for: ${failures}")
endif()
