# The committed art, music and sound must be what the generator writes from the current
# sources: regenerate into a scratch tree and compare file by file.
if(TARGET assetgen)
  add_test(NAME assets_up_to_date
    COMMAND ${CMAKE_COMMAND}
      -DASSETGEN=$<TARGET_FILE:assetgen>
      -DREPO=${CMAKE_SOURCE_DIR}
      -DSCRATCH=${CMAKE_BINARY_DIR}/assets-regenerated
      -P ${CMAKE_CURRENT_LIST_DIR}/check_up_to_date.cmake)
  set_tests_properties(assets_up_to_date PROPERTIES LABELS game TIMEOUT 300)
endif()
