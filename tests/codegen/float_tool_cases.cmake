# The cases of morvane-float's own tests: arguments, standard input (a text,
# or a file; empty when neither is given), exit status, the exact standard
# output (a text, or a file; NO_OUTPUT: none at all) and what standard error
# must say (a regular expression).  Included by CMakeLists.txt (natively, one
# ctest entry per case) and by run_float_tool_cases.cmake (which runs them).
# VECTOR_DIR holds the files derive_float_vector_files.cmake makes.
morvane_float_case(examples ARGS 1 -2.5 0.1 "  +.5" 5.
                   STATUS 0 OUTPUT "3F800000h\n0C0200000h\n3DCCCCCDh\n3F000000h\n40A00000h\n")
morvane_float_case(real8_decimal ARGS --real8 --decimal 1 -1
                   STATUS 0 OUTPUT "4607182418800017408t\n13830554455654793216t\n")
morvane_float_case(binary ARGS --binary -2.5
                   STATUS 0 OUTPUT "11000000001000000000000000000000y\n")
morvane_float_case(longer_than_the_value_box ARGS --real8 -1234567890.12345678e-0000000010 "\t 2 \t"
                   STATUS 0 OUTPUT "0BFBF9ADD3746F65Fh\n4000000000000000h\n")
morvane_float_case(blank_and_invalid_texts ARGS 1 . "  " 1e+ 1e-4932 2
                   STATUS 1 OUTPUT "3F800000h\n\n\n\n\n40000000h\n"
                   STDERR "not a valid number '\\.'.*blank text '  '.*not a valid number '1e\\+'.*'1e-4932'")
morvane_float_case(standard_input INPUT "1\r\n-2.5\n\n \t\n0.1"
                   STATUS 1 OUTPUT "3F800000h\n0C0200000h\n\n\n3DCCCCCDh\n" STDERR "blank text ''.*blank text ' \t'")
morvane_float_case(carriage_return_without_line_feed INPUT "1\r\r\n1\r"
                   STATUS 1 OUTPUT "\n\n" STDERR "not a valid number '1\r'")
morvane_float_case(empty_standard_input STATUS 0 NO_OUTPUT)
morvane_float_case(help ARGS 1 --help STATUS 0 OUTPUT_MATCHES "^usage: morvane-float ")
morvane_float_case(unknown_option ARGS --real16 1 STATUS 2 NO_OUTPUT STDERR "unknown option '--real16'.*usage:")
# Every case of tests/data/float-vectors.txt, and each negated.
morvane_float_case(vectors_real4_hex ARGS --real4 --hex INPUT_FILE "${VECTOR_DIR}/vectors.in"
                   STATUS 0 OUTPUT_FILE "${VECTOR_DIR}/real4.hex.expected")
morvane_float_case(vectors_real8_hex ARGS --real8 --hex INPUT_FILE "${VECTOR_DIR}/vectors.in"
                   STATUS 0 OUTPUT_FILE "${VECTOR_DIR}/real8.hex.expected")
morvane_float_case(vectors_negated_real4_hex ARGS --real4 --hex INPUT_FILE "${VECTOR_DIR}/vectors.negated.in"
                   STATUS 0 OUTPUT_FILE "${VECTOR_DIR}/real4.negated.hex.expected")
morvane_float_case(vectors_negated_real8_hex ARGS --real8 --hex INPUT_FILE "${VECTOR_DIR}/vectors.negated.in"
                   STATUS 0 OUTPUT_FILE "${VECTOR_DIR}/real8.negated.hex.expected")
