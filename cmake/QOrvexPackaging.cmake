# Debian packages of this build with CPack:  cpack -G DEB  (in the build folder)
# Three per Qt build, named so that the Qt 5 and the Qt 6 packages install side by side:
#   Qt 5: libqorvex1-2     libqorvex1-dev     qorvex1-tools
#   Qt 6: libqorvex1qt6-2  libqorvex1qt6-dev  qorvex1qt6-tools
# (the runtime package carries the SOVERSION, so that hosts built against an older one keep
# theirs installed beside it)
# and, in a build with -DQORVEX_PYTHON=ON, the Python module's:
#   Qt 5: python3-qorvex5  (PyQt5)     Qt 6: python3-qorvex  (PyQt6)
# runtime: the shared library and the host pack's .rcc; dev: headers, the .so link, the
# CMake package, the pkg-config file and the host pack's sources; tools: orvex-preview;
# python: the module, in the folder Debian's python3 reads packaged modules from.
# The run-time dependencies come from dpkg-shlibdeps, so they name the Qt packages the
# library was linked against.
string(TOLOWER ${QORVEX_NAME} _orvex_deb_base)
set(_orvex_deb_runtime lib${_orvex_deb_base}-${PROJECT_VERSION_MAJOR})
set(_orvex_deb_dev lib${_orvex_deb_base}-dev)
set(_orvex_deb_tools ${_orvex_deb_base}-tools)
if(QORVEX_QT_MAJOR STREQUAL "5")
    set(_orvex_deb_qt_dev "qtbase5-dev (>= 5.15)")
else()
    set(_orvex_deb_qt_dev "qt6-base-dev (>= 6.4)")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${_orvex_deb_base})
set(CPACK_PACKAGE_VENDOR "QOrvex1")
set(CPACK_PACKAGE_CONTACT "QOrvex1 developers <qorvex1@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION} (Qt ${QORVEX_QT_MAJOR})")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL runtime dev tools)
if(QORVEX_PYTHON)
    list(APPEND CPACK_COMPONENTS_ALL python)
endif()
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${_orvex_deb_runtime})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
    "QOrvex1 shared library for Qt ${QORVEX_QT_MAJOR}\n UI files to widget trees at run time, a kit of widgets and dialogs, XML popup menus.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${_orvex_deb_dev})
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "${_orvex_deb_runtime} (= ${PROJECT_VERSION}), ${_orvex_deb_qt_dev}")
set(CPACK_DEBIAN_DEV_DESCRIPTION
    "QOrvex1 development files for Qt ${QORVEX_QT_MAJOR}\n Headers, CMake package ${QORVEX_NAME} and pkg-config module ${QORVEX_NAME}.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME ${_orvex_deb_tools})
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "${_orvex_deb_runtime} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_TOOLS_DESCRIPTION
    "QOrvex1 tools for Qt ${QORVEX_QT_MAJOR}\n orvex-preview${QORVEX_TOOL_SUFFIX} shows and checks UI and menu files.")

if(QORVEX_PYTHON)
    # The module extends PyQt's classes through PyQt's sip module, of the ABI major that
    # python/project.py builds for (13 for PyQt6, 12.8 and later for PyQt5).
    if(QORVEX_QT_MAJOR STREQUAL "5")
        set(_orvex_deb_pyqt "python3-pyqt5 (>= 5.15), python3-pyqt5.sip (>= 12.8), python3-pyqt5.sip (<< 13)")
    else()
        set(_orvex_deb_pyqt "python3-pyqt6 (>= 6.4), python3-pyqt6.sip (>= 13), python3-pyqt6.sip (<< 14)")
    endif()
    set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-${QORVEX_PYTHON_MODULE})
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
        "${_orvex_deb_runtime} (= ${PROJECT_VERSION}), python3, ${_orvex_deb_pyqt}")
    set(CPACK_DEBIAN_PYTHON_DESCRIPTION
        "QOrvex1 for Python with PyQt${QORVEX_QT_MAJOR}\n The module ${QORVEX_PYTHON_MODULE}: widget trees from UI files in PyQt${QORVEX_QT_MAJOR}, and the kit.")
endif()

# The tools and the Python module link the library of the runtime package, which
# dpkg-shlibdeps finds in that package's staging folder (CPack stages each component under
# the package file name). The
# folder lies below wherever CPack works, the build folder or what its -B option names, and
# only CPack knows that: QOrvexCPackProject.cmake, which it reads when it packages, names it.
set(CPACK_PACKAGE_FILE_NAME ${_orvex_deb_base}-${PROJECT_VERSION}-Linux)
set(CPACK_ORVEX_RUNTIME_LIBDIR usr/${CMAKE_INSTALL_LIBDIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/QOrvexCPackProject.cmake)

include(CPack)
