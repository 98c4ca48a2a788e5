# The bench's halves: a part left out of every other frame draws fewer primitives in those frames.
foreach(part ground objects ui)
  file(REMOVE_RECURSE ${OUT}/data-bench-${part})
  execute_process(COMMAND xvfb-run -a -s "-screen 0 1280x720x24" ${GALEFORCE} --bench-frames 16
                          --quality 0 --bench-skip ${part} --data-dir ${OUT}/data-bench-${part}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "bench without the ${part} failed (${code}):\n${out}${err}")
  endif()
  if(NOT out MATCHES "every other frame without the ${part}.*  with  .*  without  .*"
     OR NOT out MATCHES "primitives per frame: median ([0-9]+) with it, ([0-9]+) without")
    message(FATAL_ERROR "bench without the ${part}: no halves in its report:\n${out}")
  endif()
  if(NOT CMAKE_MATCH_2 LESS CMAKE_MATCH_1)
    message(FATAL_ERROR "bench without the ${part}: ${CMAKE_MATCH_2} primitives a frame without "
                        "it, ${CMAKE_MATCH_1} with it:\n${out}")
  endif()
  message(STATUS "without the ${part}: ${CMAKE_MATCH_2} primitives a frame, ${CMAKE_MATCH_1} with it")
endforeach()
# The ground alone: fewer primitives than the whole frame, and the report says so.
file(REMOVE_RECURSE ${OUT}/data-bench-only)
execute_process(COMMAND xvfb-run -a -s "-screen 0 1280x720x24" ${GALEFORCE} --bench-frames 16
                        --quality 0 --bench-only ground --data-dir ${OUT}/data-bench-only
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "drawn: only the ground"
   OR NOT out MATCHES "primitives per frame \\(triangles and points\\): median ([0-9]+)")
  message(FATAL_ERROR "bench of the ground alone failed (${code}):\n${out}${err}")
endif()
if(NOT CMAKE_MATCH_1 GREATER 0 OR NOT CMAKE_MATCH_1 LESS 1500)
  message(FATAL_ERROR "bench of the ground alone: ${CMAKE_MATCH_1} primitives a frame:\n${out}")
endif()
message(STATUS "the ground alone: ${CMAKE_MATCH_1} primitives a frame")
