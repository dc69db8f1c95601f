# Builds the .deb from the finished build tree (nothing is compiled again), unpacks it with dpkg -x
# into a clean folder, plays the unpacked binary, and checks the package's Depends: exactly what
# dpkg-shlibdeps finds for the binary, plus the font packages of the set-up list and notify-send's.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DPACKAGES_LIST=setup/packages.txt -P debian_package.cmake

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY "${WORK_DIR}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "failed (${code}): ${ARGN}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

# "a (>= 1), b" as a sorted list of its entries.
function(entries text out)
  string(REGEX REPLACE "[ \n]*,[ \n]*" ";" list "${text}")
  string(STRIP "${list}" list)
  list(SORT list)
  set(${out} "${list}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/unpacked")
run(cpack -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}/out")
file(GLOB debs "${WORK_DIR}/out/munyari_*_*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one munyari_VERSION_ARCH.deb, found: ${debs}")
endif()
run(dpkg -x "${debs}" "${WORK_DIR}/unpacked")
run(dpkg-deb -f "${debs}" Depends)
set(depends_text "${run_output}")
entries("${depends_text}" depends)

set(binary "${WORK_DIR}/unpacked/usr/bin/munyari")
run(${CMAKE_COMMAND} -E env --unset=MUNYARI_ASSETS --unset=MUNYARI_SOUNDS "${binary}" --headless --frames 1)

# dpkg-shlibdeps wants a source package around the binary.
file(WRITE "${WORK_DIR}/debian/control" "Source: munyari\n\nPackage: munyari\nArchitecture: any\n")
run(dpkg-shlibdeps -O "${binary}")
string(REGEX REPLACE "^shlibs:Depends=" "" shlibs "${run_output}")
string(STRIP "${shlibs}" shlibs)
file(STRINGS "${PACKAGES_LIST}" fonts REGEX "^fonts-")
string(REPLACE ";" ", " fonts_text "${fonts}")
entries("${shlibs}, ${fonts_text}, libnotify-bin, xdg-utils" expected)
if(NOT depends STREQUAL expected)
  message(FATAL_ERROR "Depends of the package:\n  ${depends}\nexpected (dpkg-shlibdeps, fonts, notify-send, xdg-open):\n  ${expected}")
endif()
message(STATUS "Depends: ${depends_text}")
file(REMOVE_RECURSE "${WORK_DIR}")
