#ifndef ORVEX_BUILDPLANCACHE_H
#define ORVEX_BUILDPLANCACHE_H

#include "reading/sourcestamp.h"
#include "reading/xmldocument.h"
#include "reading/xmlnesting.h"
#include "uitext.h"

#include <QSharedPointer>
#include <QString>

#include <memory>

/*!
 * What a load derives from the text of one UI file before it builds anything, whatever
 * the load's options: the decoding's outcome, the measured nesting and the parsed document
 * (with its parse error, if any). Every load of the file, the first and the replayed
 * ones, builds the widgets from such a plan through the same code, so their trees and
 * diagnostics are the same. A plan is never changed once made; a load holds it while it
 * builds, so that the cache may drop it meanwhile.
 */
struct OrvexBuildPlan
{
    OrvexBuildPlan();
    ~OrvexBuildPlan();
    OrvexBuildPlan(const OrvexBuildPlan &) = delete;
    OrvexBuildPlan &operator=(const OrvexBuildPlan &) = delete;

    UiText::Status status = UiText::Ready;
    QString note; //!< UiText::note
    int subsetLine = 0;
    int subsetColumn = 0;
    //! The nesting, measured against the limit of the load that made the plan. Unless
    //! exceeded, depth is the file's whole depth.
    XmlNesting nesting;
    //! Parsed unless the text was refused (a subset, too deep).
    std::unique_ptr<OrvexXmlDocument> document;
    //! Whether the document knows the line and column of its nodes.
    bool positions = false;

    //! Whether a load that allows \a depthLeft levels for the file can use this plan.
    bool fits(int depthLeft) const { return !nesting.exceeded && nesting.depth <= depthLeft; }
    //! Bytes the plan takes, estimated (see OrvexPlanCache).
    qint64 memoryCost() const;

    //! Decodes, measures and parses \a bytes, as a load allowing \a depthLeft levels does.
    static QSharedPointer<const OrvexBuildPlan> make(QByteArray bytes, bool positions,
                                                     int depthLeft);
};

/*!
 * The build plans of the files loaded so far, one per path (as named) and kind of document
 * (with or without positions: a load that reports needs them, tracking them costs a part of
 * the parse), least recently used dropped first to stay within the limit.
 *
 * Every look-up checks that the file is the one the plan was made from (SourceStamp: a stat
 * for a file on disk, the registration's data for a resource; the contents again where the
 * file was modified just before it was read) and that no registry changed since. The cost
 * of a plan is an estimate: the size of every node, attribute and string of its document
 * plus the heap's overhead per block, as the C++ library at hand allocates them.
 *
 * The cache is guarded by a mutex: loads run on the GUI thread, but nothing stops a host
 * from clearing or limiting it from another one.
 */
class OrvexPlanCache
{
public:
    //! What find() learnt: the plan, or the file's stamp to store the new plan under.
    struct Found
    {
        QSharedPointer<const OrvexBuildPlan> plan;
        SourceStamp stamp; //!< taken before the file is read anew; None: do not store
    };

    /*!
     * The plan of the file at \a path for a load that needs \a positions, allows
     * \a depthLeft levels and reads at most \a maxFileSize bytes, if one is kept and still
     * valid; a stale one is dropped.
     */
    static Found find(const QString &path, bool positions, int depthLeft, qint64 maxFileSize);
    /*!
     * Makes the plan of \a bytes, read from \a path after find() gave \a stamp, as
     * OrvexBuildPlan::make() does, and keeps it under that stamp (with a digest of the bytes
     * when the stamp is racy) unless the stamp is None or the plan serves no other load.
     */
    static QSharedPointer<const OrvexBuildPlan> make(const QString &path, const SourceStamp &stamp,
                                                     QByteArray bytes, bool positions,
                                                     int depthLeft);

    //! Whether plans are kept at all (a limit above zero).
    static bool enabled();
    static void clear();
    static void setLimit(qint64 bytes);
    static qint64 limit();
    static qint64 size();

private:
    //! Keeps \a plan, made from the file \a stamp names (\a digest: contentDigest() of the
    //! bytes read, needed when the stamp is racy).
    static void store(const QString &path, const SourceStamp &stamp, quint64 digest,
                      const QSharedPointer<const OrvexBuildPlan> &plan);
};

#endif
