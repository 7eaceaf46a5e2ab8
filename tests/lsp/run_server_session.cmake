# morvane-lsp itself (natively, or the Windows console program under Wine) on
# a scripted session over standard input, against a copy of the sample
# framework on disk: initialize builds the database there, completion,
# definition and shutdown are answered, and exit ends it with status 0.  The
# same session again loads that database and parses nothing.
#   cmake -DSERVER=... [-DEMULATOR=wine] -DSOURCE_DIR=... -DWORK_DIR=... -P run_server_session.cmake
foreach(variable SERVER SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
# Without a database the main job may have left there.
# A root with a character beyond ASCII: the client writes it in UTF-8, the
# Windows program's file system in the ANSI code page.
set(framework "framework-é")
file(COPY ${SOURCE_DIR}/samples/ DESTINATION ${WORK_DIR}/${framework} PATTERN "RuzIvir.*" EXCLUDE)
set(root "${WORK_DIR}/${framework}")
set(uri "file://${WORK_DIR}/Use.asm")
if(EMULATOR)
  # The Windows program sees the Unix tree as drive Z:.
  set(root "Z:${root}")
  set(uri "file:///Z:${WORK_DIR}/Use.asm")
endif()

set(messages
  "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"initialize\",\"params\":{\"capabilities\":{},\"initializationOptions\":{\"frameworkRoot\":\"${root}\"}}}"
  "{\"jsonrpc\":\"2.0\",\"method\":\"initialized\",\"params\":{}}"
  "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/didOpen\",\"params\":{\"textDocument\":{\"uri\":\"${uri}\",\"languageId\":\"asm\",\"version\":1,\"text\":\"Method Point.Go\\r\\n    OCall esi::Point.\\r\\nMethodEnd\\r\\n\"}}}"
  "{\"jsonrpc\":\"2.0\",\"id\":2,\"method\":\"textDocument/completion\",\"params\":{\"textDocument\":{\"uri\":\"${uri}\"},\"position\":{\"line\":1,\"character\":21}}}"
  "{\"jsonrpc\":\"2.0\",\"id\":3,\"method\":\"textDocument/definition\",\"params\":{\"textDocument\":{\"uri\":\"${uri}\"},\"position\":{\"line\":1,\"character\":17}}}"
  "{\"jsonrpc\":\"2.0\",\"id\":4,\"method\":\"shutdown\"}"
  "{\"jsonrpc\":\"2.0\",\"method\":\"exit\"}"
)
set(input "")
foreach(message IN LISTS messages)
  string(LENGTH "${message}" length)
  string(APPEND input "Content-Length: ${length}\r\n\r\n${message}")
endforeach()
file(WRITE ${WORK_DIR}/input.bin "${input}")

function(run_session output_variable errors_variable)
  execute_process(
    COMMAND ${EMULATOR} ${SERVER}
    INPUT_FILE ${WORK_DIR}/input.bin
    OUTPUT_FILE ${WORK_DIR}/output.bin
    ERROR_VARIABLE errors
    RESULT_VARIABLE status
    TIMEOUT 120)
  file(READ ${WORK_DIR}/output.bin output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "morvane-lsp ended with status ${status}\nstderr: ${errors}\nstdout: ${output}")
  endif()
  set(${output_variable} "${output}" PARENT_SCOPE)
  set(${errors_variable} "${errors}" PARENT_SCOPE)
endfunction()

run_session(output errors)
if(NOT errors MATCHES "no database yet, 7 definition files parsed, [^\n]*RuzIvir.stm written")
  message(FATAL_ERROR "the first start did not build the database: ${errors}")
endif()

# The answer to each request, with what it must hold.
set(expected
  "1|\"completionProvider\"|\"positionEncoding\":\"utf-16\""
  "2|\"label\":\"Move\"|\"newText\":\"Move, \"|\"label\":\"ErrorReport\""
  "3|/framework-%C3%A9/Code/Objects/Point.inc\"|\"start\":{\"character\":7,\"line\":2}"
  "4|\"result\":null"
)
foreach(answer IN LISTS expected)
  string(REPLACE "|" ";" parts "${answer}")
  list(POP_FRONT parts id)
  string(REGEX MATCH "{\"id\":${id},\"jsonrpc\":\"2.0\",[^\r\n]*" message "${output}")
  string(REGEX REPLACE "Content-Length:.*" "" message "${message}")
  if(message STREQUAL "")
    message(FATAL_ERROR "no answer to request ${id}:\n${output}")
  endif()
  foreach(part IN LISTS parts)
    string(FIND "${message}" "${part}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the answer to request ${id} lacks ${part}:\n${message}")
    endif()
  endforeach()
endforeach()

run_session(again errors)
if(NOT errors MATCHES "database loaded, 0 definition files parsed")
  message(FATAL_ERROR "the second start did not load the database: ${errors}")
endif()
if(NOT again STREQUAL output)
  message(FATAL_ERROR "the second session answered otherwise:\n${again}")
endif()
