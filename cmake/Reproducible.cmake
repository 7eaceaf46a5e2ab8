# The same sources give the same bytes wherever the source and build trees
# lie and whenever they are built: no tree's path in the objects (file names
# in assertions and debug information are written relative to the tree) and,
# on Windows, no link time in the PE headers.  The release packages rely on
# it (scripts/package.sh).
add_compile_options(
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>")
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
