# Sanitizer and fuzzing builds.
#
#   -DVORLAN_SANITIZE=address,undefined   the program and every test built with those sanitizers;
#                                         any undefined behaviour stops the program (no recovery).
#   -DVORLAN_FUZZ=ON                      (clang only) also builds the libFuzzer targets in fuzz/;
#                                         everything else is then compiled with fuzzer-no-link, so
#                                         one build serves both the sanitizer test pass and fuzzing.
#
# scripts/test.sh configures such a build in build-sanitize with clang.

set(VORLAN_SANITIZE "" CACHE STRING "Comma-separated sanitizers to build with (e.g. address,undefined)")
option(VORLAN_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

set(vorlan_sanitize_flags "")
if(VORLAN_SANITIZE)
  set(vorlan_sanitizers "${VORLAN_SANITIZE}")
  if(VORLAN_FUZZ)
    string(APPEND vorlan_sanitizers ",fuzzer-no-link")
  endif()
  list(APPEND vorlan_sanitize_flags "-fsanitize=${vorlan_sanitizers}" -fno-sanitize-recover=all
       -fno-omit-frame-pointer)
elseif(VORLAN_FUZZ)
  list(APPEND vorlan_sanitize_flags -fsanitize=fuzzer-no-link)
endif()

if(VORLAN_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VORLAN_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()

if(vorlan_sanitize_flags)
  add_compile_options(${vorlan_sanitize_flags})
  # fuzzer-no-link is a compile-time instrumentation only; the link needs the other runtimes.
  if(VORLAN_SANITIZE)
    add_link_options("-fsanitize=${VORLAN_SANITIZE}")
  endif()
  message(STATUS "Sanitizer flags: ${vorlan_sanitize_flags}")
endif()
