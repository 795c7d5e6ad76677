# Copies Data, Beeld and Geluid next to the built program. The top-10 file is
# copied only when the staged folder has none, so playing from the build tree
# keeps its scores across rebuilds.
file(GLOB_RECURSE QUELP_DATA_FILES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/Data/*" "${CMAKE_SOURCE_DIR}/Beeld/*" "${CMAKE_SOURCE_DIR}/Geluid/*")
set(_stamp "${CMAKE_BINARY_DIR}/quelp-data.stamp")
add_custom_command(OUTPUT "${_stamp}"
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DDEST=${QUELP_STAGE_DIR}
            -P "${CMAKE_SOURCE_DIR}/cmake/stage-data.cmake"
    COMMAND ${CMAKE_COMMAND} -E touch "${_stamp}"
    DEPENDS ${QUELP_DATA_FILES} "${CMAKE_SOURCE_DIR}/cmake/stage-data.cmake"
    COMMENT "Staging Data, Beeld and Geluid beside the program"
    VERBATIM)
add_custom_target(quelp_data ALL DEPENDS "${_stamp}")
