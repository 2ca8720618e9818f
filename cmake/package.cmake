# The release zip of this Windows build folder, made by every build (it costs
# a copy and a zip): vostrel-<major>.<minor>-win64.zip or -win32.zip, holding
# one folder with the three programs, readme.txt, a sample vostrel.ini and the
# licence notices. scripts/package.sh makes both.
set(VOSTREL_PACKAGE_TOP vostrel-${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(VOSTREL_PACKAGE_ARCH win64)
else()
  set(VOSTREL_PACKAGE_ARCH win32)
endif()
set(VOSTREL_PACKAGE_ZIP ${PROJECT_BINARY_DIR}/${VOSTREL_PACKAGE_TOP}-${VOSTREL_PACKAGE_ARCH}.zip)

set(package_docs readme.txt vostrel.ini THIRD-PARTY-NOTICES.txt)
list(TRANSFORM package_docs PREPEND ${PROJECT_SOURCE_DIR}/package/)
# Packed at every build (a second or two): the entry times come from the
# commit, which a build cannot see change.
add_custom_target(zip ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBUILD_DIR=${PROJECT_BINARY_DIR}
          -DZIP=${VOSTREL_PACKAGE_ZIP} -DTOP=${VOSTREL_PACKAGE_TOP} -P ${PROJECT_SOURCE_DIR}/cmake/make_zip.cmake
  BYPRODUCTS ${VOSTREL_PACKAGE_ZIP}
  DEPENDS ${package_docs} ${PROJECT_SOURCE_DIR}/LICENSE
  COMMENT "Packing ${VOSTREL_PACKAGE_TOP}-${VOSTREL_PACKAGE_ARCH}.zip"
  VERBATIM)
add_dependencies(zip vostrel vostrela vostrel-list)
