#ifndef ORVEX_ACTIONBUILDER_H
#define ORVEX_ACTIONBUILDER_H

#include "reading/xmldocument.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVector>

class OrvexLoadContext;
class QAction;
class QActionGroup;
class QWidget;

/*!
 * The actions of a UI file: QAction and QActionGroup elements, and the entries that put
 * actions into menus, menu bars, tool bars and plain widgets:
 *
 * - <QAction objectName="save" text="&amp;Save" shortcut="Save"/> defines an action, owned
 *   by the widget it stands in and added to it (QWidget::addAction), except in a
 *   QMainWindow, which keeps its actions as Designer's action editor does;
 * - <QActionGroup exclusive="true"> holds QAction elements, added the same way;
 * - <action.use name="save"/> adds an action defined anywhere in the load, found by
 *   objectName (the file's own actions first, then as references are found);
 * - <action.separator/> and <action.section text="Recent"/> add a separator, one with a
 *   text and icon (QMenu::addSection).
 *
 * A name is looked for among the actions the file itself defines first: one defined
 * before its use is added at once. Any other is inserted once the load is built, at the
 * place among the widget's entries where its element stood.
 */
class OrvexActions
{
public:
    static constexpr char ActionTag[] = "QAction";
    static constexpr char GroupTag[] = "QActionGroup";
    static constexpr char UseTag[] = "action.use";
    static constexpr char SeparatorTag[] = "action.separator";
    static constexpr char SectionTag[] = "action.section";

    //! Whether \a element is built here: an action, a group or an "action.*" entry.
    static bool isActionElement(OrvexXmlElement element);

    //! Builds \a element, which stands in \a parent (null: the file's top element) or, when
    //! \a inLayout, in one of its layout elements.
    void build(OrvexXmlElement element, QWidget *parent, bool inLayout, OrvexLoadContext &context);

    //! Puts every action used by name in its place, reporting the names that are not found.
    void resolve(OrvexLoadContext &context);

    /*!
     * Reads a shortcut: QKeySequence texts in their portable form ("Ctrl+S", "Ctrl+K, Ctrl+C"
     * for a sequence of chords) or QKeySequence::StandardKey names ("Save", "QKeySequence::Save"),
     * several joined by ";" ("Ctrl+S;F2"). A standard key gives every key of the platform.
     * False, with \a bad set to the part that is none of these, when one part is not read.
     */
    static bool readShortcuts(const QString &text, QList<QKeySequence> *keys, QString *bad);

private:
    QAction *buildAction(OrvexXmlElement element, QWidget *host, QActionGroup *group,
                         OrvexLoadContext &context);
    void buildGroup(OrvexXmlElement element, QWidget *host, OrvexLoadContext &context);
    void buildUse(OrvexXmlElement element, QWidget *host, OrvexLoadContext &context);
    //! The action \a name that file \a scope itself defines, or null.
    QAction *ownAction(int scope, const QString &name) const;
    void buildSeparator(OrvexXmlElement element, QWidget *host, OrvexLoadContext &context);
    //! Sets the attributes of \a element on \a action (a separator's text and icon too).
    void applyAttributes(OrvexXmlElement element, QAction *action, OrvexLoadContext &context);
    void reportChildren(OrvexXmlElement element, const char *why, OrvexLoadContext &context);

    struct Use
    {
        QPointer<QWidget> host;
        int index; //!< how many entries the widget had before this one
        QString name;
        QString file;
        int line;
        int column;
        int scope;
    };
    QVector<Use> m_uses;
    struct Defined
    {
        QPointer<QAction> action;
        int line;
    };
    //! The actions defined so far, by file scope and name.
    QHash<QPair<int, QString>, Defined> m_defined;
};

#endif
