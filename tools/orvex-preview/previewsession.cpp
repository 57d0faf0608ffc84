/*
 * Builds a widget tree from a UI file or a converted Designer form, prints such a tree as indented
 * text, and keeps a shown window in step with the files it was read from. PreviewSession::load()
 * goes through loadPreview(), watches the files that were read and turns the diagnostics into
 * messages. A file change restarts a timer whose timeout runs reload(), which swaps the window or
 * keeps the old one under a warning band. The tree printer tells program classes from library
 * classes by a process-wide record, so rememberLibraryClasses() has to run before the program's
 * libraries register theirs.
 */
#include "previewsession.h"

#include "designerform.h"
#include "reading/xmlleniency.h"

#include <MetaFuncWrapper>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMetaProperty>
#include <QScrollArea>
#include <QSet>
#include <QTableWidget>
#include <QTextStream>
#include <QToolBox>
#include <QTreeWidget>

#include <memory>

namespace {

QWidget *loadDesignerForm(const PreviewSource &source, const QOrvexLoadOptions &options,
                          QStringList *conversion)
{
    QFile file(source.file);
    if (!file.open(QIODevice::ReadOnly)) {
        // The loader is not reached on this path and gives no diagnostic, so this line is what
        // load() ends up showing as the failure.
        if (conversion)
            conversion->append(QStringLiteral("%1:0:0: error: cannot be opened: %2")
                                   .arg(source.file, file.errorString()));
        return nullptr;
    }
    if (options.filesRead())
        options.filesRead()->append(source.file);
    // Reading one byte past the limit lets an oversized form be told from one of exactly the
    // limit, without reading all of it.
    const DesignerFormConversion converted =
        convertDesignerForm(file.read(MaxDesignerFormSize + 1));
    // Passed on before the readable check, so that a failed conversion is still explained.
    if (conversion) {
        for (const DesignerFormMessage &message : converted.messages)
            conversion->append(message.toString(source.file));
    }
    if (!converted.readable)
        return nullptr;
    // The converted text goes by its own name, such as "a.ui (converted)", because its lines need
    // not match those of the form.
    return QOrvex::createFromData(
        converted.uiFile, QStringLiteral("%1 (converted)").arg(source.file), nullptr, options);
}

} // namespace

QWidget *loadPreview(const PreviewSource &source, QList<QOrvexDiagnostic> *diagnostics,
                     QStringList *filesRead, QStringList *conversion)
{
    QOrvexLoadOptions options;
    options.setDiagnostics(diagnostics);
    options.setFilesRead(filesRead);
    options.setIncludeRoot(source.includeRoot);
    options.setStrict(source.strict);
    options.setTranslate(source.translate);
    if (isDesignerForm(source.file))
        return loadDesignerForm(source, options, conversion);
    return QOrvex::createFromFile(source.file, nullptr, options);
}

namespace {

QString layoutDescription(const QWidget *widget)
{
    const QLayout *layout = widget->layout();
    if (!layout)
        return QString();
    QString kind = QString::fromLatin1(layout->metaObject()->className());
    if (const auto *box = qobject_cast<const QBoxLayout *>(layout)) {
        // The direction decides, not the class, so a box layout that was turned is described the
        // way it lays out. Other layouts keep their class name, such as QGridLayout.
        const bool vertical = box->direction() == QBoxLayout::TopToBottom ||
                              box->direction() == QBoxLayout::BottomToTop;
        kind = vertical ? QStringLiteral("vbox") : QStringLiteral("hbox");
    }
    const QMargins m = layout->contentsMargins();
    return QStringLiteral(" [%1 margins %2,%3,%4,%5 spacing %6]")
        .arg(kind)
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom())
        .arg(layout->spacing());
}

