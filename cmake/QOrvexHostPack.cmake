# The host pack: images for the resource paths that the library names but does not carry
# (minimise, maximise and restore buttons, radio-button indicators, the menu arrow, the
# kind-5 message-box picture). A host opts in, either at build time with
#     orvex1_add_hostpack(my_app)
# which compiles the pack into the target, or at run time by registering the binary
# resource file orvex1-hostpack.rcc (installed under share/QOrvex1, share/QOrvex1Qt6 for the
# Qt 6 build) with
#     QResource::registerResource(path)

# In the source tree the pack lies beside this file's folder; the installed package sets
# QORVEX_HOSTPACK_QRC to its installed copy before including this file.
if(NOT QORVEX_HOSTPACK_QRC)
    set(QORVEX_HOSTPACK_QRC ${CMAKE_CURRENT_LIST_DIR}/../resources/hostpack/orvex1-hostpack.qrc)
endif()
get_filename_component(QORVEX_HOSTPACK_QRC ${QORVEX_HOSTPACK_QRC} ABSOLUTE)

function(orvex1_add_hostpack target)
    target_sources(${target} PRIVATE ${QORVEX_HOSTPACK_QRC})
    set_source_files_properties(${QORVEX_HOSTPACK_QRC} TARGET_DIRECTORY ${target}
        PROPERTIES AUTORCC_OPTIONS "-no-compress")
    set_target_properties(${target} PROPERTIES AUTORCC ON)
endfunction()

# The same pack as a binary resource file, for hosts that register it at run time.
function(orvex1_add_hostpack_rcc)
    set(_rcc ${PROJECT_BINARY_DIR}/orvex1-hostpack.rcc)
    get_filename_component(_dir ${QORVEX_HOSTPACK_QRC} DIRECTORY)
    file(GLOB_RECURSE _images CONFIGURE_DEPENDS ${_dir}/*.png)
    add_custom_command(OUTPUT ${_rcc}
        COMMAND Qt::rcc -binary -no-compress ${QORVEX_HOSTPACK_QRC} -o ${_rcc}
        DEPENDS ${QORVEX_HOSTPACK_QRC} ${_images}
        COMMENT "Building the host pack orvex1-hostpack.rcc")
    add_custom_target(orvex1_hostpack_rcc ALL DEPENDS ${_rcc})
    install(FILES ${_rcc} DESTINATION ${CMAKE_INSTALL_DATADIR}/${QORVEX_NAME} COMPONENT runtime)
endfunction()
