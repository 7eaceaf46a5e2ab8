# Every target of ours gets the same strict warning set; warnings are errors.
function(morvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Statically link the compiler runtime on Windows so the binaries need only
# the system DLLs.
function(morvane_static_runtime target)
  if(WIN32)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()
