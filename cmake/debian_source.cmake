# Libraries the win32 tree compiles from Debian's own source packages. Nothing of theirs is kept
# in this repository: the build fetches each package with `apt-get source` into the build tree
# (scripts/install-deps.sh turns on the deb-src entry of the machine's release), with Debian's
# patches applied. Each package is pinned to one Debian version; the fetch fails, naming the
# versions the archive has, when it no longer gives that one, and checks that the unpacked source
# is the package and version pinned. A new pin (or a change of this file) fetches again.
#
# talvorn_debian_library(<target> PACKAGE <source package> VERSION <Debian version>
#                        SOURCES <files...> [INCLUDE_DIRS <folders...>] [DEFINITIONS <defs...>])
#   A static library compiled in this tree, with its compilers, flags and compiler cache, from
#   the listed files of the source (paths from its top folder). For a library of a few plain C
#   files whose own build system does not know the target (Lua's makefiles build Linux libraries
#   with libtool, or a Windows DLL). INCLUDE_DIRS, from the source's top folder, are its users'.
#
# talvorn_debian_autotools(<target> PACKAGE <source package> VERSION <Debian version>
#                          LIBRARIES <files below lib/...> [INCLUDE_DIRS <folders below include/...>]
#                          [CONFIGURE_ARGS <args...>] [AUTORECONF] [DEPENDS <targets...>])
#   A library built by its own configure script and makefiles (ExternalProject), for the target
#   of this tree's compilers (--host), static only, installed into its own prefix in the build
#   tree; <target> links LIBRARIES, in that order, and includes INCLUDE_DIRS (include/ when none
#   are given). AUTORECONF: the source has no configure script, autoreconf writes it. DEPENDS:
#   targets of talvorn_debian_autotools it builds against; their prefixes are on its include,
#   library and pkg-config paths.
#
# The fetch alone, run by the build:
#   cmake -DPACKAGE=<name> -DVERSION=<version> -DDESTINATION=<folder> [-DSTAMP=<file>] -P debian_source.cmake

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(var PACKAGE VERSION DESTINATION)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "debian_source.cmake: ${var} not given")
    endif()
  endforeach()
  set(download ${DESTINATION}.download)
  file(REMOVE_RECURSE ${download} ${DESTINATION})
  file(MAKE_DIRECTORY ${download})
  execute_process(COMMAND apt-get source -q --only-source ${PACKAGE}=${VERSION}
    WORKING_DIRECTORY ${download} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    execute_process(COMMAND apt-cache showsrc --only-source ${PACKAGE}
      OUTPUT_VARIABLE offered ERROR_QUIET)
    string(REGEX MATCHALL "\nVersion: [^\n]+" offered "\n${offered}")
    string(REPLACE "\nVersion: " " " offered "${offered}")
    if(offered STREQUAL "")
      set(offered " none (no deb-src entry? scripts/install-deps.sh turns it on)")
    endif()
    message(FATAL_ERROR "apt-get source ${PACKAGE}=${VERSION} failed:\n${output}\n"
      "Debian's archive offers ${PACKAGE}:${offered}. Pin one of them where ${PACKAGE} is built.")
  endif()

  # apt-get verified the files against the archive's signed index; make sure they are the pin.
  string(REGEX REPLACE "^[0-9]+:" "" file_version "${VERSION}")
  file(GLOB changelogs ${download}/*/debian/changelog)
  list(LENGTH changelogs count)
  if(NOT EXISTS ${download}/${PACKAGE}_${file_version}.dsc OR NOT count EQUAL 1)
    message(FATAL_ERROR "apt-get source ${PACKAGE}=${VERSION} left no ${PACKAGE}_${file_version}.dsc "
                        "and one unpacked source in ${download}:\n${output}")
  endif()
  foreach(field Source Version)
    execute_process(COMMAND dpkg-parsechangelog -l ${changelogs} -S ${field}
      OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(fetched_${field} "${value}")
  endforeach()
  if(NOT fetched_Source STREQUAL PACKAGE OR NOT fetched_Version STREQUAL VERSION)
    message(FATAL_ERROR "apt-get source ${PACKAGE}=${VERSION} unpacked ${fetched_Source} "
                        "${fetched_Version} (${changelogs})")
  endif()
  get_filename_component(unpacked ${changelogs} DIRECTORY)
  get_filename_component(unpacked ${unpacked} DIRECTORY)
  file(RENAME ${unpacked} ${DESTINATION})
  if(DEFINED STAMP)
    file(WRITE ${STAMP} "${PACKAGE} ${VERSION}\n")
  endif()
  message(STATUS "Debian source ${PACKAGE} ${VERSION} in ${DESTINATION}")
  return()
endif()

set(TALVORN_DEBIAN_SOURCE_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# Sets, in the caller, <prefix>_DIR (the package's folder in the build tree), <prefix>_SOURCE
# (where its source is unpacked) and <prefix>_FETCH (the fetch as a command line).
function(talvorn_debian_fetch prefix package version)
  string(REPLACE ":" "_" folder_version "${version}")
  set(dir ${CMAKE_BINARY_DIR}/debian/${package}_${folder_version})
  set(${prefix}_DIR ${dir} PARENT_SCOPE)
  set(${prefix}_SOURCE ${dir}/source PARENT_SCOPE)
  set(${prefix}_FETCH ${CMAKE_COMMAND} -DPACKAGE=${package} -DVERSION=${version}
      -DDESTINATION=${dir}/source -DSTAMP=${dir}/fetched -P ${TALVORN_DEBIAN_SOURCE_SCRIPT} PARENT_SCOPE)
endfunction()

function(talvorn_debian_library target)
  cmake_parse_arguments(D "" "PACKAGE;VERSION" "SOURCES;INCLUDE_DIRS;DEFINITIONS" ${ARGN})
  talvorn_debian_fetch(fetch ${D_PACKAGE} ${D_VERSION})
  list(TRANSFORM D_SOURCES PREPEND ${fetch_SOURCE}/)
  list(TRANSFORM D_INCLUDE_DIRS PREPEND ${fetch_SOURCE}/)
  # The sources are the fetch's by-products: it runs before they compile, and again only when
  # its stamp is gone or the pin or this file changed.
  add_custom_command(OUTPUT ${fetch_DIR}/fetched
    BYPRODUCTS ${D_SOURCES}
    COMMAND ${fetch_FETCH}
    DEPENDS ${TALVORN_DEBIAN_SOURCE_SCRIPT}
    COMMENT "Fetching Debian's source of ${D_PACKAGE} ${D_VERSION}"
    VERBATIM)
  add_library(${target} STATIC ${D_SOURCES} ${fetch_DIR}/fetched)
  target_include_directories(${target} SYSTEM PUBLIC ${D_INCLUDE_DIRS})
  target_compile_definitions(${target} PRIVATE ${D_DEFINITIONS})
  # Their code, their warnings: ours stay readable.
  target_compile_options(${target} PRIVATE -w)
endfunction()

function(talvorn_debian_autotools target)
  cmake_parse_arguments(D "AUTORECONF" "PACKAGE;VERSION" "LIBRARIES;INCLUDE_DIRS;CONFIGURE_ARGS;DEPENDS" ${ARGN})
  talvorn_debian_fetch(fetch ${D_PACKAGE} ${D_VERSION})
  set(prefix ${fetch_DIR}/install)
  string(REGEX REPLACE "-gcc(-[a-z]+)?$" "" host "${CMAKE_C_COMPILER}")
  get_filename_component(host ${host} NAME)
  set(cc ${CMAKE_C_COMPILER})
  set(cxx ${CMAKE_CXX_COMPILER})
  if(CMAKE_C_COMPILER_LAUNCHER)
    set(cc "${CMAKE_C_COMPILER_LAUNCHER} ${cc}")
    set(cxx "${CMAKE_CXX_COMPILER_LAUNCHER} ${cxx}")
  endif()
  set(cppflags "")
  set(ldflags "")
  set(pkg_config_path "")
  set(steps "")
  foreach(dependency IN LISTS D_DEPENDS)
    get_target_property(dependency_prefix ${dependency} TALVORN_DEBIAN_PREFIX)
    string(APPEND cppflags " -I${dependency_prefix}/include")
    string(APPEND ldflags " -L${dependency_prefix}/lib")
    list(APPEND pkg_config_path ${dependency_prefix}/lib/pkgconfig)
    list(APPEND steps ${dependency}_build)
  endforeach()
  string(REPLACE ";" ":" pkg_config_path "${pkg_config_path}")
  set(autoreconf "")
  if(D_AUTORECONF)
    set(autoreconf COMMAND autoreconf -f -i <SOURCE_DIR>)
  endif()
  set(libraries ${D_LIBRARIES})
  list(TRANSFORM libraries PREPEND ${prefix}/lib/)
  include(ExternalProject)
  ExternalProject_Add(${target}_build
    PREFIX ${fetch_DIR}
    SOURCE_DIR ${fetch_SOURCE}
    INSTALL_DIR ${prefix}
    DOWNLOAD_COMMAND ${fetch_FETCH}
    ${autoreconf}
    CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_LIBDIR=${pkg_config_path}
      <SOURCE_DIR>/configure --host=${host} --prefix=<INSTALL_DIR> --disable-shared --enable-static
      "CC=${cc}" "CXX=${cxx}" "AR=${CMAKE_AR}" "RANLIB=${CMAKE_RANLIB}"
      "CPPFLAGS=${cppflags}" "LDFLAGS=${ldflags}" ${D_CONFIGURE_ARGS}
    BUILD_COMMAND make -j2
    INSTALL_COMMAND make install
    BUILD_BYPRODUCTS ${libraries}
    DEPENDS ${steps}
    LOG_DOWNLOAD ON LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)
  set(includes ${prefix}/include)
  foreach(folder IN LISTS D_INCLUDE_DIRS)
    list(APPEND includes ${prefix}/include/${folder})
  endforeach()
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${includes})
  target_link_libraries(${target} INTERFACE ${libraries})
  add_dependencies(${target} ${target}_build)
  set_target_properties(${target} PROPERTIES TALVORN_DEBIAN_PREFIX ${prefix})
endfunction()
