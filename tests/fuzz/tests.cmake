# Every input of the fuzz corpus, the crashes the fuzzers once found among them, goes through
# its entry point again: built with a small replay main instead of libFuzzer, so the ordinary
# compiler and sanitizers run it like any other test.
foreach(target data_loader input_script)
  add_executable(${target}_fuzz_replay
    ${CMAKE_CURRENT_LIST_DIR}/${target}_fuzzer.cpp ${CMAKE_CURRENT_LIST_DIR}/replay_main.cpp)
  target_link_libraries(${target}_fuzz_replay PRIVATE game)
  target_compile_definitions(${target}_fuzz_replay PRIVATE SOCCER_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME fuzz_replay_${target}
    COMMAND ${target}_fuzz_replay ${CMAKE_CURRENT_LIST_DIR}/corpus/${target})
  set_tests_properties(fuzz_replay_${target} PROPERTIES LABELS fuzz TIMEOUT 600)
endforeach()
