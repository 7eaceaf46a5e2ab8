# The cases of morvane-db's own tests.  Each runs in a fresh directory that
# holds a copy of samples/ (without a database) and of the damaged
# databases of tests/golden/db/damaged/ in damaged/.  Before the command:
#   SETUP_BUILD          "morvane-db build samples" has run
#   REMOVE path...       files removed
#   COPY from to ...     files copied (pairs)
#   WRITE path text ...  files written (pairs)
#   RENAME from to       a file or directory renamed
#   LOCK path            the file locked exclusively while the command runs
#   NATIVE_ONLY          not in the Windows build
#   ENV NAME=value...    set for every command (MORVANE_PATH is unset otherwise)
# Then: the exit STATUS, standard output as OUTPUT (a file of
# tests/golden/db), STDERR a regular expression, and with
# SAME_BYTES_ON_REBUILD the database written anew from nothing is the same,
# byte for byte.
# Included by CMakeLists.txt (natively, one ctest entry per case) and by
# run_db_tool_cases.cmake (which runs them).
morvane_db_case(build_samples ARGS build samples STATUS 0 OUTPUT build_samples.expected SAME_BYTES_ON_REBUILD)
morvane_db_case(build_from_environment ENV MORVANE_PATH=samples ARGS build STATUS 0 OUTPUT build_samples.expected)
morvane_db_case(build_unchanged SETUP_BUILD ARGS build samples STATUS 0 OUTPUT build_unchanged.expected)
morvane_db_case(build_after_a_deletion SETUP_BUILD REMOVE samples/Code/Objects/Counter.inc
                ARGS build samples STATUS 0 OUTPUT build_unchanged.expected)
morvane_db_case(build_sweeps_at_the_next_change SETUP_BUILD REMOVE samples/Code/Objects/Counter.inc
                WRITE samples/Code/DirectX/Surface.inc "Object Surface, SurfaceID, Primer\r\nObjectEnd\r\n"
                ARGS build samples STATUS 0 OUTPUT build_sweeps.expected)
morvane_db_case(build_over_a_damaged_database COPY damaged/truncated.stm samples/Code/RuzIvir.stm
                ARGS build samples STATUS 0 OUTPUT build_over_damaged.expected SAME_BYTES_ON_REBUILD)
# "?" and "*" are plain characters of a directory's name natively.
morvane_db_case(build_below_wildcards NATIVE_ONLY RENAME samples "f?w*" ARGS build "f?w*" STATUS 0
                OUTPUT build_below_wildcards.expected)
morvane_db_case(build_with_a_locked_file NATIVE_ONLY LOCK samples/Code/Objects/Point.inc ARGS build samples STATUS 1
                OUTPUT build_with_a_locked_file.expected STDERR "cannot read 'samples/Code/Objects/Point.inc'")
morvane_db_case(build_without_root STATUS 2 ARGS build OUTPUT empty.expected STDERR "MORVANE_PATH is not set")
string(REPEAT "r" 260 overlong_root)
morvane_db_case(build_with_an_overlong_root ENV MORVANE_PATH=${overlong_root} ARGS build STATUS 2 OUTPUT empty.expected
                STDERR "MORVANE_PATH is longer than 259 characters")
morvane_db_case(build_without_code ARGS build damaged STATUS 2 OUTPUT empty.expected STDERR "has no Code directory")
morvane_db_case(build_two_roots ARGS build samples samples STATUS 2 OUTPUT empty.expected STDERR "at most one ROOT")
morvane_db_case(dump_samples SETUP_BUILD ARGS dump samples/Code/RuzIvir.stm STATUS 0 OUTPUT dump_samples.expected)
morvane_db_case(dump_from_environment SETUP_BUILD ENV MORVANE_PATH=samples ARGS dump STATUS 0
                OUTPUT dump_samples.expected)
morvane_db_case(dump_damaged ARGS dump damaged/truncated.stm STATUS 1 OUTPUT verify_truncated.expected)
morvane_db_case(dump_missing ARGS dump samples/Code/RuzIvir.stm STATUS 2 OUTPUT empty.expected
                STDERR "no database 'samples.Code.RuzIvir.stm'")
morvane_db_case(verify_samples SETUP_BUILD ARGS verify samples/Code/RuzIvir.stm STATUS 0 OUTPUT verify_samples.expected)
morvane_db_case(verify_truncated ARGS verify damaged/truncated.stm STATUS 1 OUTPUT verify_truncated.expected)
morvane_db_case(verify_other_version ARGS verify damaged/other-version.stm STATUS 1
                OUTPUT verify_other_version.expected)
morvane_db_case(verify_unknown_identifier ARGS verify damaged/unknown-identifier.stm STATUS 1
                OUTPUT verify_unknown_identifier.expected)
morvane_db_case(verify_stranger_path ARGS verify damaged/stranger-path.stm STATUS 1
                OUTPUT verify_stranger_path.expected)
morvane_db_case(verify_trailing ARGS verify damaged/trailing.stm STATUS 1 OUTPUT verify_trailing.expected)
morvane_db_case(verify_without_file ARGS verify STATUS 2 OUTPUT empty.expected STDERR "verify takes one FILE")
morvane_db_case(help ARGS --help STATUS 0 OUTPUT usage.expected)
morvane_db_case(no_subcommand STATUS 2 OUTPUT empty.expected STDERR "no subcommand given")
morvane_db_case(unknown_subcommand ARGS compact STATUS 2 OUTPUT empty.expected STDERR "unknown subcommand 'compact'")
