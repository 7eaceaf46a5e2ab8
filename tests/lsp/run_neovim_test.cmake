# The Neovim end-to-end test (neovim/end_to_end.lua): copies the sample
# framework to a fresh directory (the server writes its database there) and
# runs Neovim headless on it with morvane-lsp first on PATH; then the
# database the server wrote must be the one morvane-db build writes for the
# same tree, byte for byte.
#   cmake -DNVIM=... -DSERVER_DIR=... -DDB_TOOL=... -DSOURCE_DIR=... -DWORK_DIR=... -P run_neovim_test.cmake
foreach(variable NVIM SERVER_DIR DB_TOOL SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/home)
# Without a database the main job may have left there.
file(COPY ${SOURCE_DIR}/samples/ DESTINATION ${WORK_DIR}/framework PATTERN "RuzIvir.*" EXCLUDE)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env
          "PATH=${SERVER_DIR}:$ENV{PATH}"
          "HOME=${WORK_DIR}/home"
          "XDG_CONFIG_HOME=${WORK_DIR}/home/config"
          "XDG_DATA_HOME=${WORK_DIR}/home/data"
          "XDG_STATE_HOME=${WORK_DIR}/home/state"
          "XDG_CACHE_HOME=${WORK_DIR}/home/cache"
          "MORVANE_PATH=${WORK_DIR}/framework"
          "MORVANE_README=${SOURCE_DIR}/README.md"
          "MORVANE_SAMPLE=${WORK_DIR}/framework/Code/Objects/Point.asm"
          ${NVIM} --headless --clean -n -i NONE -c "luafile ${SOURCE_DIR}/tests/lsp/neovim/end_to_end.lua"
  RESULT_VARIABLE status
  TIMEOUT 120
)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the Neovim end-to-end test failed (status ${status})")
endif()

# The same tree (same paths, same times: the test saves no file) without the
# server's database: morvane-db build must write the same bytes.
set(database ${WORK_DIR}/framework/Code/RuzIvir.stm)
file(RENAME ${database} ${WORK_DIR}/RuzIvir.server.stm)
execute_process(COMMAND ${DB_TOOL} build ${WORK_DIR}/framework RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "morvane-db build failed (status ${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/RuzIvir.server.stm ${database}
                RESULT_VARIABLE different)
if(NOT different EQUAL 0)
  message(FATAL_ERROR "the server's RuzIvir.stm differs from the one morvane-db build writes")
endif()
