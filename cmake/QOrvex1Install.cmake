# Installs the library, its headers, a CMake package and a pkg-config file, all under the
# names of this Qt build (QORVEX_NAME: QOrvex1 for Qt 5, QOrvex1Qt6 for Qt 6), so that the
# two builds install into one prefix without a file in common.
include(CMakePackageConfigHelpers)

set(QORVEX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/${QORVEX_NAME})
set(QORVEX_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/${QORVEX_NAME})

install(TARGETS QOrvex1 EXPORT ${QORVEX_NAME}Targets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/QOrvex1/
    DESTINATION ${QORVEX_INSTALL_INCLUDE_ROOT}/QOrvex1 COMPONENT dev)
install(FILES
    ${QORVEX_GENERATED_INCLUDE_DIR}/QOrvex1/qorvex1_export.h
    ${QORVEX_GENERATED_INCLUDE_DIR}/QOrvex1/qorvex1_version.h
    DESTINATION ${QORVEX_INSTALL_INCLUDE_ROOT}/QOrvex1 COMPONENT dev)

install(EXPORT ${QORVEX_NAME}Targets NAMESPACE ${QORVEX_NAME}:: DESTINATION ${QORVEX_CMAKE_DIR}
    COMPONENT dev)

# The host pack's sources, so that installed hosts can compile it in too.
set(QORVEX_HOSTPACK_INSTALL_DIR ${QORVEX_INSTALL_DATA_DIR}/hostpack)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/hostpack/ DESTINATION ${QORVEX_HOSTPACK_INSTALL_DIR}
    COMPONENT dev)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/QOrvexHostPack.cmake DESTINATION ${QORVEX_CMAKE_DIR}
    COMPONENT dev)
set(QORVEX_HOSTPACK_QRC_INSTALLED ${QORVEX_HOSTPACK_INSTALL_DIR}/orvex1-hostpack.qrc)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QOrvex1Config.cmake.in
    ${PROJECT_BINARY_DIR}/${QORVEX_NAME}Config.cmake
    INSTALL_DESTINATION ${QORVEX_CMAKE_DIR}
    PATH_VARS QORVEX_HOSTPACK_QRC_INSTALLED)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/${QORVEX_NAME}ConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/${QORVEX_NAME}Config.cmake
    ${PROJECT_BINARY_DIR}/${QORVEX_NAME}ConfigVersion.cmake
    DESTINATION ${QORVEX_CMAKE_DIR} COMPONENT dev)

# The pkg-config file finds its prefix from where it lies, so the installed tree can be
# moved (or installed with cmake --install --prefix) and still be found.
set(QORVEX_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH QORVEX_PC_PREFIX /${QORVEX_PC_DIR} /)
string(REGEX REPLACE "/$" "" QORVEX_PC_PREFIX "${QORVEX_PC_PREFIX}")
if(QORVEX_QT_MAJOR STREQUAL "5")
    set(QORVEX_PC_REQUIRES "Qt5Widgets >= 5.15 Qt5Xml >= 5.15")
else()
    set(QORVEX_PC_REQUIRES "Qt6Widgets >= 6.4 Qt6Xml >= 6.4")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/QOrvex1.pc.in ${PROJECT_BINARY_DIR}/${QORVEX_NAME}.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${QORVEX_NAME}.pc DESTINATION ${QORVEX_PC_DIR} COMPONENT dev)
