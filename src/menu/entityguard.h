#ifndef ORVEX_ENTITYGUARD_H
#define ORVEX_ENTITYGUARD_H

#include <QString>
#include <QStringView>

/*!
 * Bounds what the entities of an XML text make of it before a DOM parser expands them.
 *
 * The parsers Qt offers expand internal entities into memory with no overall bound (one
 * entity of a few thousand characters referenced a million times), and they differ in what
 * else they expand: one applies the default values of attribute-list declarations to every
 * element, the other ignores them. The guard reads the document type itself and refuses:
 * parameter entities, external entities, attribute defaults, more declarations than
 * \c maxEntities, an entity that stands for more than \c maxLength characters, references
 * that nest deeper than \c maxNesting (the one in the document counted as the first), an
 * entity that refers to itself, and references that expand to more than \c maxTotal
 * characters together. Anything else in the document type (element and notation
 * declarations, comments) is allowed; a document type it cannot read is refused too.
 *
 * The counts err on the large side: a character reference inside an entity counts with
 * every character it is written with.
 */
struct EntityLimits
{
    int maxEntities = 0;
    int maxLength = 0;
    qint64 maxTotal = 0;
    int maxNesting = 0;
};

struct EntityCheck
{
    bool refused = false;
    QString reason; //!< why, for a diagnostic
    int line = 0;   //!< 1-based position of the declaration or reference refused
    int column = 0;
    //! How many element levels the referenced entities can add where they are used.
    int markupDepth = 0;
};

EntityCheck checkEntities(QStringView text, const EntityLimits &limits);

#endif
