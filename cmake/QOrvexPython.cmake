# The Python binding of this build, with -DQORVEX_PYTHON=ON: qorvex for a Qt 6 build (PyQt6),
# qorvex5 for a Qt 5 build (PyQt5). sip-build (python/project.py) builds it into
# BUILD/python/<module> as part of the build (target qorvex-python), and cmake --install
# installs it (component python) into QORVEX_PYTHON_INSTALL_DIR under the prefix, with a run
# path from there to the library's folder, so that the installed module loads the library
# of its own prefix, wherever the prefix is moved, and never the build folder's.
#
#   -DQORVEX_PYTHON_EXECUTABLE=/usr/bin/python3      the Python PyQt is installed for
#   -DQORVEX_PYTHON_INSTALL_DIR=lib/python3/dist-packages
#   -DQORVEX_PYTHON_JOBS=N                            sip-build's make jobs
option(QORVEX_PYTHON
       "Build and install the Python binding (needs sip-build, PyQt-builder and PyQt)" OFF)
if(NOT QORVEX_PYTHON)
    return()
endif()
# RPATH_SET below rewrites the installed module's run path.
if(CMAKE_VERSION VERSION_LESS 3.21)
    message(FATAL_ERROR "QORVEX_PYTHON needs CMake 3.21 or later")
endif()

