#ifndef ORVEX_QORVEXPRIVATE_H
#define ORVEX_QORVEXPRIVATE_H

#include <QStringList>

class QObject;
class QWidget;
class TiXmlElement;

//! What one createFromFile call carries down through the files it includes.
struct OrvexLoadContext
{
    QStringList openFiles; //!< the files being built, outermost first
    int elementDepth = 0;  //!< elements open above the one being built, across files
};

//! The build steps behind QOrvex::createFromFile.
class QOrvexPrivate
{
public:
    static QWidget *load(const QString &path, QWidget *parent, OrvexLoadContext &context);
    static QWidget *buildElement(const TiXmlElement *element, QWidget *parent,
                                 OrvexLoadContext &context);
    static void applyAttributes(const TiXmlElement *element, QObject *object,
                                OrvexLoadContext &context);
    static QObject *buildObjectItem(const TiXmlElement *element, QWidget *parent,
                                    OrvexLoadContext &context);
};

#endif
