# Puts the release zip together from a built Windows build folder:
#
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DZIP=... -DTOP=vostrel-1.15 -P make_zip.cmake
#
# The same commit gives the same bytes in any folder, on any day, in any time
# zone: fixed file modes, entry times from the commit, entries in sorted order.
foreach(var SOURCE_DIR BUILD_DIR ZIP TOP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_zip.cmake needs -D${var}=...")
  endif()
endforeach()

set(stage ${BUILD_DIR}/package)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/${TOP})

set(entries)
foreach(program src/app/vostrel.exe src/app/vostrela.exe tools/vostrel-list.exe)
  get_filename_component(name ${program} NAME)
  file(COPY_FILE ${BUILD_DIR}/${program} ${stage}/${TOP}/${name})
  list(APPEND entries ${TOP}/${name})
endforeach()
foreach(doc readme.txt vostrel.ini THIRD-PARTY-NOTICES.txt)
  file(COPY_FILE ${SOURCE_DIR}/package/${doc} ${stage}/${TOP}/${doc})
  list(APPEND entries ${TOP}/${doc})
endforeach()
# Notepad before Windows 10 shows a file with LF alone as one long line.
file(READ ${SOURCE_DIR}/LICENSE license)
string(REPLACE "\r\n" "\n" license "${license}")
string(REPLACE "\n" "\r\n" license "${license}")
file(WRITE ${stage}/${TOP}/LICENSE "${license}")
list(APPEND entries ${TOP}/LICENSE)

foreach(entry IN LISTS entries)
  file(CHMOD ${stage}/${entry} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
list(SORT entries)

# Entry times: SOURCE_DATE_EPOCH when given, else the commit's time.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_failed)
  if(git_failed OR NOT epoch MATCHES "^[0-9]+$")
    set(epoch 946684800)  # no git: 2000-01-01
  endif()
endif()
# A zip stores local times: the zone is pinned so the bytes do not depend on
# it. Info-ZIP's zip with -X writes no access or change times, which
# "cmake -E tar --format=zip" does (and those differ from build to build).
set(ENV{TZ} UTC)
find_program(ZIP_PROGRAM zip)
if(NOT ZIP_PROGRAM)
  message(FATAL_ERROR "the release zip needs Info-ZIP's zip (Debian package zip)")
endif()
foreach(entry IN LISTS entries)
  execute_process(COMMAND touch -d @${epoch} ${entry} WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not set the time of ${entry}")
  endif()
endforeach()
file(REMOVE ${ZIP})
execute_process(COMMAND ${ZIP_PROGRAM} -X -D -q -9 ${ZIP} ${entries}
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not write ${ZIP}")
endif()