// How many entries an item widget holds, so that a tree shows what model.* elements made.
QString itemDescription(const QWidget *widget)
{
    // Current is -1 when no entry is chosen.
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return QStringLiteral(" {%1 entries, current %2}")
            .arg(combo->count())
            .arg(combo->currentIndex());
    if (const auto *list = qobject_cast<const QListWidget *>(widget))
        return QStringLiteral(" {%1 entries, current %2}")
            .arg(list->count())
            .arg(list->currentRow());
    if (const auto *tree = qobject_cast<const QTreeWidget *>(widget))
        return QStringLiteral(" {%1 columns, %2 top-level items}")
            .arg(tree->columnCount())
            .arg(tree->topLevelItemCount());
    if (const auto *table = qobject_cast<const QTableWidget *>(widget))
        return QStringLiteral(" {%1 rows, %2 columns}")
            .arg(table->rowCount())
            .arg(table->columnCount());
    // A plain view with a separate model ends here and gets no text.
    return QString();
}

QString spacerDescription(const QSpacerItem *spacer)
{
    const QSize hint = spacer->sizeHint();
    const QSizePolicy policy = spacer->sizePolicy();
    const auto name = [](QSizePolicy::Policy p) {
        // Policies other than expanding and fixed come out as "minimum": a 40 by 20 spacer,
        // Expanding and Preferred, prints " (40x20 expanding/minimum)".
        return p == QSizePolicy::Expanding ? QStringLiteral("expanding")
               : p == QSizePolicy::Fixed   ? QStringLiteral("fixed")
                                           : QStringLiteral("minimum");
    };
    return QStringLiteral(" (%1x%2 %3/%4)")
        .arg(hint.width())
        .arg(hint.height())
        .arg(name(policy.horizontalPolicy()), name(policy.verticalPolicy()));
}

