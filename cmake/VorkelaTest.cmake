include(GoogleTest)
find_package(GTest REQUIRED)

# vorkela_test_binary(<name> <sources...>)
# One GoogleTest binary over the windows library, built into tests/ with the
# shared precompiled header. The path of the working database built from db/
# is compiled in as VORKELA_TEST_WTB, so tests copy it into a temporary
# program folder.
function(vorkela_test_binary name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE vorkela_testsupport GTest::gtest)
  target_precompile_headers(${name} REUSE_FROM vorkela_test_main)
  add_dependencies(${name} vorkela_wtb)
  add_dependencies(vorkela_tests ${name})
  target_compile_definitions(${name} PRIVATE
    VORKELA_TEST_WTB="${VORKELA_WTB_FILE}" VORKELA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endfunction()

# vorkela_test(<name> SOURCES <files...> LIBS <libs...>)
# A test binary whose tests run one by one, headless (offscreen Qt platform),
# with a per-test timeout.
function(vorkela_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  vorkela_test_binary(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 120
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
