# SPDX-License-Identifier: MIT
# Fails when a file includes a folder above its own layer:
#   model <- scene <- ui,  widgets <- measure <- ui,  model <- measure;  tools and tests on all.
# Every library puts the project root on the include path, so the compiler alone would let
# scene/ include ui/; this check is what stops it.
#   cmake -DROOT=<source dir> -P tools/check-layers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source dir> -P check-layers.cmake")
endif()

set(allowed_model model)
set(allowed_scene model scene)
set(allowed_widgets widgets)
set(allowed_measure model widgets measure)
set(allowed_ui model scene widgets measure ui)

set(project_folders model scene widgets measure ui tools tests)
set(faults 0)
foreach(layer IN ITEMS model scene widgets measure ui)
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z-]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([a-z-]+)/.*$" "\\1" folder "${line}")
      if(folder IN_LIST project_folders AND NOT folder IN_LIST allowed_${layer})
        file(RELATIVE_PATH shown "${ROOT}" "${source}")
        message(SEND_ERROR "${shown}: ${layer}/ may not include ${folder}/ (${line})")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the layers")
endif()
message(STATUS "every include keeps to its layer")
