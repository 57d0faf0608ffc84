// Every registered value converter on arbitrary text: fromString must give a valid value
// of its type (or a string, for the types left to Qt's conversion), toString must write
// what fromString reads back, and a second trip must change nothing: the first one has
// already rounded the text to what the type can hold.

#include "fuzzsupport.h"

#include <MetaFuncWrapper>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OrvexFuzz::application(); // QColor and friends want no application, but a host has one
    const auto *handlers = OrvexMarshalRegistry::Handlers();
    ORVEX_FUZZ_CHECK(handlers && !handlers->isEmpty());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const auto *handlers = OrvexMarshalRegistry::Handlers();
    for (auto it = handlers->cbegin(); it != handlers->cend(); ++it) {
        const int typeId = it.key();
        const ObjectPropertyMarshal marshal = it.value()->value;
        ORVEX_FUZZ_CHECK(marshal.isValid());

        const QVariant value = marshal.fromString(text);
        ORVEX_FUZZ_CHECK(value.isValid());
        ORVEX_FUZZ_CHECK(value.userType() == typeId || value.userType() == QMetaType::QString);

        const QString written = marshal.toString(value);
        const QVariant reread = marshal.fromString(written);
        ORVEX_FUZZ_CHECK(reread.userType() == value.userType());
        const QString rewritten = marshal.toString(reread);
        if (rewritten != written) {
            std::fprintf(stderr, "type %s: \"%s\" read back as \"%s\"\n",
                         QByteArray(QMetaType(typeId).name()).constData(), qPrintable(written),
                         qPrintable(rewritten));
            ORVEX_FUZZ_CHECK(rewritten == written);
        }
    }
    return 0;
}
