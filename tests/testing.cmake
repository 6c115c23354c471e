# vandor_gtest(NAME SOURCES... LIBS ...): a GoogleTest binary registered with ctest.
# Every test runs with the offscreen Qt platform and a throw-away home, so nothing
# reaches the real user's folders or store.
function(vandor_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  vandor_test_env(${name})
endfunction()

# vandor_qtest(NAME SOURCES... LIBS ...): a Qt Test binary registered with ctest.
function(vandor_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  vandor_test_env(${name})
endfunction()

# The temporary and runtime folders are the test's own too: the file manager keeps its
# temporary files there and deletes them at exit.
function(vandor_test_env name)
  set(home ${CMAKE_BINARY_DIR}/test-home/${name})
  file(MAKE_DIRECTORY ${home} ${home}/tmp ${home}/run)
  file(CHMOD ${home}/run PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  # A test that hangs fails within minutes, not at CTest's default of 25.
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;TMPDIR=${home}/tmp;XDG_RUNTIME_DIR=${home}/run;VANDOR_REGISTRY=${home}/registry.sqlite3;LC_ALL=C.UTF-8;TZ=UTC;VANDOR_BIN=${CMAKE_BINARY_DIR}/bin")
endfunction()