// A text as one quoted line: quotes, backslashes and line breaks escaped.
QString quotedText(QString text)
{
    // Backslashes go first, or those added by the next two steps would be doubled: a"b has to
    // become a\"b, not a\\"b.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// What a person reads on the object, so that a translated tree can be compared.
QString visibleTexts(const QObject *object)
{
    static const char *const names[] = {"text", "title", "windowTitle", "toolTip",
                                        "placeholderText"};
    QString texts;
    for (const char *name : names) {
        // The lookup finds declared properties only; dynamic ones are not printed. A property of
        // the right name but another type than QString is skipped too.
        const int index = object->metaObject()->indexOfProperty(name);
        if (index < 0 || object->metaObject()->property(index).userType() != QMetaType::QString)
            continue;
        const QString value = object->property(name).toString();
        if (!value.isEmpty())
            texts += QStringLiteral(" %1=%2").arg(QLatin1String(name), quotedText(value));
    }
    return texts;
}

// Qt's own objects inside a widget: named "qt_..." (a scroll area's viewport and scroll bar
// holders, a spin box's line edit, a tab widget's tab bar), a tool box's scroll areas around
// its pages, an item view's headers and corner button.
bool isQtInternal(const QObject *child)
{
    if (child->objectName().startsWith(QLatin1String("qt_")))
        return true;
    // A tool box's scroll areas are recognised by their parent, as the name test above does not
    // catch them.
    const QObject *parent = child->parent();
    if (qobject_cast<const QToolBox *>(parent) && qobject_cast<const QScrollArea *>(child))
        return true;
    return qobject_cast<const QAbstractItemView *>(parent) &&
           (qobject_cast<const QHeaderView *>(child) ||
            child->inherits("QAbstractButton")); // QTableView's corner button
}

// The internal objects whose children are the file's: a tab widget's pages, a scroll area's
// scrolled widget, a tool box's pages. They are listed as the container's own children.
bool holdsFileChildren(const QObject *internal)
{
    const QString name = internal->objectName();
    return name == QLatin1String("qt_tabwidget_stackedwidget") ||
           name == QLatin1String("qt_scrollarea_viewport") ||
           (qobject_cast<const QScrollArea *>(internal) &&
            qobject_cast<const QToolBox *>(internal->parent()));
}

// What the tree shows below \a object: widgets, spacers and button groups; without
// \a internal, what Qt's internal holders contain instead of the holders.
void collectChildren(const QObject *object, bool internal, QList<const QObject *> *shown)
{
    for (const QObject *child : object->children()) {
        if (!internal && isQtInternal(child)) {
            // Recursing into the same list lifts the contents of a holder to the level of the
            // container. For a tool box the path is scroll area, viewport, page, and only the page
            // is listed. Internal objects that hold nothing from the file, such as a tab bar, are
            // dropped with all they contain.
            if (holdsFileChildren(child))
                collectChildren(child, internal, shown);
            continue;
        }
        // A layout is described with its widget.
        if (child->isWidgetType() || const_cast<QObject *>(child)->qt_metacast("QSpacerItem") ||
            qobject_cast<const QButtonGroup *>(child))
            shown->append(child);
    }
}

QString groupDescription(const QButtonGroup *group)
{
    QStringList buttons;
    for (const QAbstractButton *button : group->buttons())
        buttons << (button->objectName().isEmpty() ? QStringLiteral("(unnamed)")
                                                   : button->objectName());
    // Two buttons, one without a name, in an exclusive group give " {2 buttons, exclusive: ok,
    // (unnamed)}".
    return QStringLiteral(" {%1 buttons%2: %3}")
        .arg(buttons.size())
        .arg(group->exclusive() ? QStringLiteral(", exclusive") : QString())
        .arg(buttons.join(QStringLiteral(", ")));
}

// The classes the library registers, known before the program's libraries are loaded, and
// the program's, made once from what was registered after.
struct RegisteredClasses
{
    bool remembered = false;
    // Tags are kept beside the meta-objects so that programClasses() can skip library creators
    // without building their widgets again.
    QSet<QString> libraryTags;
    QSet<const QMetaObject *> library;
    QSet<const QMetaObject *> program;
    // Once set, the program's classes are fixed: a library loaded after the first query is not
    // noticed.
    bool programKnown = false;
};

RegisteredClasses &registeredClasses()
{
    static RegisteredClasses classes;
    return classes;
}

// The class behind a creator shows only on an object it made, so one widget is built and destroyed
// at once. The meta-object is static data of the class and outlives it. Null when there is no
// creator or it makes nothing.
const QMetaObject *metaObjectOf(OrvexWidgetCreator create)
{
    std::unique_ptr<QWidget> widget(create ? create(nullptr) : nullptr);
    return widget ? widget->metaObject() : nullptr;
}

const QSet<const QMetaObject *> &programClasses()
{
    RegisteredClasses &classes = registeredClasses();
    const OrvexCreatorRegistry::Hash *creators = OrvexCreatorRegistry::Handlers();
    // Without a registry nothing is marked as known, so the next call tries again.
    if (!classes.programKnown && creators) {
        classes.programKnown = true;
        for (auto it = creators->cbegin(); it != creators->cend(); ++it) {
            // A program tag that repeats a library tag counts as the library's.
            if (it.value() && !classes.libraryTags.contains(it.key())) {
                if (const QMetaObject *meta = metaObjectOf(it.value()->value))
                    classes.program.insert(meta);
            }
        }
    }
    return classes.program;
}

// The properties a class of the program declares itself (not those of the library's or
// Qt's class it derives from), with their values, as a UI file writes them.
QString programProperties(const QObject *object)
{
    const RegisteredClasses &classes = registeredClasses();
    // The order of the tests matters: with no library tags remembered, programClasses() would take
    // every registered class for the program's and keep that result.
    if (!classes.remembered || !programClasses().contains(object->metaObject()))
        return QString();
    QStringList values;
    // Climbs from the object's class towards QObject and stops at the first library class. With
    // Gauge derived from Meter derived from a library class, Gauge is read, then Meter.
    for (const QMetaObject *meta = object->metaObject();
         meta && meta != &QObject::staticMetaObject && !classes.library.contains(meta);
         meta = meta->superClass()) {
        QStringList own;
        // Starting at the offset leaves out inherited properties, which the next rounds of the
        // climb handle.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QVariant value = property.read(object);
            QString text;
            // Enum values are written as key names, flags as several joined by "|". A value
            // without a key gives an empty text.
            if (property.isEnumType()) {
                text = QString::fromLatin1(property.isFlagType()
                                               ? property.enumerator().valueToKeys(value.toInt())
                                               : property.enumerator().valueToKey(value.toInt()));
            } else {
                // The marshal registered for the type gives the text form; otherwise QVariant
                // converts, which yields an empty text for types it cannot turn into a string.
                const ObjectPropertyMarshal marshal =
                    OrvexMarshalRegistry::Lookup(property.userType());
                text = marshal.isValid() ? marshal.toString(value) : value.toString();
            }
            own << QStringLiteral("%1=%2").arg(QLatin1String(property.name()), quotedText(text));
        }
        // Put in front, so base class properties come before those of derived classes although the
        // climb meets them last.
        values = own + values;
    }
    return values.isEmpty() ? QString()
                            : QStringLiteral(" [%1]").arg(values.join(QLatin1Char(' ')));
}

