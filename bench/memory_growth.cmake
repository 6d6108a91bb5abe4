# The memory benchmark over a long run of random input (memory_growth_bench.cpp).
# Included from bench/CMakeLists.txt: include(${CMAKE_CURRENT_SOURCE_DIR}/memory_growth.cmake)
if(NOT TARGET benchmark::benchmark)
  find_package(benchmark REQUIRED)
endif()
add_executable(memory_growth_bench ${CMAKE_CURRENT_LIST_DIR}/memory_growth_bench.cpp)
target_link_libraries(memory_growth_bench PRIVATE game benchmark::benchmark benchmark::benchmark_main)
set_target_properties(memory_growth_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
