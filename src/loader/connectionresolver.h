#ifndef ORVEX_CONNECTIONRESOLVER_H
#define ORVEX_CONNECTIONRESOLVER_H

#include "reading/xmldocument.h"

#include <QPointer>
#include <QString>
#include <QVector>

class OrvexLoadContext;
class QObject;
class QWidget;

/*!
 * Connections written in a UI file:
 *
 *     <signal.connect sender="quit" signal="triggered()" receiver="window" slot="close()"/>
 *
 * Sender and receiver are objects of the load (widgets, actions, action groups, button
 * groups, ...) named by objectName and found once the whole load is built, nearest file
 * first, as references are; without "sender" the object is the widget whose element holds
 * the connection. A receiver the load does not have may be the host's receiver
 * (QOrvexLoadOptions), by its objectName. "slot" names a slot or a signal of the receiver.
 * Both are checked (QMetaObject::checkConnectArgs) before they are connected.
 */
class OrvexConnections
{
public:
    static constexpr char ConnectTag[] = "signal.connect";

    //! Whether \a element is a connection (or another "signal.*" element, reported).
    static bool isConnectionElement(OrvexXmlElement element);

    //! Notes the connection \a element, which stands in \a parent (or in one of its layout
    //! elements, \a inLayout), to be made by resolve().
    void record(OrvexXmlElement element, QWidget *parent, bool inLayout, OrvexLoadContext &context);

    //! Makes every recorded connection, reporting those that cannot be made.
    void resolve(OrvexLoadContext &context);

private:
    struct Part
    {
        QString text;
        int line = 0;
        int column = 0;
        bool given = false;
    };
    struct Pending
    {
        QPointer<QObject> holder; //!< the sender when none is named
        Part sender, signal, receiver, slot;
        QString file;
        int line;
        int column;
        int scope;
    };

    QObject *findObject(const Pending &pending, const Part &part, const char *role,
                        OrvexLoadContext &context);
    void report(const Pending &pending, const Part *part, const QString &message,
                OrvexLoadContext &context);
    void connect(const Pending &pending, OrvexLoadContext &context);

    QVector<Pending> m_pending;
};

#endif
