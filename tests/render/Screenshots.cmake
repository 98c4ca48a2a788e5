# Takes the gameplay screenshots under Xvfb and checks them.
set(run xvfb-run -a -s "-screen 0 1280x720x24" ${GALEFORCE} --frames 2)
foreach(shot on off)
  execute_process(COMMAND ${run} --script ${SCRIPTS}/tornado_${shot}.txt --screenshot ${OUT}/tornado_${shot}.png
                          --data-dir ${OUT}/data-${shot}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "screenshot ${shot} failed (${code}):\n${out}${err}")
  endif()
endforeach()
execute_process(COMMAND ${CHECK} hud ${OUT}/tornado_on.png RESULT_VARIABLE hud OUTPUT_VARIABLE hudOut)
execute_process(COMMAND ${CHECK} tornado ${OUT}/tornado_on.png ${OUT}/tornado_off.png RESULT_VARIABLE tor OUTPUT_VARIABLE torOut)
# The garage with each of the five vehicles on the turntable, and with none.
set(garage "")
foreach(car 0 1 2 3 4 empty)
  if(car STREQUAL "empty")
    set(pick "set-active Car0 off\n")
  else()
    set(pick "click CarSelect(${car})\n")
  endif()
  file(WRITE ${OUT}/garage_${car}.txt "load \"Vehicle Selection\"\nframes 30\n${pick}frames 2\n")
  execute_process(COMMAND ${run} --script ${OUT}/garage_${car}.txt --screenshot ${OUT}/garage_${car}.png
                          --data-dir ${OUT}/data-garage
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "garage screenshot ${car} failed (${code}):\n${out}${err}")
  endif()
  if(NOT car STREQUAL "empty")
    list(APPEND garage ${OUT}/garage_${car}.png)
  endif()
endforeach()
execute_process(COMMAND ${CHECK} shapes ${OUT}/garage_empty.png ${garage}
                RESULT_VARIABLE cars OUTPUT_VARIABLE carsOut)
message("${hudOut}${torOut}${carsOut}")
if(NOT hud EQUAL 0 OR NOT tor EQUAL 0 OR NOT cars EQUAL 0)
  message(FATAL_ERROR "screenshot checks failed")
endif()
