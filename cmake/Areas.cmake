# One static library per area: every .cpp under src/<area> (recursively).

# moc runs only for a target one of whose files declares Q_OBJECT or Q_GADGET (scanned when CMake
# configures, as it does when a file is added): an empty moc batch still costs a compile with the
# precompiled header. After adding Q_OBJECT to an existing file, configure again (cmake build).
function(zelvora_automoc target)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(found OFF)
  foreach(f ${srcs})
    if(NOT IS_ABSOLUTE ${f})
      set(f ${dir}/${f})
    endif()
    file(STRINGS ${f} hit REGEX "Q_OBJECT|Q_GADGET" LIMIT_COUNT 1)
    if(hit)
      set(found ON)
      break()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC ${found})
endfunction()

# Two tiny host targets own the precompiled headers: Qt Core only for the layers without widgets
# (db, common/core), Qt Widgets for the rest; every target reuses one of them.
add_library(zelvora_pch_core_host STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_host.cpp)
target_link_libraries(zelvora_pch_core_host PUBLIC Qt6::Core)
target_precompile_headers(zelvora_pch_core_host PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_core.h)
zelvora_automoc(zelvora_pch_core_host)

add_library(zelvora_pch_host STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_host.cpp)
target_link_libraries(zelvora_pch_host PUBLIC Qt6::Widgets Qt6::PrintSupport)
target_precompile_headers(zelvora_pch_host PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
zelvora_automoc(zelvora_pch_host)

# Unity builds: the files of an area are compiled in batches, which cuts the cost of headers
# parsed again and again. Names private to a file (anonymous namespaces, statics) must therefore
# be unique within their area. Each batch also loads the precompiled header (a few hundred MB,
# seconds apiece): large batches keep the count of compilations low.
option(ZELVORA_UNITY "Compile each area in batches of files" ON)
set(ZELVORA_UNITY_BATCH 32 CACHE STRING "Files per unity batch")

function(zelvora_unity target)
  if(ZELVORA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZELVORA_UNITY_BATCH})
  endif()
endfunction()

# zelvora_area(<name> [DIR <folder under src>] [CORE] DEPS ...)
#   CORE: Qt Core only (no widgets), for the layers under the windows.
function(zelvora_area name)
  cmake_parse_arguments(A "CORE" "DIR" "DEPS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${name})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${A_DIR}/*.cpp ${CMAKE_SOURCE_DIR}/src/${A_DIR}/*.h)
  # A folder that is an area of its own is not part of its parent.
  foreach(sub ${ZELVORA_SUBAREAS})
    if(NOT sub STREQUAL A_DIR)
      list(FILTER srcs EXCLUDE REGEX "/src/${sub}/")
    endif()
  endforeach()
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/pch_host.cpp)
  endif()
  add_library(zelvora_${name} STATIC ${srcs})
  target_include_directories(zelvora_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(A_CORE)
    target_link_libraries(zelvora_${name} PUBLIC ${A_DEPS} Qt6::Core)
    target_precompile_headers(zelvora_${name} REUSE_FROM zelvora_pch_core_host)
  else()
    target_link_libraries(zelvora_${name} PUBLIC ${A_DEPS} Qt6::Widgets Qt6::PrintSupport)
    target_precompile_headers(zelvora_${name} REUSE_FROM zelvora_pch_host)
  endif()
  zelvora_unity(zelvora_${name})
  zelvora_automoc(zelvora_${name})
endfunction()
