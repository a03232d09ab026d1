# Fuzz targets: libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, clang only.
# The list of targets is fuzz/Targets.cmake, one line each; it is read twice: the fuzz build
# (OMBREL_FUZZ) makes an executable of each, the normal build a test that runs it.
option(OMBREL_FUZZ "Build the fuzz targets of fuzz/ (needs clang: -DCMAKE_CXX_COMPILER=clang++)" OFF)
set(OMBREL_FUZZ_BUILD_DIR "${PROJECT_SOURCE_DIR}/build-fuzz" CACHE PATH
    "Where the normal build's tests find the fuzz targets")
set(OMBREL_FUZZ_SECONDS 30 CACHE STRING "How long each fuzz test tries new inputs beyond its corpus")

function(ombrel_apply_fuzzing target)
  if(OMBREL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      message(FATAL_ERROR "OMBREL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Every library is instrumented; only the fuzz executables link the fuzzer's main.
    set(flags -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
              -fno-omit-frame-pointer -g)
    target_compile_options(${target} INTERFACE ${flags})
    target_link_options(${target} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()
