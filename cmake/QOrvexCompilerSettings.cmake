# Warnings for everything built in this tree, and the optional sanitizer build.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
                    -Woverloaded-virtual -Wformat=2)

# Qt's own headers use old-style casts in macros; keep the build quiet but strict on our code.
add_compile_definitions(QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING
                        QT_DISABLE_DEPRECATED_BEFORE=0x050F00)

if(QORVEX_SANITIZE)
    set(_orvex_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${_orvex_san})
    add_link_options(${_orvex_san})
endif()
