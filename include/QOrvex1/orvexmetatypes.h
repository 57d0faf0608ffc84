#ifndef QORVEX1_ORVEXMETATYPES_H
#define QORVEX1_ORVEXMETATYPES_H

#include <QMargins>
#include <QMetaType>

// QMargins is no built-in meta-type in Qt 5. The library registers it under the name
// "QMargins" at load; a variant holding margins carries that id.
Q_DECLARE_METATYPE(QMargins)

#endif
