# Warnings for everything built in this tree, and the optional sanitizer build.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
                    -Woverloaded-virtual -Wformat=2)

if(QORVEX_WERROR)
    add_compile_options(-Werror)
endif()

# Qt's own headers use old-style casts in macros; keep the build quiet but strict on our code.
# Nothing that Qt has deprecated is used: under Qt 5 nothing deprecated before 5.15 compiles
# at all (5.15's own deprecations still warn), under Qt 6 nothing deprecated up to 6.4. Qt
# warns from the same version on (QT_DEPRECATED_WARNINGS_SINCE follows this value), so what
# later Qt 6 releases deprecate does not turn into errors under QORVEX_WERROR.
if(QORVEX_QT_MAJOR STREQUAL "5")
    set(_orvex_deprecated_before 0x050F00)
else()
    set(_orvex_deprecated_before 0x060500)
endif()
add_compile_definitions(QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING
                        QT_DISABLE_DEPRECATED_BEFORE=${_orvex_deprecated_before})

if(QORVEX_SANITIZE)
    set(_orvex_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${_orvex_san})
    add_link_options(${_orvex_san})
endif()

# The fuzz tree: everything is built with coverage instrumentation for libFuzzer and with
# AddressSanitizer + UndefinedBehaviorSanitizer; only the fuzz programs link libFuzzer.
if(QORVEX_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "QORVEX_BUILD_FUZZERS needs clang (CXX=clang++-14)")
    endif()
    set(_orvex_fuzz_san -fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_compile_options(-fsanitize=fuzzer-no-link ${_orvex_fuzz_san}
                        # qCWarning(category) without arguments is how Qt documents it
                        -Wno-gnu-zero-variadic-macro-arguments)
    add_link_options(${_orvex_fuzz_san})
endif()
