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
# as the source folder so QFINDTESTDATA finds fixtures beside the test. Each test
# keeps the program's settings file in a folder of its own, so tests that change a
# setting never reach the user's settings or a test running beside them.
# The tests' screen: the offscreen platform with a large desktop screen (2560 x 1600),
# so that windows keep their design sizes (also at a scale of 1.5) unless a test plays
# a smaller screen.
set(ZANT_TEST_PLATFORM "offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/data/screen-2560x1600.json")

function(zant_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  string(REPLACE "." "_" target "tst_${name}")
  add_executable(${target} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE Qt6::Test ${T_LIBS})
  zant_add_test_case(${name} ${target})
endfunction()

# zant_add_test_case(<name> <target> [TIMEOUT <seconds>] [ARGS <args...>])
# One more CTest entry that runs an executable of zant_add_test with arguments (a
# list of test functions, "function:row"), in the same environment.
function(zant_add_test_case name target)
  cmake_parse_arguments(C "" "TIMEOUT" "ARGS" ${ARGN})
  if(NOT C_TIMEOUT)
    set(C_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${target} ${C_ARGS})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=${ZANT_TEST_PLATFORM};QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu;QTWEBENGINE_DISABLE_SANDBOX=1;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name}"
    TIMEOUT ${C_TIMEOUT})
endfunction()

# zant_add_laptop_test(<name> COMMAND <executable> [args...] [SCALE <factor>])
# Runs a test executable (usually some of its functions) off screen on a laptop
# screen of 1366 x 768, at the given Qt scale factor when SCALE is set.
function(zant_add_laptop_test name)
  cmake_parse_arguments(T "" "SCALE" "COMMAND" ${ARGN})
  add_test(NAME ${name} COMMAND ${T_COMMAND})
  zant_set_test_environment(${name}
    "offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/data/screen-1366x768.json" "${T_SCALE}" 300)
endfunction()

# zant_set_test_environment(<name> <platform> <scale> <timeout>)
# The environment of a test run on a laptop's screen: Qt's platform, the scale factor
# (none when empty), the web engine without sandbox and a settings folder of its own.
function(zant_set_test_environment name platform scale timeout)
  set(env "QT_QPA_PLATFORM=${platform}")
  if(scale)
    list(APPEND env "QT_SCALE_FACTOR=${scale}")
  endif()
  list(APPEND env "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu" "QTWEBENGINE_DISABLE_SANDBOX=1"
    "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name}")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${timeout})
endfunction()

# zant_add_x11_test(<name> COMMAND <executable> [args...])
# Runs a test executable (usually some of its functions; name it with
# $<TARGET_FILE:...>) on Qt's X11 platform under a virtual X server of 1366 x 768
# (xvfb-run), for what only a real window system does, such as which windows it
# maps. Registered only where xvfb-run is installed.
function(zant_add_x11_test name)
  cmake_parse_arguments(T "" "" "COMMAND" ${ARGN})
  find_program(ZANT_XVFB_RUN xvfb-run)
  if(NOT ZANT_XVFB_RUN)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${ZANT_XVFB_RUN} -a -s "-screen 0 1366x768x24" ${T_COMMAND})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu;QTWEBENGINE_DISABLE_SANDBOX=1;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name}"
    TIMEOUT 300)
endfunction()

# zant_add_x11_wm_test(<name> COMMAND <executable> [args...] [SCALE <factor>] [SCREEN <WxH>])
# Runs a test executable (name it with $<TARGET_FILE:...>) on Qt's X11 platform under
# a virtual X server of a laptop's size (1366 x 768, or SCREEN's size in screen pixels)
# with a window manager (openbox), for what only a desktop does: framing, placing and
# mapping the windows. Registered only where Xvfb and openbox are installed
# (scripts/install-deps.sh installs them).
function(zant_add_x11_wm_test name)
  cmake_parse_arguments(T "" "SCALE;SCREEN" "COMMAND" ${ARGN})
  find_program(ZANT_XVFB Xvfb)
  find_program(ZANT_OPENBOX openbox)
  if(NOT ZANT_XVFB OR NOT ZANT_OPENBOX)
    return()
  endif()
  add_test(NAME ${name} COMMAND bash ${PROJECT_SOURCE_DIR}/tests/support/run-x11-wm.sh ${T_COMMAND})
  zant_set_test_environment(${name} xcb "${T_SCALE}" 900)
  if(T_SCREEN)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "ZANT_X11_SCREEN=${T_SCREEN}")
  endif()
