#ifndef ORVEX_LOADBUDGET_H
#define ORVEX_LOADBUDGET_H

#include <QtGlobal>

class QOrvexLoadOptions;

//! The limits one load works under: QOrvex's own, or the tighter strict ones.
struct OrvexLoadLimits
{
    int maxElementDepth;
    int maxIncludeDepth;
    qint64 maxFileSize;
    int maxElementsPerLoad;
    int maxChildrenPerElement;
    int maxAttributeLength;

    static OrvexLoadLimits forOptions(const QOrvexLoadOptions &options);
};

#endif
