# Warnings are errors for our own code; third-party headers are included as system headers.
add_library(tumbleshot_warnings INTERFACE)
target_compile_options(tumbleshot_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wno-unused-parameter
  -Wno-missing-field-initializers
  -Wno-gnu-zero-variadic-macro-arguments
  -Wno-nested-anon-types
  -Wno-gnu-anonymous-struct)

# TUMBLESHOT_SANITIZE: ON for the address and undefined-behaviour sanitizers (the check preset),
# "thread" for the thread sanitizer (the threads preset, for the worker-thread hand-overs).
add_library(tumbleshot_sanitizers INTERFACE)
if(TUMBLESHOT_SANITIZE STREQUAL "thread")
  target_compile_options(tumbleshot_sanitizers INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tumbleshot_sanitizers INTERFACE -fsanitize=thread)
elseif(TUMBLESHOT_SANITIZE)
  target_compile_options(tumbleshot_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tumbleshot_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# TUMBLESHOT_FUZZ: builds the libFuzzer targets of tests/fuzz (the check preset). The readers they
# feed get the fuzzer's coverage counters (tests/fuzz/CMakeLists.txt), which the address
# sanitizer's runtime takes in the programs that are not fuzzers.
option(TUMBLESHOT_FUZZ "Build the libFuzzer targets (needs TUMBLESHOT_SANITIZE=ON and clang)" OFF)
if(TUMBLESHOT_FUZZ AND (NOT TUMBLESHOT_SANITIZE OR TUMBLESHOT_SANITIZE STREQUAL "thread"))
  message(FATAL_ERROR "TUMBLESHOT_FUZZ needs TUMBLESHOT_SANITIZE=ON (the address sanitizer)")
endif()
