# One static library per area: every .cpp under src/<area> (recursively).
# A tiny host target owns the precompiled header so all targets reuse one PCH.
add_library(zelvora_pch_host STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_host.cpp)
target_link_libraries(zelvora_pch_host PUBLIC Qt6::Widgets Qt6::PrintSupport)
target_precompile_headers(zelvora_pch_host PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)

function(zelvora_area name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp ${CMAKE_SOURCE_DIR}/src/${name}/*.h)
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/pch_host.cpp)
  endif()
  add_library(zelvora_${name} STATIC ${srcs})
  target_include_directories(zelvora_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(zelvora_${name} PUBLIC ${A_DEPS} Qt6::Widgets Qt6::PrintSupport)
  target_precompile_headers(zelvora_${name} REUSE_FROM zelvora_pch_host)
endfunction()
