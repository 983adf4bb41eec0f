# g++ 12 miscompiles coroutines: a temporary inside co_await can be freed twice and
# `if (co_await x)` can skip its whole body. Refuse it instead of failing at run time.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "Tumbleshot needs clang 19: g++ miscompiles C++20 coroutines "
                      "(temporaries in co_await freed twice). Use the CMake presets.")
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
  message(FATAL_ERROR "Tumbleshot needs clang 19 or newer, found ${CMAKE_CXX_COMPILER_VERSION}")
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # A precompiled header is only cacheable without its timestamp, and the setting has to reach
  # each compile, not just this configure step.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()
