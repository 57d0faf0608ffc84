#include "deferredproperties.h"

#include "qorvexprivate.h"

#include <QMetaObject>
#include <QObject>
#include <QVariant>

#include <cstring>

namespace {

struct Rule
{
    const char *className; //!< the class and its subclasses
    const char *property;  //!< an index into what the children made
    const char *count;     //!< the property that says how many there are
};

// Every property starts with "c", which ruleFor() checks first.
const Rule rules[] = {
    {"QStackedWidget", "currentIndex", "count"}, {"QTabWidget", "currentIndex", "count"},
    {"QToolBox", "currentIndex", "count"},       {"QComboBox", "currentIndex", "count"},
    {"QListWidget", "currentRow", "count"},
};

bool inheritsClass(const QMetaObject *meta, const char *className)
{
    for (; meta; meta = meta->superClass()) {
        if (std::strcmp(meta->className(), className) == 0)
            return true;
    }
    return false;
}

const Rule *ruleFor(const QMetaObject *meta, const char *name)
{
    // Every rule's property starts so: most names are told apart by their first letter.
    if (name[0] != 'c')
        return nullptr;
    for (const Rule &rule : rules) {
        if (std::strcmp(rule.property, name) == 0 && inheritsClass(meta, rule.className))
            return &rule;
    }
    return nullptr;
}

const Rule *ruleFor(const QObject *object, const char *name)
{
    return ruleFor(object->metaObject(), name);
}

} // namespace

bool OrvexDeferredProperties::isDeferred(const QObject *object, const char *name)
{
    return ruleFor(object, name) != nullptr;
}

bool OrvexDeferredProperties::isDeferred(const QMetaObject *meta, const char *name)
{
    return ruleFor(meta, name) != nullptr;
}

namespace {

// "2 entries (0 to 1)", or that there is nothing to point at.
QString reach(const QObject *object, int count)
{
    const QString name = QLatin1String(object->metaObject()->className());
    if (count <= 0)
        return QStringLiteral("the %1 is empty").arg(name);
    return QStringLiteral("the %1 holds %2, so it takes 0 to %3")
        .arg(name)
        .arg(count)
        .arg(count - 1);
}

} // namespace

bool OrvexDeferredProperties::apply(OrvexXmlElement element, OrvexXmlAttribute attribute,
                                    QObject *object, OrvexLoadContext &context)
{
    const Rule *rule = ruleFor(object, attribute.name());
    if (!rule)
        return QOrvexPrivate::applyProperty(element, attribute, object, context);
    bool ok = false;
    const int wanted = QString::fromUtf8(attribute.value()).trimmed().toInt(&ok);
    const int count = object->property(rule->count).toInt();
    const int before = object->property(rule->property).toInt();
    // Checked before it is set: a combo box or a list given an index past its entries
    // would drop its current entry; -1 asks for none.
    const bool inRange = !ok || (wanted >= -1 && wanted < count);
    if (inRange && !QOrvexPrivate::applyProperty(element, attribute, object, context))
        return false;
    const int now = object->property(rule->property).toInt();
    if (!ok || (inRange && wanted == now))
        return inRange;
    context.report(QOrvexDiagnostic::ValueRefused, attribute,
                   QStringLiteral("%1=\"%2\" is out of range once the children are built: %3; "
                                  "it stays at %4")
                       .arg(QLatin1String(rule->property))
                       .arg(wanted)
                       .arg(reach(object, count))
                       .arg(inRange ? now : before));
    return false;
}

void OrvexDeferredProperties::applyFrom(int mark, OrvexLoadContext &context)
{
    // Taken out first: setting a property may not reach back into the list.
    const QVector<OrvexLoadContext::DeferredAttribute> pending = context.deferred.mid(mark);
    context.deferred.resize(mark);
    for (const OrvexLoadContext::DeferredAttribute &entry : pending)
        apply(entry.element, entry.attribute, entry.object, context);
}
