# Runs the game with a script (and EXTRA arguments, a list) and checks its exit code and a piece
# of its output.
execute_process(COMMAND ${GALEFORCE} --headless --script ${SCRIPT} --data-dir ${DATA} ${EXTRA}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL ${EXPECT_CODE})
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\n${out}${err}")
endif()
string(FIND "${out}${err}" "${EXPECT_OUTPUT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "output lacks '${EXPECT_OUTPUT}':\n${out}${err}")
endif()
