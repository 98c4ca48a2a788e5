# Takes the screenshots under Xvfb, each from a fresh data folder, and checks them.
set(run xvfb-run -a -s "-screen 0 1280x720x24" ${GALEFORCE} --frames 2)
foreach(shot tornado_on tornado_off level_selection exit_dialog exit_popin level_start
             level_start_off)
  file(REMOVE_RECURSE ${OUT}/data-${shot})
  execute_process(COMMAND ${run} --script ${SCRIPTS}/${shot}.txt --screenshot ${OUT}/${shot}.png
                          --data-dir ${OUT}/data-${shot}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "screenshot ${shot} failed (${code}):\n${out}${err}")
  endif()
endforeach()
# The start of level 1 again at the low detail tier, which shades the world faceted; and of a
# desert level, whose sky is as pale as the tornado.
foreach(shot level_start level_start_off desert_start desert_start_off)
  file(REMOVE_RECURSE ${OUT}/data-${shot}_low)
  execute_process(COMMAND ${run} --quality 0 --script ${SCRIPTS}/${shot}.txt
                          --screenshot ${OUT}/${shot}_low.png --data-dir ${OUT}/data-${shot}_low
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "screenshot ${shot} at low detail failed (${code}):\n${out}${err}")
  endif()
endforeach()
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
set(failed FALSE)
foreach(check "hud;tornado_on" "tornado;tornado_on;tornado_off" "levels;level_selection"
              "dialog;exit_dialog" "popin;exit_popin"
              "shapes;garage_empty;garage_0;garage_1;garage_2;garage_3;garage_4"
              "start;level_start;level_start_off" "start;level_start_low;level_start_off_low"
              "storm;desert_start_low;desert_start_off_low")
  list(POP_FRONT check mode)
  list(TRANSFORM check PREPEND ${OUT}/)
  list(TRANSFORM check APPEND .png)
  execute_process(COMMAND ${CHECK} ${mode} ${check} RESULT_VARIABLE code OUTPUT_VARIABLE out)
  message("${out}")
  if(NOT code EQUAL 0)
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "screenshot checks failed")
endif()