void printNode(QTextStream &out, const QObject *object, int depth, bool internal)
{
    out << QString(depth * 2, QLatin1Char(' ')) << object->metaObject()->className();
    if (!object->objectName().isEmpty())
        out << " \"" << object->objectName() << '"';
    out << visibleTexts(object) << programProperties(object);
    if (object->isWidgetType()) {
        const auto *widget = static_cast<const QWidget *>(object);
        const QRect g = widget->geometry();
        out << QStringLiteral(" (%1,%2 %3x%4)")
                   .arg(g.x())
                   .arg(g.y())
                   .arg(g.width())
                   .arg(g.height());
        out << layoutDescription(widget) << itemDescription(widget);
        // Marked only below the top, where a child that is a window of its own, such as a dialog,
        // stands out.
        if (widget->isWindow() && depth > 0)
            out << " window";
    } else if (const auto *group = qobject_cast<const QButtonGroup *>(object)) {
        out << groupDescription(group);
    } else if (auto *spacer = static_cast<QSpacerItem *>(
                   const_cast<QObject *>(object)->qt_metacast("QSpacerItem"))) {
        // QSpacerItem is no QObject, so the pointer comes from qt_metacast(), which adjusts it to
        // that base; casting the QObject pointer directly would not.
        out << spacerDescription(spacer);
    }
    out << '\n';
    QList<const QObject *> children;
    collectChildren(object, internal, &children);
    for (const QObject *child : qAsConst(children))
        printNode(out, child, depth + 1, internal);
}

} // namespace

QList<QOrvexDiagnostic> lenientConstructs(const QString &file)
{
    QList<QOrvexDiagnostic> found;
    QFile in(file);
    // An empty result does not prove that the file was read: forms and files that cannot be opened
    // give one too.
    if (isDesignerForm(file) || !in.open(QIODevice::ReadOnly))
        return found;
    // The first two bytes settle the encoding below. In UTF-16 a leading "<" is 3C 00 or 00 3C, so
    // a zero byte there gives it away even without a byte-order mark.
    const QByteArray text = in.read(QOrvex::MaxFileSize);
    // UTF-16, with or without a byte-order mark: the scan reads UTF-8.
    if (text.startsWith("\xff\xfe") || text.startsWith("\xfe\xff") ||
        (text.size() >= 2 && (text.at(0) == '\0' || text.at(1) == '\0')))
        return found;
    for (const OrvexXmlLeniency &construct : OrvexXmlLeniency::scan(text)) {
        found.append(QOrvexDiagnostic(
            QOrvexDiagnostic::NotWellFormed, file, construct.line, construct.column,
            QStringLiteral("not XML, read leniently: %1").arg(construct.message)));
    }
    return found;
}

