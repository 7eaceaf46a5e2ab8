# morvane_version: the generated header morvane_version.h with the project's
# version.  Every target that says the version links it.
configure_file(${PROJECT_SOURCE_DIR}/cmake/morvane_version.h.in ${PROJECT_BINARY_DIR}/generated/morvane_version.h @ONLY)
add_library(morvane_version INTERFACE)
target_include_directories(morvane_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
