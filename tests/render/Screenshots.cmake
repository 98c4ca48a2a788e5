# Takes the gameplay screenshots under Xvfb and checks them.
set(run xvfb-run -a -s "-screen 0 1280x720x24" ${GALEFORCE} --frames 2)
foreach(shot tornado_on tornado_off level_start level_start_off)
  execute_process(COMMAND ${run} --script ${SCRIPTS}/${shot}.txt --screenshot ${OUT}/${shot}.png
                          --data-dir ${OUT}/data-${shot}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "screenshot ${shot} failed (${code}):\n${out}${err}")
  endif()
endforeach()
execute_process(COMMAND ${CHECK} hud ${OUT}/tornado_on.png RESULT_VARIABLE hud OUTPUT_VARIABLE hudOut)
execute_process(COMMAND ${CHECK} tornado ${OUT}/tornado_on.png ${OUT}/tornado_off.png RESULT_VARIABLE tor OUTPUT_VARIABLE torOut)
execute_process(COMMAND ${CHECK} start ${OUT}/level_start.png ${OUT}/level_start_off.png RESULT_VARIABLE start OUTPUT_VARIABLE startOut)
message("${hudOut}${torOut}${startOut}")
if(NOT hud EQUAL 0 OR NOT tor EQUAL 0 OR NOT start EQUAL 0)
  message(FATAL_ERROR "screenshot checks failed")
endif()
