// What one load may spend: elements across all its files, children per element, bytes per
// attribute. Each limit is reported once, where it is first reached.
#include "loadbudget.h"

#include "qorvex.h"
#include "qorvexprivate.h"

#include <cstring>

// Both returns fill the struct by position, so their values must stay in the order its fields are
// declared; two swapped int limits would still compile.
OrvexLoadLimits OrvexLoadLimits::forOptions(const QOrvexLoadOptions &options)
{
    if (options.strict())
        return {QOrvex::StrictMaxElementDepth,       QOrvex::StrictMaxIncludeDepth,
                QOrvex::StrictMaxFileSize,           QOrvex::StrictMaxElementsPerLoad,
                QOrvex::StrictMaxChildrenPerElement, QOrvex::StrictMaxAttributeLength};
    return {QOrvex::MaxElementDepth,    QOrvex::MaxIncludeDepth,       QOrvex::MaxFileSize,
            QOrvex::MaxElementsPerLoad, QOrvex::MaxChildrenPerElement, QOrvex::MaxAttributeLength};
}

// Only asks and spends nothing; admitElement does the counting. The count and the reported flag
// live in the context, so they span the whole load.
bool OrvexLoadContext::budgetLeft(OrvexXmlPosition where)
{
    if (m_elementsBuilt < limits.maxElementsPerLoad)
        return true;
    // The flag keeps later refusals silent, since once the count reaches the limit every further
    // call fails too.
    if (!m_budgetReported) {
        m_budgetReported = true;
        report(QOrvexDiagnostic::LoadBudgetExceeded, where,
               QStringLiteral("this load has built %1 elements, its most (counting every file "
                              "it includes); what follows from here on is skipped")
                   .arg(limits.maxElementsPerLoad));
    }
    return false;
}

bool OrvexLoadContext::admitElement(OrvexXmlElement element)
{
    if (!budgetLeft(element))
        return false;
    // Counted only after the check passes, so the count stops at the limit: with a limit of 3, the
    // third element raises it from 2 to 3 and the fourth is refused.
    ++m_elementsBuilt;
    return true;
}

bool OrvexLoadContext::admitChild(int index, OrvexXmlElement child)
{
    // An index equal to the limit still passes, which suits counting from 1. No flag guards the
    // report below, so a caller that goes on after false gets one for each further child.
    if (index <= limits.maxChildrenPerElement)
        return true;
    report(QOrvexDiagnostic::TooManyChildren, child,
           QStringLiteral("more than %1 child elements in one element; this one and the ones "
                          "after it are skipped")
               .arg(limits.maxChildrenPerElement));
    return false;
}

bool OrvexLoadContext::admitValue(OrvexXmlAttribute attribute)
{
    // Length is in bytes, not characters: a UTF-8 "é" counts as 2.
    const size_t length = std::strlen(attribute.value());
    if (length <= size_t(limits.maxAttributeLength))
        return true;
    report(QOrvexDiagnostic::ValueTooLong, attribute,
           QStringLiteral("attribute \"%1\" is %2 bytes long, more than %3; it is skipped")
               .arg(QString::fromUtf8(attribute.name()))
               .arg(qulonglong(length))
               .arg(limits.maxAttributeLength));
    return false;
}
