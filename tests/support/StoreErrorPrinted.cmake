# A damaged store found when the game starts is told on the console, verbose or not.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
file(WRITE ${DATA}/prefs.db "not a database, just words\n")
execute_process(COMMAND ${GALEFORCE} --headless --frames 2 --data-dir ${DATA}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}\n${out}${err}")
endif()
string(FIND "${err}" "[error] Saved preferences: ${DATA}/prefs.db can't be used (it is corrupt); kept it as" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the set-aside was not printed:\n${out}${err}")
endif()
