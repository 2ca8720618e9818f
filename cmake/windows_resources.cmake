# Icon, manifest and version resource of a shipped Windows program.
set(VOSTREL_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
string(REPLACE "." "," VOSTREL_FILE_VERSION_COMMAS "${VOSTREL_FILE_VERSION}")
# Windows refuses to start a program whose manifest names another architecture.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(MANIFEST_ARCH amd64)
else()
  set(MANIFEST_ARCH x86)
endif()

function(vostrel_windows_resources target description)
  set(PROGRAM ${target})
  set(DESCRIPTION "${description}")
  set(ICON_PATH ${PROJECT_SOURCE_DIR}/src/app/vostrel.ico)
  set(MANIFEST_PATH ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/src/app/vostrel.manifest.in ${MANIFEST_PATH} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/src/app/vostrel.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()