# Debian's own python3 by default: PyQt is built for it (a python3 earlier on PATH, such as
# pyenv's, has no PyQt, or another one).
set(QORVEX_PYTHON_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The Python the binding is built for")
# Relative to the prefix; the folder Debian's python3 reads the packaged modules from, under
# /usr. Its python3 does not look there under other prefixes: PYTHONPATH names it.
set(QORVEX_PYTHON_INSTALL_DIR lib/python3/dist-packages CACHE STRING
    "Where cmake --install puts the Python module, relative to the prefix")
cmake_host_system_information(RESULT _orvex_cores QUERY NUMBER_OF_LOGICAL_CORES)
set(QORVEX_PYTHON_JOBS ${_orvex_cores} CACHE STRING "Parallel compile jobs of sip-build")

# Python itself is not built with the sanitizers: their runtime must come first in the
# process, or it stops the process as the module loads the library.
if(QORVEX_SANITIZE)
    message(WARNING "QORVEX_PYTHON with QORVEX_SANITIZE: the module loads only into a python3 "
                    "started with LD_PRELOAD=$(gcc -print-file-name=libasan.so) "
                    "(and ASAN_OPTIONS=detect_leaks=0 for Python's own allocations)")
endif()

if(QORVEX_QT_MAJOR STREQUAL "6")
    set(QORVEX_PYTHON_MODULE qorvex)
else()
    set(QORVEX_PYTHON_MODULE qorvex5)
endif()

execute_process(
    COMMAND ${QORVEX_PYTHON_EXECUTABLE}
            -c "import PyQt${QORVEX_QT_MAJOR}.QtWidgets, sipbuild, pyqtbuild"
    RESULT_VARIABLE _orvex_python_ok OUTPUT_QUIET ERROR_VARIABLE _orvex_python_error)
if(NOT _orvex_python_ok EQUAL 0)
    message(FATAL_ERROR "QORVEX_PYTHON: ${QORVEX_PYTHON_EXECUTABLE} cannot import "
                        "PyQt${QORVEX_QT_MAJOR}, sipbuild and pyqtbuild (Debian: "
                        "python3-pyqt${QORVEX_QT_MAJOR} pyqt${QORVEX_QT_MAJOR}-dev sip-tools "
                        "python3-pyqtbuild python3-dev):\n"
                        "${_orvex_python_error}")
endif()
get_filename_component(_orvex_python_bindir ${QORVEX_PYTHON_EXECUTABLE} DIRECTORY)
find_program(QORVEX_SIP_BUILD sip-build HINTS ${_orvex_python_bindir})
if(NOT QORVEX_SIP_BUILD)
    message(FATAL_ERROR "QORVEX_PYTHON: sip-build not found (Debian: sip-tools)")
endif()

# From the module's folder to the library's: "$ORIGIN/../.." for lib/python3/dist-packages.
if(IS_ABSOLUTE ${QORVEX_PYTHON_INSTALL_DIR})
    file(RELATIVE_PATH _orvex_python_to_lib ${QORVEX_PYTHON_INSTALL_DIR}
         ${CMAKE_INSTALL_FULL_LIBDIR})
else()
    file(RELATIVE_PATH _orvex_python_to_lib /${QORVEX_PYTHON_INSTALL_DIR} /${CMAKE_INSTALL_LIBDIR})
endif()
set(_orvex_python_rpath "$ORIGIN/${_orvex_python_to_lib}")
string(REGEX REPLACE "/$" "" _orvex_python_rpath "${_orvex_python_rpath}")

# sip-build generates and compiles everything again on each run: it runs when the library,
# a .sip file or the project files change. The module in the build folder finds the build's
# library (python/project.py names it); the entry added here is what install keeps: CMake
# rewrites a run path in place, and so never to a longer one than the module was linked with.
set(_orvex_python_dir ${PROJECT_BINARY_DIR}/python)
set(_orvex_python_stamp ${_orvex_python_dir}/${QORVEX_PYTHON_MODULE}.stamp)
file(GLOB_RECURSE _orvex_python_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/python/sip/*.sip)
add_custom_command(OUTPUT ${_orvex_python_stamp}
    COMMAND ${QORVEX_PYTHON_EXECUTABLE} ${QORVEX_SIP_BUILD} --quiet
            --orvex-build-dir ${PROJECT_BINARY_DIR} --build-dir ${_orvex_python_dir}
            --qmake $<TARGET_FILE:${QORVEX_QT}::qmake> --jobs ${QORVEX_PYTHON_JOBS}
            --qmake-setting "QMAKE_RPATHDIR += ${_orvex_python_rpath}"
    COMMAND ${CMAKE_COMMAND} -E touch ${_orvex_python_stamp}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/python
    DEPENDS QOrvex1 ${_orvex_python_sources}
            ${PROJECT_SOURCE_DIR}/python/project.py ${PROJECT_SOURCE_DIR}/python/pyproject.toml
    COMMENT "Building the Python module ${QORVEX_PYTHON_MODULE} (sip-build)"
    VERBATIM)
add_custom_target(qorvex-python ALL DEPENDS ${_orvex_python_stamp})

# The module's file name carries the tag sip-build gives it (qorvex.abi3.so for the limited
# API), known once it is built: the install step looks for it then, and lists it in the
# install manifest as any installed file. Mode 0644, as Debian installs shared objects.
install(CODE "
    file(GLOB _orvex_module
        \"${_orvex_python_dir}/${QORVEX_PYTHON_MODULE}/${QORVEX_PYTHON_MODULE}.so\"
        \"${_orvex_python_dir}/${QORVEX_PYTHON_MODULE}/${QORVEX_PYTHON_MODULE}.*.so\")
    list(LENGTH _orvex_module _orvex_count)
    if(NOT _orvex_count EQUAL 1)
        message(FATAL_ERROR \"${_orvex_python_dir}/${QORVEX_PYTHON_MODULE}: \${_orvex_count} \"
                            \"modules built instead of one (build the target qorvex-python)\")
    endif()
    if(IS_ABSOLUTE \"${QORVEX_PYTHON_INSTALL_DIR}\")
        set(_orvex_dest \"${QORVEX_PYTHON_INSTALL_DIR}\")
    else()
        set(_orvex_dest \"\${CMAKE_INSTALL_PREFIX}/${QORVEX_PYTHON_INSTALL_DIR}\")
    endif()
    file(INSTALL DESTINATION \"\${_orvex_dest}\" TYPE MODULE FILES \${_orvex_module}
         PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    get_filename_component(_orvex_name \${_orvex_module} NAME)
    file(RPATH_SET FILE \"\$ENV{DESTDIR}\${_orvex_dest}/\${_orvex_name}\"
         NEW_RPATH \"${_orvex_python_rpath}\")
    " COMPONENT python)
