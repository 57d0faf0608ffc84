#include "enumtext.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QStringList>
#include <QVariant>

namespace {

const QLatin1String Separator("::");

// Whether \a qualifier is \a scope or a right-hand part of it that starts after a "::".
bool isScopeSuffix(const QString &qualifier, const QString &scope)
{
    return qualifier == scope || scope.endsWith(Separator + qualifier);
}

// Whether \a qualifier may stand before a key of \a enumerator: its scope (or a part of it),
// its enum's name, or both.
bool qualifierFits(const QMetaEnum &enumerator, const QString &qualifier)
{
    const QString scope = QString::fromLatin1(enumerator.scope());
    if (isScopeSuffix(qualifier, scope))
        return true;
    // A flag type is spelt by its enum ("AlignmentFlag") and by itself ("Alignment").
    const QString names[] = {QString::fromLatin1(enumerator.enumName()),
                             QString::fromLatin1(enumerator.name())};
    for (const QString &name : names) {
        if (qualifier == name)
            return true;
        if (qualifier.endsWith(Separator + name) &&
            isScopeSuffix(qualifier.left(qualifier.size() - name.size() - 2), scope))
            return true;
    }
    return false;
}

bool keyValue(const QMetaEnum &enumerator, const QString &word, int *value)
{
    const int cut = word.lastIndexOf(Separator);
    const QByteArray key = (cut < 0 ? word : word.mid(cut + 2)).toLatin1();
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        if (key != enumerator.key(i))
            continue;
        if (cut >= 0 && !qualifierFits(enumerator, word.left(cut)))
            return false;
        *value = enumerator.value(i);
        return true;
    }
    return false;
}

// The variant Qt's property system takes without converting: in Qt 6 an enum property has
// a meta-type of its own, which an int must be converted to first.
QVariant enumVariant(const QMetaProperty &property, int value)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QMetaType type = property.metaType();
    if (type.isValid() && type.id() != QMetaType::Int && type.sizeOf() == int(sizeof(int)))
        return QVariant(type, &value);
#else
    Q_UNUSED(property);
#endif
    return QVariant(value);
}

} // namespace

int OrvexEnumText::valueOf(const QMetaEnum &enumerator, const QString &text, bool *ok)
{
    *ok = false;
    if (!enumerator.isValid())
        return -1;
    if (!enumerator.isFlag()) {
        int value = -1;
        *ok = keyValue(enumerator, text, &value);
        return *ok ? value : -1;
    }
    int combined = 0;
    const QStringList words = text.split(QLatin1Char('|'));
    for (const QString &word : words) {
        int value = 0;
        if (!keyValue(enumerator, word.trimmed(), &value))
            return -1;
        combined |= value;
    }
    *ok = true;
    return combined;
}

bool OrvexEnumText::write(const QMetaProperty &property, QObject *object, const QString &text)
{
    bool ok = false;
    const int value = valueOf(property.enumerator(), text, &ok);
    return ok && property.write(object, enumVariant(property, value));
}
