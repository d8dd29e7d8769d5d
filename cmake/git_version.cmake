# The product's version: `git describe` of the checkout the build comes from (a tag, commits
# since it and the commit, "-dirty" with changes not committed; the commit alone without a tag).
#   talvorn_git_version(<variable> <source folder>)
function(talvorn_git_version variable source_dir)
  execute_process(COMMAND git describe --tags --always --dirty
    WORKING_DIRECTORY ${source_dir} OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0 OR version STREQUAL "")
    message(FATAL_ERROR "no version: git describe failed in ${source_dir}: ${error}")
  endif()
  set(${variable} ${version} PARENT_SCOPE)
endfunction()

# Run as a script at every build: writes the version header, changed only when the version is.
#   cmake -DSOURCE_DIR=<checkout> -DHEADER=<file> -P git_version.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  talvorn_git_version(version ${SOURCE_DIR})
  file(WRITE ${HEADER}.new "// Written at build time by cmake/git_version.cmake.\n#pragma once\n"
                           "#define TALVORN_VERSION \"${version}\"\n")
  file(COPY_FILE ${HEADER}.new ${HEADER} ONLY_IF_DIFFERENT)
  file(REMOVE ${HEADER}.new)
endif()
