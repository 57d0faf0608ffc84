#ifndef ORVEX_PREVIEWSESSION_H
#define ORVEX_PREVIEWSESSION_H

#include <QOrvex>

#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QTextStream;

//! Where nested files come from, and how a UI file is loaded for previewing.
struct PreviewSource
{
    QString file;
    QString includeRoot;    //!< nested "xmlPath" files are read from here when set
    bool strict = false;    //!< load as a file from an untrusted source (QOrvexLoadOptions)
    bool translate = false; //!< texts go through the installed translators
};

/*!
 * Loads \a source, filling \a diagnostics and \a filesRead when given. A Qt Designer form
 * (a ".ui" file) is converted in memory first; what the conversion dropped goes to
 * \a conversion, one "FORM.ui:line:column: warning: ..." line each, and the load's own
 * diagnostics name the file "FORM.ui (converted)", as their lines are the converted text's.
 */
QWidget *loadPreview(const PreviewSource &source, QList<QOrvexDiagnostic> *diagnostics = nullptr,
                     QStringList *filesRead = nullptr, QStringList *conversion = nullptr);

/*!
 * What \a file holds that the loader reads leniently although it is no XML (a stray "&",
 * a value without quotes, ...), one diagnostic each, with its line and column: what an
 * editor or a schema validator would refuse. Nothing for a Designer form or a file that
 * is not UTF-8.
 */
QList<QOrvexDiagnostic> lenientConstructs(const QString &file);

//! The diagnostic as a "file:line:column: warning: ..." line, with a hint where the preview
//! knows one (--load for a tag nobody registered).
QString previewDiagnosticLine(const QOrvexDiagnostic &diagnostic);

//! Prints the object tree below \a top: class, object name, the texts a person reads,
//! geometry, layout, button groups. Qt's own children of widgets (scroll bars, viewports,
//! a tab widget's tab bar, ...) only with \a internal; without, what they hold for the
//! file (pages, a scrolled widget) stands below the container.
void printObjectTree(QTextStream &out, const QObject *top, bool internal = false);

//! Notes the classes registered so far (the library's) so that printObjectTree() lists the
//! properties that a class of the program declares itself, with their values.
void rememberLibraryClasses();

/*!
 * A preview window that follows its files: whenever the UI file or one of the files it
 * includes changes on disk, it is loaded again and the new widget takes the old one's
 * place, position and size. A save that does not load, or is not well-formed (whose tree
 * would be the part read before the error), leaves the last good view up, with a band
 * across its top that says the view is stale and why; the next good save replaces both.
 * Each load's diagnostics are in messages().
 */
class PreviewSession : public QObject
{
    Q_OBJECT

public:
    explicit PreviewSession(const PreviewSource &source, QObject *parent = nullptr);
    ~PreviewSession() override;

    //! Loads and shows the file; false when it does not load.
    bool start();
    QWidget *window() const { return m_window; }
    int reloadCount() const { return m_reloads; }
    //! What the last load reported, one "file:line:column: warning: ..." line each (what a
    //! Designer form's conversion dropped first).
    QStringList messages() const { return m_messages; }
    //! The title of every window the session shows, "[stale] " before it while stale.
    void setWindowTitle(const QString &title);
    //! Why the window shows an older or incomplete view; empty when it shows the file.
    QString staleReason() const { return m_staleReason; }

signals:
    void reloaded(bool loaded);

private:
    void scheduleReload();
    void reload();
    void watch(const QStringList &files);
    QWidget *load(QString *failure);
    void showStale(const QString &what, const QString &reason);
    void applyTitle();
    bool eventFilter(QObject *watched, QEvent *event) override;

    PreviewSource m_source;
    QPointer<QWidget> m_window;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    int m_reloads = 0;
    QStringList m_messages;
    QString m_staleReason;
    QString m_title;
    QPointer<QWidget> m_staleBand;
};

#endif
