# sv_add_test(<name> [GUI] SOURCES ... LIBS ...)
# One GoogleTest executable, its tests registered with CTest one by one. Every test process pins
# its locale, time zone, fonts and data folder in the shared test main (tests/support).
function(sv_add_test name)
    cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    # Test code builds for speed of compilation: light optimisation, line tables only.
    target_compile_options(${name} PRIVATE -O1 -g1)
    if(T_GUI)
        target_link_libraries(${name} PRIVATE sv_testmain_gui ${T_LIBS})
    else()
        target_link_libraries(${name} PRIVATE sv_testmain_core ${T_LIBS})
    endif()
    # Parameterised tests are named by their generated names (or their index), never by the
    # printed bytes of their values, so that the names stay the same from run to run. Listing the
    # tests of a sanitized build on a busy machine can take longer than CMake's default 5 s.
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;TZ=UTC;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1;SV_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    )
endfunction()
