# Compiler flags shared by every target of ours. Third-party headers come in as
# system includes, so -Werror only ever fires on our own code.
function(zr_target_defaults target)
  # Designated initializers leave the other members at their defaults on purpose.
  # -Wshadow=local is GCC's; clang (for the fuzz build) does not know it.
  set(shadow_local "")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(shadow_local -Wshadow=local)
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic ${shadow_local}
                                           -Wno-missing-field-initializers)
  if(ZR_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # The sanitizer builds are the checking builds: they check which thread
  # uses an object of one thread at a time (toolkit/foundation/sequence_checker.h).
  if(ZR_SANITIZE)
    target_compile_definitions(${target} PRIVATE ZR_SEQUENCE_CHECKS)
  endif()
  if(ZR_SANITIZE STREQUAL "thread")
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  elseif(ZR_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  # Not with UndefinedBehaviorSanitizer: clang 14 cannot build coroutines
  # with it and the fuzzer's coverage together.
  if(ZR_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address)
  endif()
  # Text leaves QString only on purpose, with an explicit encoding.
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_TO_ASCII
                                               QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()
