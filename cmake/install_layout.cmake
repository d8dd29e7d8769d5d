# The install layout: data/install_layout.txt read once at configure time into
#   TALVORN_LAYOUT_<NAME>          CMake variables, below the simulator folder, forward slashes;
#   TALVORN_LAYOUT_NAMES           the entries' names in the table's order;
#   <build>/generated/install_layout.h    talvorn::layout::k<Name> for the programs, Windows form
#                                         with a leading backslash ("\Gauges\talvorn\767");
#   <build>/generated/install_layout.nsh  !define TALVORN_LAYOUT_<NAME> for the installer, Windows
#                                         form without the leading backslash;
#   talvorn_install_layout         an interface library whose include path holds the header.
# An entry is a name, blanks and a path; {name} in a path stands for an entry above it.

set(layout_file ${PROJECT_SOURCE_DIR}/data/install_layout.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${layout_file})
file(STRINGS ${layout_file} layout_lines)

set(TALVORN_LAYOUT_NAMES "")
set(header_entries "")
set(nsis_entries "")
set(line_number 0)
foreach(line IN LISTS layout_lines)
  math(EXPR line_number "${line_number} + 1")
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(NOT line MATCHES "^([a-z][a-z0-9_]*)[ \t]+([^\"$]+)$")
    message(FATAL_ERROR "${layout_file}:${line_number}: not a name and a path (no \" or $ in a path): ${line}")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(path ${CMAKE_MATCH_2})
  string(TOUPPER ${name} upper)
  if(name IN_LIST TALVORN_LAYOUT_NAMES)
    message(FATAL_ERROR "${layout_file}:${line_number}: ${name} is already in the table")
  endif()
  # Entries named above stand in for their {name}; any {name} left is a name not (yet) defined.
  foreach(earlier IN LISTS TALVORN_LAYOUT_NAMES)
    string(REPLACE "{${earlier}}" "${windows_${earlier}}" path "${path}")
  endforeach()
  if(path MATCHES "{([^}]*)}")
    message(FATAL_ERROR "${layout_file}:${line_number}: {${CMAKE_MATCH_1}} is no entry above ${name}")
  endif()
  set(windows_${name} "${path}")
  string(REPLACE "\\" "/" TALVORN_LAYOUT_${upper} "${path}")
  list(APPEND TALVORN_LAYOUT_NAMES ${name})

  # gauges -> kGauges, sound_library_copy -> kSoundLibraryCopy
  set(constant "k")
  string(REPLACE "_" ";" words ${name})
  foreach(word IN LISTS words)
    string(SUBSTRING ${word} 0 1 first)
    string(SUBSTRING ${word} 1 -1 rest)
    string(TOUPPER ${first} first)
    string(APPEND constant "${first}${rest}")
  endforeach()
  string(REPLACE "\\" "\\\\" escaped "\\${path}")
  string(APPEND header_entries "inline constexpr std::string_view ${constant} = \"${escaped}\";\n")
  string(APPEND nsis_entries "!define TALVORN_LAYOUT_${upper} \"${path}\"\n")
endforeach()

set(generated ${CMAKE_BINARY_DIR}/generated)
set(notice "Written by cmake/install_layout.cmake from data/install_layout.txt; edit the table, not this file.")
# Written through a copy that only replaces the file when it changed, so nothing rebuilds for nothing.
file(WRITE ${generated}/install_layout.h.new
  "// ${notice}\n"
  "// Where the 767 edition's files go below the simulator folder, in Windows form with a leading\n"
  "// backslash: panelswitch::join(simulator_folder, layout::kCrewPanel).\n"
  "#pragma once\n\n#include <string_view>\n\nnamespace talvorn::layout {\n\n"
  "${header_entries}\n}  // namespace talvorn::layout\n")
configure_file(${generated}/install_layout.h.new ${generated}/install_layout.h COPYONLY)
file(WRITE ${generated}/install_layout.nsh.new
  "; ${notice}\n; Where the 767 edition's files go below the simulator folder.\n${nsis_entries}")
configure_file(${generated}/install_layout.nsh.new ${generated}/install_layout.nsh COPYONLY)

add_library(talvorn_install_layout INTERFACE)
target_include_directories(talvorn_install_layout INTERFACE ${generated})
