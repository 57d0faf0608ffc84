// OrvexXmlDocument against TinyXML 2.6 (the loader's parser before it) on arbitrary bytes,
// prepared as the loader prepares a file: any difference in what the loader would see that
// the rules of tests/xmldifference.h do not accept stops the run, with the input. Texts the
// loader refuses before parsing (a document type with an internal subset, elements nested
// deeper than it allows) are not compared.

#include "xmldifference.h"

#include "loader/uitext.h"
#include "reading/xmlnesting.h"

#include <QOrvex>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const UiText text = prepareUiText(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (text.status == UiText::DeclaresSubset)
        return 0;
    const qsizetype length = text.utf8.size() - UiText::PaddingBytes;
    if (measureXmlNesting(text.utf8.constData(), length, QOrvex::MaxElementDepth).exceeded)
        return 0;
    const QString found =
        OrvexXmlDifference::differenceEitherWay(text.utf8, OrvexXmlDifference::VariantRules);
    if (!found.isEmpty()) {
        std::fprintf(stderr, "OrvexXmlDocument and TinyXML differ:\n%s\n", qPrintable(found));
        std::abort();
    }
    return 0;
}
