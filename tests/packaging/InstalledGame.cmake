# Installs the build into a fresh prefix outside the source tree, moves the prefix elsewhere and
# plays a level with the installed game from an unrelated folder. Under strace (when there) no
# file of the source tree (the build folder included) may be touched.
string(RANDOM LENGTH 8 tag)
set(work /tmp/galeforce-install-${tag})
file(REMOVE_RECURSE ${work})

function(fail what)
  file(REMOVE_RECURSE ${work})
  message(FATAL_ERROR "${what}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${work}/prefix
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  fail("cmake --install failed (${code}): ${err}")
endif()
file(RENAME ${work}/prefix ${work}/moved)
set(root ${work}/moved)
foreach(file ${BINDIR}/galeforce ${BINDIR}/galeforce_drivetrain_demo share/galeforce/config/settings.json
             share/galeforce/fonts/DejaVuSans-Bold.ttf share/applications/galeforce.desktop
             share/icons/hicolor/48x48/apps/galeforce.png share/icons/hicolor/256x256/apps/galeforce.png
             share/doc/galeforce/copyright share/doc/galeforce/changelog.gz
             share/man/man6/galeforce.6.gz)
  if(NOT EXISTS ${root}/${file})
    fail("the install lacks ${file}")
  endif()
endforeach()

set(game ${root}/${BINDIR}/galeforce)
file(MAKE_DIRECTORY ${work}/cwd)
set(trace)
find_program(STRACE strace)
if(STRACE)
  # Where tracing is not allowed (no ptrace), the level is still played, untraced.
  execute_process(COMMAND ${STRACE} -o /dev/null true RESULT_VARIABLE traced OUTPUT_QUIET ERROR_QUIET)
  if(NOT traced EQUAL 0)
    message(STATUS "strace cannot trace here; the source tree check is skipped")
    set(STRACE "")
  endif()
endif()
if(STRACE)
  set(trace ${STRACE} -f -qq -s 4096 -e trace=%file -o ${work}/files.log)
endif()
# The leak checker does not run under ptrace.
set(ENV{ASAN_OPTIONS} detect_leaks=0)
execute_process(COMMAND ${trace} ${game} --headless --autoplay --level 1 --data-dir ${work}/data
                WORKING_DIRECTORY ${work}/cwd
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "saved \"GameOver\" = \"LevelCompleted\"")
  fail("the installed game did not win level 1 (exit ${code}):\n${out}${err}")
endif()
if(STRACE)
  file(READ ${work}/files.log files)
  string(FIND "${files}" "${SOURCE}" at)
  if(NOT at EQUAL -1)
    string(SUBSTRING "${files}" ${at} 300 around)
    fail("the installed game touched the source tree: ...${around}")
  endif()
endif()

execute_process(COMMAND ${game} --version RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out STREQUAL "galeforce ${VERSION}\n")
  fail("--version printed '${out}' (exit ${code})")
endif()

# Without its settings the installed game names where they belong and reads nothing else.
file(RENAME ${root}/share/galeforce/config ${work}/config-away)
execute_process(COMMAND ${game} --headless --frames 1 --data-dir ${work}/data
                WORKING_DIRECTORY ${work}/cwd
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${err}" "${root}/share/galeforce/config/settings.json" at)
if(NOT code EQUAL 2 OR at EQUAL -1)
  fail("without its settings the game exited ${code}:\n${out}${err}")
endif()
file(REMOVE_RECURSE ${work})
