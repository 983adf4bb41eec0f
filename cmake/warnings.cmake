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
