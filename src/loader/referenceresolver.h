#ifndef ORVEX_REFERENCERESOLVER_H
#define ORVEX_REFERENCERESOLVER_H

#include "qorvexdiagnostic.h"
#include "reading/xmldocument.h"

#include <QHash>
#include <QPointer>
#include <QVector>
#include <QWidget>

class OrvexLoadContext;
class QAction;

/*!
 * References from one widget to others by objectName, written as attributes whose names
 * begin with "ref." (a dot never occurs in a property name):
 *
 * - ref.buddy="edit" on a QLabel: the label's buddy, which its mnemonic focuses;
 * - ref.tabOrder="a,b,c" on any widget: the keyboard focus goes a, b, c in that order;
 * - ref.group="choice" on buttons: the buttons naming one group form an exclusive
 *   QButtonGroup of that object name, owned by their nearest common ancestor;
 * - ref.defaultButton="ok" on a QDialog: the push button that Enter presses;
 * - ref.defaultAction="save" on a QToolButton: the action the button shows and triggers.
 *
 * Names are looked up once the whole load is built, so a reference may point forward and
 * into or out of nested files. A name is looked for first among the widgets of the file
 * the reference stands in (with the files it includes), then in the file that includes
 * that one, and so on outwards: a part included twice finds its own widgets. Groups are
 * formed per file in the same way.
 */
class OrvexReferences
{
public:
    //! One reference attribute and the class (with its subclasses) it means something on.
    struct Name
    {
        const char *name;
        const char *className;
    };
    //! Every reference attribute; the loader takes no other.
    static QVector<Name> names();

    //! Whether attribute \a name is a reference: it begins with "ref.".
    static bool isReference(const char *name);

    //! Notes the reference \a attribute of \a element on \a object, to be resolved later;
    //! one that means nothing there is reported at once.
    void record(OrvexXmlElement element, OrvexXmlAttribute attribute, QObject *object,
                OrvexLoadContext &context);

    //! A file starts being built; returns what closeScope() needs.
    int openScope();
    //! The file opened by the matching openScope() is built, with \a root as its top widget.
    void closeScope(int outer, QWidget *root);

    //! Makes every recorded reference, reporting those that cannot be made.
    void resolve(OrvexLoadContext &context);

    //! The scope of the file being built, for what is resolved later by name.
    int currentScope() const { return m_current; }
    //! The actions called \a name as seen from \a scope, found as widgets are (a QMenu
    //! counts with its menuAction()); several when the nearest scope has more than one.
    QVector<QAction *> findActions(int scope, const QString &name);
    //! The objects of any class (widgets, actions, groups, ...) called \a name as seen from
    //! \a scope, found as widgets are.
    QVector<QObject *> findObjects(int scope, const QString &name);

private:
    enum class Type { Buddy, TabOrder, Group, DefaultButton, DefaultAction };
    struct Pending
    {
        Type type;
        QPointer<QObject> source;
        QString value;
        QString file;
        OrvexXmlPosition where; //!< in file (its line found once reported)
        int scope;
    };
    struct Scope
    {
        QPointer<QWidget> root;
        int outer;
    };

    //! The widgets called \a name as seen from \a scope; empty when none is, several when
    //! the nearest scope that has the name has it more than once.
    QVector<QWidget *> find(int scope, const QString &name);
    //! One widget called \a name, or null after reporting why not.
    QWidget *findOne(const Pending &pending, const QString &name, OrvexLoadContext &context);
    void report(const Pending &pending, const QString &message, OrvexLoadContext &context);
    void resolveTabOrder(const Pending &pending, OrvexLoadContext &context);
    void formGroups();

    QVector<Scope> m_scopes;
    int m_current = -1;
    QVector<Pending> m_pending;
    QHash<const QWidget *, QMultiHash<QString, QWidget *>> m_names;
    QHash<const QWidget *, QMultiHash<QString, QAction *>> m_actions;
    QHash<const QWidget *, QMultiHash<QString, QObject *>> m_objects;
};

#endif
