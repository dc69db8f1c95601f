# Installs the build into a fresh prefix and plays the installed binary as a player's menu starts
# it: no MUNYARI_* variables, so it must find its files from its own place. Then the desktop entry
# and the AppStream metadata must pass their validators.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DICON_SIZES=16;22;... -P installed_game.cmake

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "failed (${code}): ${ARGN}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix with space")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")

set(log "${WORK_DIR}/run.log")
run(${CMAKE_COMMAND} -E env --unset=MUNYARI_ASSETS --unset=MUNYARI_SOUNDS
    "${prefix}/bin/munyari" --headless --frames 1 --log "${log}")
file(READ "${log}" log_text)
string(FIND "${log_text}" "assets in ${prefix}/share/munyari/assets, sounds in ${prefix}/share/munyari/sounds" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed binary did not use its installed files:\n${log_text}")
endif()
# Every picture and sound arrived.
run(${CMAKE_COMMAND} -E env --unset=MUNYARI_ASSETS --unset=MUNYARI_SOUNDS "${prefix}/bin/munyari" --check-assets)

foreach(size ${ICON_SIZES})
  set(icon "${prefix}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
  if(NOT EXISTS "${icon}")
    message(FATAL_ERROR "no icon of ${size} pixels: ${icon}")
  endif()
endforeach()
if(NOT EXISTS "${prefix}/share/icons/hicolor/scalable/apps/${APP_ID}.svg")
  message(FATAL_ERROR "no scalable icon")
endif()

run(desktop-file-validate "${prefix}/share/applications/${APP_ID}.desktop")
if(NOT run_output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate has remarks:\n${run_output}")
endif()
run(appstreamcli validate --no-net "${prefix}/share/metainfo/${APP_ID}.metainfo.xml")
file(REMOVE_RECURSE "${WORK_DIR}")
