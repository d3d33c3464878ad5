# What `cmake --install` puts into a prefix: the program, its web helper and fetcher, the
# desktop entry, the icons and the AppStream metainfo, each where a desktop (or the
# program) looks for it; the entry and the metainfo pass their validators where these
# are installed.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty dir> -P install_check.cmake
cmake_minimum_required(VERSION 3.16)
set(id org.korvelin.Tutor)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(expected bin/korvelin lib/korvelin/korvelin-web lib/korvelin/fetch/korvelin-fetch.so share/applications/${id}.desktop
             share/metainfo/${id}.metainfo.xml share/man/man1/korvelin.1.gz)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${PREFIX}/bin" OR NOT EXISTS "${PREFIX}/bin/korvelin")
  message(FATAL_ERROR "the program is not in bin/")
endif()

# The entry starts the installed program by name and shows the installed icon.
file(STRINGS "${PREFIX}/share/applications/${id}.desktop" entry)
foreach(line "Exec=korvelin" "Icon=${id}" "Type=Application")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks the line ${line}")
  endif()
endforeach()
file(READ "${PREFIX}/share/applications/${id}.desktop" text)
if(NOT text MATCHES "\nCategories=([^;\n]*;)*Education;")
  message(FATAL_ERROR "the desktop entry is not in the category Education")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${PREFIX}/share/applications/${id}.desktop"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(status OR NOT output STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${output}")
  endif()
else()
  message(STATUS "desktop-file-validate not installed (desktop-file-utils): the entry is not validated")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${PREFIX}/share/metainfo/${id}.metainfo.xml"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(status)
    message(FATAL_ERROR "appstreamcli validate:\n${output}")
  endif()
else()
  message(STATUS "appstreamcli not installed (appstream): the metainfo is not validated")
endif()
file(REMOVE_RECURSE "${PREFIX}")