QString previewDiagnosticLine(const QOrvexDiagnostic &diagnostic)
{
    // The loader cannot know which library of the program would register a tag; the
    // preview says how to tell it.
    if (diagnostic.kind() != QOrvexDiagnostic::UnknownTag &&
        diagnostic.kind() != QOrvexDiagnostic::BaseClassBuilt)
        return diagnostic.toString();
    // Works on a copy, so the caller's diagnostic keeps its message.
    QOrvexDiagnostic hinted = diagnostic;
    hinted.setMessage(
        hinted.message() +
        QStringLiteral("; if it is a class of the program, --load the library that registers it"));
    return hinted.toString();
}

void rememberLibraryClasses()
{
    RegisteredClasses &classes = registeredClasses();
    const OrvexCreatorRegistry::Hash *creators = OrvexCreatorRegistry::Handlers();
    // A second call changes nothing, so classes registered in between are not taken for the
    // library's. Without a registry the record stays open for a later call.
    if (classes.remembered || !creators)
        return;
    classes.remembered = true;
    for (auto it = creators->cbegin(); it != creators->cend(); ++it) {
        classes.libraryTags.insert(it.key());
        if (const QMetaObject *meta = it.value() ? metaObjectOf(it.value()->value) : nullptr)
            classes.library.insert(meta);
    }
}

void printObjectTree(QTextStream &out, const QObject *top, bool internal)
{
    printNode(out, top, 0, internal);
    out.flush();
}

PreviewSession::PreviewSession(const PreviewSource &source, QObject *parent)
    : QObject(parent), m_source(source)
{
    // Editors write a file in several steps (truncate, write, rename): wait for quiet.
    m_settle.setSingleShot(true);
    // Each change starts the wait again: writes at 0, 50 and 100 ms lead to one reload at about
    // 250 ms.
    m_settle.setInterval(150);
    connect(&m_settle, &QTimer::timeout, this, &PreviewSession::reload);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &PreviewSession::scheduleReload);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &PreviewSession::scheduleReload);
}

PreviewSession::~PreviewSession()
{
    delete m_window;
}

// Loads the file, keeping its messages; a tree cut short by XML that is not well-formed
// is no view of the file, and \a failure says why (so does a file that does not load).
QWidget *PreviewSession::load(QString *failure)
{
    QStringList files;
    QList<QOrvexDiagnostic> diagnostics;
    QStringList conversion;
    QWidget *top = loadPreview(m_source, &diagnostics, &files, &conversion);
    // Done whatever the outcome, so that the next save of a broken file is noticed.
    watch(files);
    m_messages = conversion;
    const QOrvexDiagnostic *fatal = nullptr;
    for (const QOrvexDiagnostic &diagnostic : qAsConst(diagnostics)) {
        m_messages << previewDiagnosticLine(diagnostic);
        // The first not well-formed diagnostic is fatal even if a tree was built; with no tree,
        // the first diagnostic of any kind is. An unknown tag in a tree that loads is only a
        // message.
        if (!fatal && (diagnostic.kind() == QOrvexDiagnostic::NotWellFormed || !top))
            fatal = &diagnostic;
    }
    failure->clear();
    if (fatal)
        *failure = fatal->toString();
    else if (!top)
        *failure =
            conversion.isEmpty()
                ? QStringLiteral("%1:0:0: warning: the file does not load").arg(m_source.file)
                : conversion.constLast();
    // The tree can be non-null while failure is set; the caller then owns a partial tree and has
    // to show or delete it.
    return top;
}

bool PreviewSession::start()
{
    QString failure;
    m_window = load(&failure);
    // The files are already being watched, so a later reload() can still open the window.
    if (!m_window)
        return false;
    // Shown first, because the band takes its width and height from the window's size.
    m_window->show();
    // Nothing better to show than the part that was read.
    if (!failure.isEmpty())
        showStale(QStringLiteral("Incomplete: "), failure);
    return true;
}

void PreviewSession::scheduleReload()
{
    m_settle.start();
}

