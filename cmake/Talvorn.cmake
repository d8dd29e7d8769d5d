# Helpers shared by every folder of the build.

# Libraries of the win32 tree built from Debian's source packages.
include(${CMAKE_CURRENT_LIST_DIR}/debian_source.cmake)

# talvorn_add_gauge(<name> SOURCES <files...> [SDK] [GAUGE <gauge> FOLDER <subfolder>])
#   A gauge module: a shared library named <name>.gau in the simulator's gauge folder that
#   exports ImportTable and Linkage and nothing else. SDK: the module links the aircraft SDK
#   at load time, so it does not load where the SDK library is missing. GAUGE and FOLDER: a
#   second build of a gauge, <gauge>.gau in a subfolder of the gauge folder, built as target <name>.
function(talvorn_add_gauge name)
  cmake_parse_arguments(G "SDK" "GAUGE;FOLDER" "SOURCES;LIBS" ${ARGN})
  set(file_name ${name})
  set(folder ${TALVORN_GAUGE_DIR})
  set(archive_folder ${CMAKE_BINARY_DIR}/lib)
  if(G_GAUGE)
    set(file_name ${G_GAUGE})
    set(folder ${TALVORN_GAUGE_DIR}/${G_FOLDER})
    set(archive_folder ${CMAKE_BINARY_DIR}/lib/${G_FOLDER})
  endif()
  add_library(${name} SHARED ${G_SOURCES})
  target_link_libraries(${name} PRIVATE talvorn_framework ${G_LIBS})
  if(G_SDK)
    target_link_libraries(${name} PRIVATE LVLDSDK)
  endif()
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".gau" OUTPUT_NAME ${file_name}
    RUNTIME_OUTPUT_DIRECTORY ${folder}
    LIBRARY_OUTPUT_DIRECTORY ${folder}
    ARCHIVE_OUTPUT_DIRECTORY ${archive_folder}
    # The simulator finds the SDK and sound libraries, never a path baked into the module.
    SKIP_BUILD_RPATH TRUE
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${name} PRIVATE -fno-exceptions -fno-rtti -fno-threadsafe-statics)
  if(WIN32)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/framework/gauge_exports.def)
  else()
    target_link_options(${name} PRIVATE
      -Wl,--version-script=${PROJECT_SOURCE_DIR}/framework/gauge_exports.map -Wl,-Bsymbolic -Wl,--no-undefined)
  endif()
  set_property(GLOBAL APPEND PROPERTY TALVORN_GAUGES ${name})
endfunction()

# talvorn_add_test(<name> SOURCES <files...> [LIBS <libs...>])
#   One GoogleTest program, run natively or under Wine on the win32 build.
function(talvorn_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${TALVORN_BIN_DIR})
  if(CMAKE_CROSSCOMPILING)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix")
  endif()
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
function(talvorn_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir ${entries})
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# The font tools/artwork draws the gauges' pictures with, in TALVORN_ARTWORK_FONT.
macro(talvorn_artwork_font)
  find_file(TALVORN_ARTWORK_FONT DejaVuSans-Bold.ttf
            PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
  if(NOT TALVORN_ARTWORK_FONT)
    message(FATAL_ERROR "DejaVuSans-Bold.ttf not found in /usr/share/fonts/truetype/dejavu, "
                        "the font of the gauges' pictures: install fonts-dejavu-core (scripts/install-deps.sh)")
  endif()
endmacro()

# talvorn_gauge_pictures(<gauge> <picture-set>)
#   Compiles the gauge's pictures into its module's resources, where the simulator finds the
#   bitmaps its elements name. tools/artwork draws them at build time; the build machine cannot
#   run a 32-bit Windows program, so the win32 build compiles that tool on its own as a native
#   project. The native build's gauges carry no resources: there the tool writes the bitmaps and
#   their resource script to pictures/<gauge>/ in the build tree, where the stand-in simulator
#   reads them to draw the gauge's window.
function(talvorn_gauge_pictures gauge set)
  if(NOT WIN32)
    talvorn_artwork_font()
    set(out ${CMAKE_BINARY_DIR}/pictures/${gauge})
    add_custom_command(OUTPUT ${out}/${set}.rc
      COMMAND artwork --set ${set} --font ${TALVORN_ARTWORK_FONT} --out ${out}
      DEPENDS artwork
      COMMENT "Drawing the pictures of ${gauge}"
      VERBATIM)
    add_custom_target(${gauge}_pictures DEPENDS ${out}/${set}.rc)
    add_dependencies(${gauge} ${gauge}_pictures)
    return()
  endif()
  set(tool_dir ${CMAKE_BINARY_DIR}/host-tools/artwork)
  set(tool ${tool_dir}/artwork)
  if(NOT TARGET talvorn_artwork)
    talvorn_artwork_font()
    include(ExternalProject)
    # No toolchain file: the host's own compiler. Rebuilt whenever its source changes.
    ExternalProject_Add(talvorn_artwork
      SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/artwork
      BINARY_DIR ${tool_dir}
      CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
      INSTALL_COMMAND ""
      BUILD_ALWAYS ON
      BUILD_BYPRODUCTS ${tool})
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/pictures/${set})
  # Two builds of one gauge share its pictures, drawn once.
  get_property(drawn DIRECTORY PROPERTY TALVORN_PICTURE_SETS)
  if(NOT set IN_LIST drawn)
    set_property(DIRECTORY APPEND PROPERTY TALVORN_PICTURE_SETS ${set})
    add_custom_command(OUTPUT ${out}/${set}.rc
      COMMAND ${tool} --set ${set} --font ${TALVORN_ARTWORK_FONT} --out ${out}
      DEPENDS talvorn_artwork ${tool}
      COMMENT "Drawing the pictures of ${gauge}"
      VERBATIM)
  endif()
  target_sources(${gauge} PRIVATE ${out}/${set}.rc)
endfunction()
