# Derives from the vector file (lines "REAL4 REAL8 TEXT") what morvane-float
# reads and must write for it:
#   vectors.in, vectors.negated.in         the texts, and each with a "-" before it
#   real4.hex.expected, real8.hex.expected the tool's --hex lines for them
#   real4.negated.hex.expected, real8.negated.hex.expected
# The negated patterns have the sign bit set, so their first digit is 8 to F
# and the letters get their leading "0".
#   -DVECTORS=file -DOUTPUT_DIR=dir
file(READ "${VECTORS}" vectors)
set(line "([0-9A-F]+) ([0-9A-F]+) ([^\n]*)\n")

string(REGEX REPLACE "${line}" "\\3\n" texts "${vectors}")
file(WRITE "${OUTPUT_DIR}/vectors.in" "${texts}")
string(REGEX REPLACE "${line}" "-\\3\n" negated_texts "${vectors}")
file(WRITE "${OUTPUT_DIR}/vectors.negated.in" "${negated_texts}")

foreach(format real4 real8)
  if(format STREQUAL "real4")
    set(field "\\1")
  else()
    set(field "\\2")
  endif()
  string(REGEX REPLACE "${line}" "${field}h\n" patterns "${vectors}")
  file(WRITE "${OUTPUT_DIR}/${format}.hex.expected" "${patterns}")

  # The sign bit maps the first digit 0-7 to 8-F.  Every line starts after a
  # line end, the first one too once one is put before it.
  set(negated "\n${patterns}")
  string(REPLACE "\n0" "\n8" negated "${negated}")
  string(REPLACE "\n1" "\n9" negated "${negated}")
  foreach(digit_and_letter 2A 3B 4C 5D 6E 7F)
    string(SUBSTRING "${digit_and_letter}" 0 1 digit)
    string(SUBSTRING "${digit_and_letter}" 1 1 letter)
    string(REPLACE "\n${digit}" "\n0${letter}" negated "${negated}")
  endforeach()
  string(SUBSTRING "${negated}" 1 -1 negated)
  file(WRITE "${OUTPUT_DIR}/${format}.negated.hex.expected" "${negated}")
endforeach()
