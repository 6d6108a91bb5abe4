# The soak: soak_match plays one seeded run with a random human and checks every frame; the
# ./soak command runs many at once. ./test runs a short soak of seeds that pass today, and the
# checker's and the random player's own tests, under the label "soak".
add_library(soak_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/frame_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/play_checker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/random_player.cpp)
target_include_directories(soak_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(soak_support PUBLIC game)

add_executable(soak_match ${CMAKE_CURRENT_LIST_DIR}/soak_match.cpp)
target_link_libraries(soak_match PRIVATE soak_support)

file(GLOB soak_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(soak_tests ${soak_test_sources})
target_link_libraries(soak_tests PRIVATE soak_support GTest::gtest GTest::gtest_main GTest::gmock)
gtest_discover_tests(soak_tests PROPERTIES LABELS soak DISCOVERY_TIMEOUT 60)

# Seeds that pass on this branch: an active and an idle human in friendlies (the idle one in
# Chinese), and an active one in the cup (in Chinese too).
set(SOAK_SHORT_SEEDS 18 2 7)
string(REPLACE ";" " " soak_short_seeds "${SOAK_SHORT_SEEDS}")
add_test(NAME soak_short
  COMMAND ${CMAKE_SOURCE_DIR}/soak --no-build --bin $<TARGET_FILE:soak_match>
    --out ${CMAKE_BINARY_DIR}/soak-short --jobs 3 --seeds "${soak_short_seeds}")
set_tests_properties(soak_short PROPERTIES LABELS soak PROCESSORS 3 TIMEOUT 900)
