# The cases of morvane-check's own tests: arguments, exit status, the exact
# standard output (an expected file under tests/golden/tool) and what standard
# error must say.  Included by CMakeLists.txt (natively, one ctest entry per
# case) and by run_tool_cases.cmake (which runs them).
morvane_tool_case(samples_registers_pane ARGS registers samples STATUS 1 OUTPUT samples_registers.pane.expected)
morvane_tool_case(samples_locals_pane ARGS locals samples STATUS 1 OUTPUT samples_locals.pane.expected)
morvane_tool_case(samples_registers_gnu ARGS registers --format=gnu samples
                  STATUS 1 OUTPUT samples_registers.gnu.expected)
morvane_tool_case(samples_locals_gnu ARGS --format=gnu locals samples/Code/Objects
                  STATUS 1 OUTPUT samples_locals.gnu.expected)
morvane_tool_case(clean_file ARGS registers --format=gnu samples/Code/Objects/Figure.asm STATUS 0 OUTPUT empty.expected)
morvane_tool_case(files_and_directories
                  ARGS registers samples/Code/Objects/Point.asm tests/golden/registers/long_uses.asm samples/Code/Objects/Counter.asm
                  STATUS 1 OUTPUT files_and_directories.pane.expected)
morvane_tool_case(skipped_file ARGS locals tests/golden/.gitattributes STATUS 0 OUTPUT skipped.pane.expected)
morvane_tool_case(help ARGS --help STATUS 0)
morvane_tool_case(no_arguments STATUS 2 OUTPUT empty.expected STDERR "usage: morvane-check")
morvane_tool_case(unknown_check ARGS bogus samples STATUS 2 OUTPUT empty.expected STDERR "unknown check 'bogus'")
morvane_tool_case(unknown_format ARGS registers --format=xml samples
                  STATUS 2 OUTPUT empty.expected STDERR "unknown format 'xml'")
morvane_tool_case(unknown_option ARGS registers --verbose samples
                  STATUS 2 OUTPUT empty.expected STDERR "unknown option '--verbose'")
morvane_tool_case(no_path ARGS locals STATUS 2 OUTPUT empty.expected STDERR "no PATH given")
morvane_tool_case(missing_path ARGS registers samples samples/Missing.asm
                  STATUS 2 OUTPUT empty.expected STDERR "cannot read 'samples/Missing.asm'")
