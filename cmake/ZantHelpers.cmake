# ZANT_ONLY: an optional list of folders (relative to the source root, e.g.
# "shared/core;tests/shared/core") to configure alone, for building one area
# while others are being rewritten.
set(ZANT_ONLY "" CACHE STRING "Configure only these folders (empty: all)")

function(zant_wanted abs out)
  if(NOT ZANT_ONLY)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
  foreach(prefix IN LISTS ZANT_ONLY)
    if(rel STREQUAL prefix OR rel MATCHES "^${prefix}/")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Adds every sub-folder of DIR (recursively) that holds a CMakeLists.txt. Folders
# are visited in name order; a folder with its own CMakeLists.txt is responsible
# for its children.
function(zant_add_subdirs dir)
  set(abs ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(NOT IS_DIRECTORY ${abs})
    return()
  endif()
  if(EXISTS ${abs}/CMakeLists.txt)
    zant_wanted(${abs} wanted)
    if(wanted)
      add_subdirectory(${abs})
    endif()
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${abs}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child})
      zant_add_subdirs(${child})
    endif()
  endforeach()
endfunction()

# zant_add_test(<name> SOURCES <files...> [LIBS <targets...>] [DATA <dir>])
# One Qt Test executable registered with CTest, run off screen. DATA is passed
# as the source folder so QFINDTESTDATA finds fixtures beside the test.
function(zant_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  string(REPLACE "." "_" target "tst_${name}")
  add_executable(${target} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE Qt6::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${target})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu;QTWEBENGINE_DISABLE_SANDBOX=1"
    TIMEOUT 300)
endfunction()

# zant_add_bench(<name> SOURCES <files...> [LIBS <targets...>])
function(zant_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${B_SOURCES})
  target_link_libraries(bench_${name} PRIVATE benchmark::benchmark ${B_LIBS})
endfunction()

# zant_add_fuzzer(<name> SOURCES <files...> [LIBS <targets...>])
function(zant_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(fuzz_${name} ${F_SOURCES})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
endfunction()
