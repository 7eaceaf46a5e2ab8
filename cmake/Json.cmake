# morvane_json: the JSON library (Debian's nlohmann-json3-dev, header-only).
# Both builds take it from /usr/include, but only that one header tree: the
# Windows cross build must not see the host's C library headers, so the
# library's directory is linked into an include directory of its own.
# Included by each tool that writes JSON; the target is made once.
include_guard(GLOBAL)
find_path(MORVANE_NLOHMANN_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT MORVANE_NLOHMANN_JSON_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev (scripts/install-deps.sh)")
endif()
set(morvane_json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${morvane_json_include})
file(CREATE_LINK ${MORVANE_NLOHMANN_JSON_DIR}/nlohmann ${morvane_json_include}/nlohmann SYMBOLIC)
add_library(morvane_json INTERFACE)
target_include_directories(morvane_json SYSTEM INTERFACE ${morvane_json_include})
