# tumbleshot_module(NAME DEPENDS ...): one static library for one folder under src/.
# Every source below the folder belongs to it; the folder's own headers are reached as
# "name/sub/file.h" from src/.
#
# Modules are linked through their alias tumbleshot::NAME, since a plain "general" is a keyword of
# target_link_libraries; tumbleshot_targets() maps a list of names onto the aliases.
function(tumbleshot_targets out)
  set(result "")
  foreach(dependency ${ARGN})
    if(TARGET tumbleshot::${dependency})
      list(APPEND result tumbleshot::${dependency})
    else()
      list(APPEND result ${dependency})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(tumbleshot_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE" ${ARGN})
  tumbleshot_targets(ARG_DEPENDS ${ARG_DEPENDS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  add_library(tumbleshot::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE} tumbleshot_warnings)
  target_link_libraries(${name} PUBLIC tumbleshot_sanitizers)
  if(NOT name STREQUAL "engine")
    target_precompile_headers(${name} REUSE_FROM engine)
  endif()
endfunction()
