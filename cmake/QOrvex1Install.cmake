# Installs the library, its headers, a CMake package and a pkg-config file.
include(CMakePackageConfigHelpers)

set(QORVEX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QOrvex1)

install(TARGETS QOrvex1 EXPORT QOrvex1Targets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/QOrvex1/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/QOrvex1)
install(FILES
    ${QORVEX_GENERATED_INCLUDE_DIR}/QOrvex1/qorvex1_export.h
    ${QORVEX_GENERATED_INCLUDE_DIR}/QOrvex1/qorvex1_version.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/QOrvex1)

install(EXPORT QOrvex1Targets NAMESPACE QOrvex1:: DESTINATION ${QORVEX_CMAKE_DIR})

# The host pack's sources, so that installed hosts can compile it in too.
set(QORVEX_HOSTPACK_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/QOrvex1/hostpack)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/hostpack/ DESTINATION ${QORVEX_HOSTPACK_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/cmake/QOrvexHostPack.cmake DESTINATION ${QORVEX_CMAKE_DIR})
set(QORVEX_HOSTPACK_QRC_INSTALLED ${QORVEX_HOSTPACK_INSTALL_DIR}/orvex1-hostpack.qrc)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QOrvex1Config.cmake.in
    ${PROJECT_BINARY_DIR}/QOrvex1Config.cmake
    INSTALL_DESTINATION ${QORVEX_CMAKE_DIR}
    PATH_VARS QORVEX_HOSTPACK_QRC_INSTALLED)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QOrvex1ConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/QOrvex1Config.cmake
    ${PROJECT_BINARY_DIR}/QOrvex1ConfigVersion.cmake
    DESTINATION ${QORVEX_CMAKE_DIR})

# The pkg-config file finds its prefix from where it lies, so the installed tree can be
# moved (or installed with cmake --install --prefix) and still be found.
set(QORVEX_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH QORVEX_PC_PREFIX /${QORVEX_PC_DIR} /)
string(REGEX REPLACE "/$" "" QORVEX_PC_PREFIX "${QORVEX_PC_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/QOrvex1.pc.in ${PROJECT_BINARY_DIR}/QOrvex1.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/QOrvex1.pc DESTINATION ${QORVEX_PC_DIR})
