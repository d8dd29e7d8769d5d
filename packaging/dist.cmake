# make dist: lays the shipped files out below a simulator folder, zips them and builds the
# installer. Run by the win32 build's `dist` target (packaging/CMakeLists.txt):
#   cmake -DSOURCE_DIR= -DMANIFEST= -DSTAGE= -DDIST_DIR= -DMAKENSIS= -DLAYOUT_NSH= -DEDITION=
#         -DRECORD= -P dist.cmake
# MANIFEST: one shipped file a line, "<file in the build>|<path below the simulator folder>"; a
# folder in the build ships every file below it (its dot files left out).
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE_DIR MANIFEST STAGE DIST_DIR MAKENSIS LAYOUT_NSH EDITION RECORD)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "dist.cmake: ${var} not given")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/git_version.cmake)
talvorn_git_version(version ${SOURCE_DIR})

# ---- The shipped tree -------------------------------------------------------------------------
file(REMOVE_RECURSE ${STAGE})
file(STRINGS ${MANIFEST} entries)
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "^([^|]+)\\|([^|]+)$")
    message(FATAL_ERROR "dist: ${MANIFEST}: not a file and its place: ${entry}")
  endif()
  set(from ${CMAKE_MATCH_1})
  set(to ${STAGE}/${CMAKE_MATCH_2})
  if(IS_DIRECTORY ${from})
    file(GLOB_RECURSE files ${from}/*)
    if(files STREQUAL "")
      message(FATAL_ERROR "dist: ${from} is empty")
    endif()
    file(COPY ${from}/ DESTINATION ${to} FOLLOW_SYMLINK_CHAIN PATTERN ".*" EXCLUDE)
  elseif(EXISTS ${from})
    get_filename_component(folder ${to} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${from} ${to})
  else()
    message(FATAL_ERROR "dist: ${from} is not built")
  endif()
endforeach()

# Every shipped file gets the time of the commit it is built from, on an even second: makensis
# on Linux keeps a file's time in two-second steps, and the uninstaller removes a file only while
# it still has the time the installer gave it.
execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${SOURCE_DIR}
  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE)
math(EXPR commit_time "${commit_time} - ${commit_time} % 2")
execute_process(COMMAND find ${STAGE} -type f -exec touch -d @${commit_time} {} +
  RESULT_VARIABLE touch_result)
if(NOT touch_result EQUAL 0)
  message(FATAL_ERROR "dist: could not set the time of the files in ${STAGE}")
endif()

# ---- The installer's file list: every file installed and removed one by one -------------------
file(GLOB_RECURSE shipped LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT shipped)
set(folders "")
set(size 0)
set(install "")
set(remove "")
foreach(file IN LISTS shipped)
  file(SIZE ${STAGE}/${file} bytes)
  math(EXPR size "${size} + ${bytes}")
  get_filename_component(folder ${file} DIRECTORY)
  get_filename_component(name ${file} NAME)
  string(REPLACE "/" "\\" wfolder "${folder}")
  # The file's place below the simulator folder: its folder with a backslash, or nothing.
  set(prefix "")
  if(NOT wfolder STREQUAL "")
    set(prefix "${wfolder}\\")
  endif()
  while(NOT folder STREQUAL "")
    list(APPEND folders ${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
  string(APPEND install "  !insertmacro TALVORN_INSTALL_FILE \"${wfolder}\" \"${prefix}\" \"${name}\" \"${STAGE}/${file}\"\n")
  string(APPEND remove "  !insertmacro TALVORN_REMOVE_FILE \"${wfolder}\" \"${prefix}\" \"${name}\" \"${STAGE}/${file}\"\n")
endforeach()
# The uninstaller's folder, the edition's, whatever ships there.
string(REPLACE "\\" "/" folder "${EDITION}")
while(NOT folder STREQUAL "")
  list(APPEND folders ${folder})
  get_filename_component(folder ${folder} DIRECTORY)
endwhile()
list(REMOVE_DUPLICATES folders)
# Parents before their folders when made, after them when removed.
list(SORT folders)
set(make "")
set(unmake "")
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" wfolder "${folder}")
  string(APPEND make "  !insertmacro TALVORN_MAKE_FOLDER \"${wfolder}\"\n")
  string(PREPEND unmake "  !insertmacro TALVORN_REMOVE_FOLDER \"${wfolder}\"\n")
endforeach()
math(EXPR size_kb "(${size} + 1023) / 1024")

# From the edition's folder, where the uninstaller lives, up to the simulator folder.
# No trailing backslash: the folder is handed to putback in quotes.
string(REPLACE "\\" ";" edition_parts "${EDITION}")
list(TRANSFORM edition_parts REPLACE ".+" "..")
list(JOIN edition_parts "\\" up)

file(READ ${CMAKE_CURRENT_LIST_DIR}/files.nsh macros)
file(WRITE ${STAGE}.nsh
  "; Written by packaging/dist.cmake from the shipped tree ${STAGE}.\n"
  "!define TALVORN_SIZE_KB ${size_kb}\n"
  "!define TALVORN_EDITION_TO_SIMULATOR \"${up}\"\n"
  "${macros}\n"
  "!macro TALVORN_INSTALL_FILES\n${make}${install}!macroend\n\n"
  "!macro TALVORN_REMOVE_FILES\n${remove}!macroend\n\n"
  "!macro TALVORN_REMOVE_FOLDERS\n${unmake}!macroend\n")

# ---- The zip and the installer ----------------------------------------------------------------
set(base ${DIST_DIR}/Talvorn-767-${version})
file(MAKE_DIRECTORY ${DIST_DIR})
file(REMOVE ${base}.zip ${base}-setup.exe)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${base}.zip --format=zip -- ${shipped}
  WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE zip_result)
if(NOT zip_result EQUAL 0)
  message(FATAL_ERROR "dist: could not write ${base}.zip")
endif()
execute_process(COMMAND ${MAKENSIS} -V2
    -DVERSION=${version} -DLAYOUT=${LAYOUT_NSH} -DFILES=${STAGE}.nsh -DOUTFILE=${base}-setup.exe
    ${CMAKE_CURRENT_LIST_DIR}/installer.nsi
  RESULT_VARIABLE nsis_result)
if(NOT nsis_result EQUAL 0)
  file(REMOVE ${base}-setup.exe)
  message(FATAL_ERROR "dist: makensis failed on packaging/installer.nsi")
endif()
file(WRITE ${RECORD} "${base}-setup.exe\n")
file(SIZE ${base}-setup.exe setup_bytes)
file(SIZE ${base}.zip zip_bytes)
list(LENGTH shipped count)
message(STATUS "dist: ${base}-setup.exe ${setup_bytes} bytes, ${base}.zip ${zip_bytes} bytes; "
               "${count} files, ${size} bytes installed")
