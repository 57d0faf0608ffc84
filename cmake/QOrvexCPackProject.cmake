# Read by CPack as it packages (CPACK_PROJECT_CONFIG_FILE), once CPACK_PACKAGE_DIRECTORY
# holds the folder it works in: the build folder, or the one "cpack -B DIR" names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/Linux/DEB/${CPACK_PACKAGE_FILE_NAME}/runtime/${CPACK_ORVEX_RUNTIME_LIBDIR}")
