#ifndef ORVEX_TRANSLATIONS_H
#define ORVEX_TRANSLATIONS_H

#include "reading/xmldocument.h"

#include <QByteArray>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QVector>

class OrvexLoadContext;
class QListWidgetItem;
class QTableWidgetItem;
class QTreeWidgetItem;
class QObject;
class QWidget;

//! Where one translated text went, so that it can be set again in another language.
struct OrvexTextTarget
{
    enum Kind {
        None,            //!< not placed (yet)
        Property,        //!< object's property
        ModelData,       //!< an entry of an item widget: index, role
        TreeHeader,      //!< object (a QTreeWidget), header column section, role
        TableHorizontal, //!< object (a QTableWidget), header column section, role
        TableVertical,   //!< object (a QTableWidget), header row section, role
        TabText,         //!< object (a QTabWidget), the tab showing page
        TabToolTip,
        ToolBoxText, //!< object (a QToolBox), the item showing page
        ToolBoxToolTip,
    };
    Kind kind = None;
    QPointer<QObject> object;
    QPointer<QWidget> page;
    QByteArray property;
    QPersistentModelIndex index;
    int role = 0;
    int section = 0;
};

//! One translated text: what it was in the file, how it is looked up, where it went.
struct OrvexTranslatedText
{
    QByteArray context;
    QByteArray source;
    QByteArray disambiguation;
    OrvexTextTarget target;
    //! What the target showed when this text last set it: a target that shows something
    //! else now was changed by the program or the user, and keeps what it has.
    QString shown;

    QString translation() const;
};

/*!
 * What a tree built with translation keeps to translate itself again: a child of the top
 * widget that watches it for QEvent::LanguageChange.
 */
class OrvexTranslationRecord : public QObject
{
    Q_OBJECT

public:
    OrvexTranslationRecord(QVector<OrvexTranslatedText> texts, QWidget *top);

    //! The record a load with translation left on \a top, or null.
    static OrvexTranslationRecord *of(const QWidget *top);
    //! Sets every text again from the translators installed now, except those the program
    //! or the user changed since they were set.
    void retranslate();
    //! What \a target shows now; null when it is gone.
    static QString current(const OrvexTextTarget &target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVector<OrvexTranslatedText> m_texts;
};

/*!
 * The translation side of one load: the context of the file being built, the texts
 * translated so far and where they went. Inactive (every call a pass-through) unless the
 * load options ask for translation or for the list of texts.
 */
class OrvexTranslations
{
public:
    //! "tr.*": the format's names for translation.
    static bool isTranslationAttribute(const char *name);

    //! How a load translates: not at all, only once a translator is in use (see
    //! translatorInUse()), or always, keeping every text for a later language.
    enum class Mode { Off, WhenInUse, Always };

    void begin(Mode mode, bool collect);
    //! Whether a translator was ever installed in this process (a LanguageChange reached the
    //! application), or may have been: the library was loaded into a running application.
    static bool translatorInUse();
    bool active() const { return m_translate || m_collect; }

    //! Takes the context of the file \a path whose root is \a root; returns the context of
    //! the including file, for endFile().
    QByteArray beginFile(OrvexXmlElement root, const QString &path, OrvexLoadContext &context);
    void endFile(const QByteArray &including) { m_context = including; }

    //! Reports the "tr.*" attributes of \a element that mean nothing; \a isText says which
    //! of the element's attributes are texts a "tr.notr." or "tr.comment." may name (asked
    //! with the element's object, \a object).
    void checkAttributes(OrvexXmlElement element, const QObject *object,
                         bool (*isText)(const char *, const QObject *),
                         OrvexLoadContext &context) const;

    /*!
     * The text to set for \a attribute of \a element: its translation when the load
     * translates it. \a id receives a handle for the bind calls (-1 when nothing is to be
     * kept for retranslating).
     */
    QString text(OrvexXmlElement element, OrvexXmlAttribute attribute, OrvexLoadContext &context,
                 int *id);

    void bind(int id, OrvexTextTarget target);
    void bindProperty(int id, QObject *object, const char *name);
    //! Entries of item widgets: kept by item until the load is built, since a sorting
    //! widget moves its items while entries are still being added.
    void bindItem(int id, QWidget *owner, QListWidgetItem *item, int role);
    void bindItem(int id, QWidget *owner, QTreeWidgetItem *item, int column, int role);
    void bindItem(int id, QWidget *owner, QTableWidgetItem *item, int role);
    void bindComboEntry(int id, QWidget *combo, int row, int role);

    //! Hands the texts kept so far to a record on \a top (none without translation).
    void finish(QWidget *top);

private:
    struct PendingItem
    {
        int id;
        QPointer<QWidget> owner;
        void *item; //!< the list, tree or table item; null for a combo box's entry
        int column; //!< a tree item's column, or what kind of entry it is
        int role;
        int row = 0; //!< a combo box's entry
    };

    bool m_translate = false;
    bool m_collect = false;
    QByteArray m_context;
    QVector<OrvexTranslatedText> m_texts;
    QVector<PendingItem> m_items;
};

#endif
