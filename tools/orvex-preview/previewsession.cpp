#include "previewsession.h"

#include "designerform.h"

#include <MetaFuncWrapper>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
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
        if (conversion)
            conversion->append(QStringLiteral("%1:0:0: error: cannot be opened: %2")
                                   .arg(source.file, file.errorString()));
        return nullptr;
    }
    if (options.filesRead())
        options.filesRead()->append(source.file);
    const DesignerFormConversion converted =
        convertDesignerForm(file.read(MaxDesignerFormSize + 1));
    if (conversion) {
        for (const DesignerFormMessage &message : converted.messages)
            conversion->append(message.toString(source.file));
    }
    if (!converted.readable)
        return nullptr;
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
    return QString();
}

QString spacerDescription(const QSpacerItem *spacer)
{
    const QSize hint = spacer->sizeHint();
    const QSizePolicy policy = spacer->sizePolicy();
    const auto name = [](QSizePolicy::Policy p) {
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
    QSet<QString> libraryTags;
    QSet<const QMetaObject *> library;
    QSet<const QMetaObject *> program;
    bool programKnown = false;
};

RegisteredClasses &registeredClasses()
{
    static RegisteredClasses classes;
    return classes;
}

const QMetaObject *metaObjectOf(OrvexWidgetCreator create)
{
    std::unique_ptr<QWidget> widget(create ? create(nullptr) : nullptr);
    return widget ? widget->metaObject() : nullptr;
}

const QSet<const QMetaObject *> &programClasses()
{
    RegisteredClasses &classes = registeredClasses();
    const OrvexCreatorRegistry::Hash *creators = OrvexCreatorRegistry::Handlers();
    if (!classes.programKnown && creators) {
        classes.programKnown = true;
        for (auto it = creators->cbegin(); it != creators->cend(); ++it) {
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
    if (!classes.remembered || !programClasses().contains(object->metaObject()))
        return QString();
    QStringList values;
    for (const QMetaObject *meta = object->metaObject();
         meta && meta != &QObject::staticMetaObject && !classes.library.contains(meta);
         meta = meta->superClass()) {
        QStringList own;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QVariant value = property.read(object);
            QString text;
            if (property.isEnumType()) {
                text = QString::fromLatin1(property.isFlagType()
                                               ? property.enumerator().valueToKeys(value.toInt())
                                               : property.enumerator().valueToKey(value.toInt()));
            } else {
                const ObjectPropertyMarshal marshal =
                    OrvexMarshalRegistry::Lookup(property.userType());
                text = marshal.isValid() ? marshal.toString(value) : value.toString();
            }
            own << QStringLiteral("%1=%2").arg(QLatin1String(property.name()), quotedText(text));
        }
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
        if (widget->isWindow() && depth > 0)
            out << " window";
    } else if (const auto *group = qobject_cast<const QButtonGroup *>(object)) {
        out << groupDescription(group);
    } else if (auto *spacer = static_cast<QSpacerItem *>(
                   const_cast<QObject *>(object)->qt_metacast("QSpacerItem"))) {
        out << spacerDescription(spacer);
    }
    out << '\n';
    QList<const QObject *> children;
    collectChildren(object, internal, &children);
    for (const QObject *child : qAsConst(children))
        printNode(out, child, depth + 1, internal);
}

} // namespace

void rememberLibraryClasses()
{
    RegisteredClasses &classes = registeredClasses();
    const OrvexCreatorRegistry::Hash *creators = OrvexCreatorRegistry::Handlers();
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

bool PreviewSession::start()
{
    QStringList files;
    m_window = loadPreview(m_source, nullptr, &files);
    watch(files);
    if (!m_window)
        return false;
    m_window->show();
    return true;
}

void PreviewSession::scheduleReload()
{
    m_settle.start();
}

void PreviewSession::reload()
{
    QStringList files;
    QWidget *fresh = loadPreview(m_source, nullptr, &files);
    watch(files);
    ++m_reloads;
    if (!fresh) {
        emit reloaded(false);
        return;
    }
    if (m_window) {
        fresh->move(m_window->pos());
        fresh->resize(m_window->size());
        delete m_window;
    }
    m_window = fresh;
    m_window->show();
    emit reloaded(true);
}

void PreviewSession::watch(const QStringList &files)
{
    // A file replaced by a rename is a new file for the watcher: watch anew every time,
    // and watch the folders too so that a file that comes back is seen.
    QStringList paths{m_source.file};
    for (const QString &file : files) {
        if (!file.startsWith(QLatin1Char(':')))
            paths << file;
    }
    QStringList wanted;
    for (const QString &path : qAsConst(paths)) {
        const QFileInfo info(path);
        wanted << info.absoluteFilePath() << info.absolutePath();
    }
    wanted.removeDuplicates();
    const QStringList current = m_watcher.files() + m_watcher.directories();
    if (!current.isEmpty())
        m_watcher.removePaths(current);
    for (const QString &path : qAsConst(wanted)) {
        if (QFileInfo::exists(path))
            m_watcher.addPath(path);
    }
}