endfunction()

# zant_add_bench(<name> SOURCES <files...> [LIBS <targets...>])
# A benchmark program, linked with what the benchmarks share (bench/support).
function(zant_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${B_SOURCES})
  target_link_libraries(bench_${name} PRIVATE bench_support benchmark::benchmark ${B_LIBS})
endfunction()

# zant_add_fuzzer(<name> SOURCES <files...> [LIBS <targets...>])
function(zant_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(fuzz_${name} ${F_SOURCES})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
endfunction()

# zant_install_program(<target> <entry>)
# Installs a program to <prefix>/bin with its desktop entry and icon: <entry>.desktop,
# configured from <entry>.desktop.in beside the calling CMakeLists.txt (@ZANT_LAUNCHER@
# is the installed zant-launch.sh, @ZANT_BINDIR@ the installed program folder), to
# share/applications, and <entry>.svg to share/icons/hicolor/scalable/apps. The
# configured entries are listed in the global property ZANT_DESKTOP_ENTRIES.
function(zant_install_program target entry)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(ZANT_LAUNCHER ${CMAKE_INSTALL_FULL_DATADIR}/zant/zant-launch.sh)
  set(ZANT_BINDIR ${CMAKE_INSTALL_FULL_BINDIR})
  set(desktop ${CMAKE_CURRENT_BINARY_DIR}/${entry}.desktop)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${entry}.desktop.in ${desktop} @ONLY)
  install(FILES ${desktop} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/${entry}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  set_property(GLOBAL APPEND PROPERTY ZANT_DESKTOP_ENTRIES ${desktop})
endfunction()

# zant_register_kind(<target> <function>)
# Declares that <target> defines `void <function>(zant::kit::KindRegistry &)`, which
# installs the kind's windows in the kind registry. zant_add_kinds_target() turns
# every declaration into the zant_kinds library (registerAllKinds).
function(zant_register_kind target fn)
  set_property(GLOBAL APPEND PROPERTY ZANT_KIND_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY ZANT_KIND_FUNCTIONS ${fn})
endfunction()

function(zant_add_kinds_target)
  get_property(targets GLOBAL PROPERTY ZANT_KIND_TARGETS)
  get_property(functions GLOBAL PROPERTY ZANT_KIND_FUNCTIONS)
  set(decls "")
  set(calls "")
  foreach(fn IN LISTS functions)
    string(APPEND decls "void ${fn}(zant::kit::KindRegistry &);\n")
    string(APPEND calls "    ${fn}(registry);\n")
  endforeach()
  set(out ${CMAKE_BINARY_DIR}/generated/kinds_all.cpp)
  file(CONFIGURE OUTPUT ${out} CONTENT
"// Generated by the build from the zant_register_kind calls; do not edit.
#include \"shared/kit/kindregistry.h\"

${decls}
void zant::kit::registerAllKinds(zant::kit::KindRegistry &registry)
{
    (void)registry;
${calls}}
" @ONLY)
  add_library(zant_kinds STATIC ${out})
  target_link_libraries(zant_kinds PUBLIC shared_kit ${targets})
endfunction()

# zant_write_target_folders(): writes <build>/zant-target-folders.txt, every target
# of the project with the folder that defines it ("target<TAB>folder" a line, the
# folder relative to the source root). scripts/check_build_graph.py reads it to
# find cycles between folders.
function(zant_write_target_folders)
  set(text "")
  _zant_collect_target_folders(${PROJECT_SOURCE_DIR} text)
  file(WRITE ${PROJECT_BINARY_DIR}/zant-target-folders.txt "${text}")
endfunction()

function(_zant_collect_target_folders dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  if(rel STREQUAL "")
    set(rel ".")
  endif()
  set(collected "${${out}}")
  foreach(t IN LISTS targets)
    string(APPEND collected "${t}\t${rel}\n")
  endforeach()
  foreach(sub IN LISTS subdirs)
    _zant_collect_target_folders(${sub} collected)
  endforeach()
  set(${out} "${collected}" PARENT_SCOPE)
endfunction()