void PreviewSession::reload()
{
    QString failure;
    QWidget *fresh = load(&failure);
    // Counts attempts, failed ones included.
    ++m_reloads;
    // An older complete view is worth more than a partial new one, so the new tree is dropped and
    // the window stays.
    if (!failure.isEmpty() && m_window) {
        delete fresh;
        showStale(QStringLiteral("Stale, the last save is not shown: "), failure);
        emit reloaded(false);
        return;
    }
    if (!fresh) {
        emit reloaded(false);
        return;
    }
    if (m_window) {
        // Place and size are carried over before the new window is shown, so it appears where the
        // old one stood.
        fresh->move(m_window->pos());
        fresh->resize(m_window->size());
        delete m_window;
    }
    m_window = fresh;
    // Cleared before applyTitle(), which would otherwise keep the "[stale] " prefix.
    m_staleReason.clear();
    applyTitle();
    m_window->show();
    // Reached with a failure only when there was no earlier window to keep; the partial tree is
    // then shown, and reloaded() still reports false.
    if (!failure.isEmpty())
        showStale(QStringLiteral("Incomplete: "), failure);
    emit reloaded(failure.isEmpty());
}

// A band across the top of the window, above the previewed widgets, that follows its width.
void PreviewSession::showStale(const QString &what, const QString &reason)
{
    m_staleReason = reason;
    // A band made for an earlier window cannot serve the present one. The event filter is
    // installed along with the band, so repeated failures do not stack up labels.
    if (!m_staleBand || m_staleBand->parentWidget() != m_window) {
        auto *band = new QLabel(m_window);
        band->setObjectName(QStringLiteral("orvexPreviewStale"));
        band->setWordWrap(true);
        band->setMargin(6);
        band->setStyleSheet(QStringLiteral("QLabel { background-color: #FFF1C2; color: #5C3C00; "
                                           "border-bottom: 1px solid #D9A400; }"));
        m_staleBand = band;
        m_window->installEventFilter(this);
    }
    auto *band = static_cast<QLabel *>(m_staleBand.data());
    band->setText(what + reason);
    // The height depends on how the text wraps at this width, so the text has to be set first. The
    // band is placed by hand and stays out of the previewed layout.
    band->setGeometry(0, 0, m_window->width(), band->heightForWidth(m_window->width()));
    band->raise();
    band->show();
    applyTitle();
}

void PreviewSession::setWindowTitle(const QString &title)
{
    m_title = title;
    applyTitle();
}

void PreviewSession::applyTitle()
{
    // Without a title from setWindowTitle() the window keeps the one from its file, and staleness
    // shows in the band alone.
    if (m_window && !m_title.isEmpty())
        m_window->setWindowTitle(m_staleReason.isEmpty() ? m_title
                                                         : QStringLiteral("[stale] ") + m_title);
}

bool PreviewSession::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize && m_staleBand)
        m_staleBand->setGeometry(0, 0, m_window->width(),
                                 m_staleBand->heightForWidth(m_window->width()));
    // The base class lets the event through, so the window still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void PreviewSession::watch(const QStringList &files)
{
    // A file replaced by a rename is a new file for the watcher: watch anew every time,
    // and watch the folders too so that a file that comes back is seen.
    QStringList paths{m_source.file};
    for (const QString &file : files) {
        // Paths starting with ":" are Qt resources compiled into the program, not files on disk to
        // watch.
        if (!file.startsWith(QLatin1Char(':')))
            paths << file;
    }
    QStringList wanted;
    for (const QString &path : qAsConst(paths)) {
        const QFileInfo info(path);
        wanted << info.absoluteFilePath() << info.absolutePath();
    }
    // Files in one folder each add that folder, so it would be listed several times.
    wanted.removeDuplicates();
    const QStringList current = m_watcher.files() + m_watcher.directories();
    if (!current.isEmpty())
        m_watcher.removePaths(current);
    for (const QString &path : qAsConst(wanted)) {
        // A missing file is left out, but its folder is watched if it exists; when the file
        // returns, the folder change leads to a reload that adds it again.
        if (QFileInfo::exists(path))
            m_watcher.addPath(path);
    }
}
