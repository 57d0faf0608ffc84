# Which Qt the tree builds against, and the names that follow from it.
#   -DQORVEX_QT_MAJOR=5|6   (default: Qt 6 when it is installed, else Qt 5)
# Targets are linked through Qt's versionless names (Qt::Widgets, Qt::rcc...), which Qt 5.15
# and Qt 6 both define; QORVEX_QT (Qt5 or Qt6) is only for the few places that need a
# package name.
#
# The two builds install side by side into one prefix: the Qt 5 build keeps the names
# QOrvex1 (library, headers, CMake package, pkg-config module, share folder), the Qt 6 build
# uses QOrvex1Qt6 for all of them and gives its programs a "-qt6" suffix.

# The Qt a build folder was last configured for. Folders made before the choice existed
# were Qt 5 ones (they found Qt5 and nothing else), and stay so unless told otherwise.
if(NOT DEFINED QORVEX_QT_MAJOR_CONFIGURED AND Qt5_DIR)
    set(QORVEX_QT_MAJOR_CONFIGURED 5)
endif()

if(NOT DEFINED QORVEX_QT_MAJOR)
    if(DEFINED QORVEX_QT_MAJOR_CONFIGURED)
        set(_orvex_default_major ${QORVEX_QT_MAJOR_CONFIGURED})
    else()
        find_package(Qt6 6.4 QUIET COMPONENTS Core Widgets Xml)
        if(Qt6_FOUND)
            set(_orvex_default_major 6)
        else()
            set(_orvex_default_major 5)
        endif()
    endif()
    set(QORVEX_QT_MAJOR ${_orvex_default_major} CACHE STRING "Qt major version to build against (5 or 6)")
endif()
set_property(CACHE QORVEX_QT_MAJOR PROPERTY STRINGS 5 6)

# A folder switched to the other Qt would keep moc's and rcc's output of the first one
# (AUTOGEN does not notice the change), which the new Qt's headers refuse to compile.
if(DEFINED QORVEX_QT_MAJOR_CONFIGURED AND NOT QORVEX_QT_MAJOR_CONFIGURED STREQUAL QORVEX_QT_MAJOR)
    message(STATUS "QOrvex1: switched from Qt ${QORVEX_QT_MAJOR_CONFIGURED} to Qt ${QORVEX_QT_MAJOR}; "
                   "removing the generated moc and rcc sources")
    file(GLOB_RECURSE _orvex_autogen LIST_DIRECTORIES true ${CMAKE_BINARY_DIR}/*_autogen)
    foreach(_dir IN LISTS _orvex_autogen)
        if(IS_DIRECTORY ${_dir} AND _dir MATCHES "_autogen$")
            file(REMOVE_RECURSE ${_dir})
        endif()
    endforeach()
endif()
set(QORVEX_QT_MAJOR_CONFIGURED ${QORVEX_QT_MAJOR} CACHE INTERNAL "The Qt major this folder is configured for")

if(QORVEX_QT_MAJOR STREQUAL "5")
    set(QORVEX_QT_MIN_VERSION 5.15)
    set(QORVEX_NAME QOrvex1)
    set(QORVEX_TOOL_SUFFIX "")
elseif(QORVEX_QT_MAJOR STREQUAL "6")
    set(QORVEX_QT_MIN_VERSION 6.4)
    set(QORVEX_NAME QOrvex1Qt6)
    set(QORVEX_TOOL_SUFFIX "-qt6")
else()
    message(FATAL_ERROR "QORVEX_QT_MAJOR must be 5 or 6, not \"${QORVEX_QT_MAJOR}\"")
endif()
set(QORVEX_QT Qt${QORVEX_QT_MAJOR})
message(STATUS "QOrvex1: building against Qt ${QORVEX_QT_MAJOR}, installing as ${QORVEX_NAME}")

# Installed headers lie in QOrvex1/ under an include root, which hosts get on their include
# path together with QOrvex1/ itself, so that both <QOrvex> and <QOrvex1/QOrvex> work. The
# Qt 5 build's root is the prefix's include folder, the Qt 6 build's is a folder of its own.
if(QORVEX_QT_MAJOR STREQUAL "5")
    set(QORVEX_INSTALL_INCLUDE_ROOT ${CMAKE_INSTALL_INCLUDEDIR})
else()
    set(QORVEX_INSTALL_INCLUDE_ROOT ${CMAKE_INSTALL_INCLUDEDIR}/${QORVEX_NAME})
endif()
