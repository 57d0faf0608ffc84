#ifndef ORVEX_DESIGNERFORM_H
#define ORVEX_DESIGNERFORM_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

//! Something of a Designer form that the UI file does not carry, or a note about it.
struct DesignerFormMessage
{
    enum Severity { Warning, Note, Error };
    Severity severity = Warning;
    int line = 0;
    int column = 0;
    QString text;

    //! "FORM.ui:line:column: warning: text", as compilers write it (or "note", "error").
    QString toString(const QString &file) const;
};

//! The result of converting one Designer form.
struct DesignerFormConversion
{
    //! False when the form could not be read at all (not XML, no "ui" root, no widget).
    bool readable = false;
    QByteArray uiFile; //!< the UI file, indented for editing
    //! One warning per construct that was dropped, in form order; notes after them.
    QList<DesignerFormMessage> messages;
    //! Classes the form uses that have no creator yet: the host registers one under each.
    QStringList neededCreators;

    bool droppedSomething() const;
};

//! Largest form read, in bytes, and deepest element nesting: a hostile form is refused.
constexpr qint64 MaxDesignerFormSize = 64 * 1024 * 1024;
constexpr int MaxDesignerFormDepth = 1000;

/*!
 * Converts the Qt Designer form \a form (the text of a .ui file) into a UI file of this
 * library. Widgets keep class and object name; properties, layouts, spacers, items, tabs,
 * panes, buddies, tab order and button groups become what the UI file format says for them.
 * What it cannot say (connections, actions, menus, resource files, form settings) is a
 * warning with the form's line and column.
 */
DesignerFormConversion convertDesignerForm(const QByteArray &form);

//! Whether \a path names a Designer form rather than a UI file (by its ".ui" suffix).
bool isDesignerForm(const QString &path);

#endif
