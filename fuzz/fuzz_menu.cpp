// The menu reader and the entry builder on arbitrary bytes. Each input is written to
// "fuzz.xml" in the working folder, beside copies of the menu tests' files, so that
// "submenu" paths can reach other files, files that open each other, and the input itself.
// The working folder is a temporary one; the paths on the command line are made absolute
// before moving there, so that corpus folders and artifacts given relative to the folder
// the program was started in still mean what they said.
//
// Every input is read twice, into a silent menu and into one that collects diagnostics,
// once with the first menu of the file and once more with "fileMenu" (the name the seeds
// use), which appends. The items are edited by the ids found, copied, and the entries are
// built twice (the second build replaces the first) without popping the menu up. Deleting
// the menus must leave no window behind.

#include "fuzzsupport.h"

#include <MenuItemEx>
#include <QXmlMenuEx>

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

void copyMenuFiles()
{
    const QString source = QStringLiteral(ORVEX_FUZZ_MENU_DIR);
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = workDir().filePath(QDir(source).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

// Entries below a menu, at every depth; a broken parent relation shows up as a crash here.
int countEntries(const QMenu *menu, int depth = 0)
{
    int count = 0;
    for (const QAction *action : menu->actions()) {
        ++count;
        if (action->menu() && depth < Zent::QXmlMenuEx::MaxMenuNesting + 2)
            count += countEntries(action->menu(), depth + 1);
    }
    return count;
}

// libFuzzer's options whose values are paths; "seed_inputs" is a comma-separated list.
const char *const s_pathOptions[] = {
    "artifact_prefix",     "exact_artifact_path", "dict",
    "seed_inputs",         "merge_control_file",  "features_dir",
    "mutation_graph_file", "data_flow_trace",     "collect_data_flow"};

QByteArray absolute(const QDir &base, const QByteArray &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(QFile::decodeName(path)))
        return path;
    // Not absoluteFilePath(): an artifact prefix such as "out/" must keep its slash.
    return QFile::encodeName(base.absolutePath()) + '/' + path;
}

QByteArray absoluteArgument(const QDir &base, const QByteArray &argument)
{
    if (!argument.startsWith('-'))
        return absolute(base, argument); // a corpus folder or an input to replay
    const int equals = argument.indexOf('=');
    if (equals < 0)
        return argument;
    const QByteArray name = argument.mid(1, equals - 1);
    for (const char *option : s_pathOptions) {
        if (name != option)
            continue;
        QList<QByteArray> values = argument.mid(equals + 1).split(',');
        for (QByteArray &value : values)
            value = absolute(base, value);
        return argument.left(equals + 1) + values.join(',');
    }
    return argument;
}

// libFuzzer reads its options after LLVMFuzzerInitialize(), from the array given to it.
void makePathsAbsolute(int *argc, char ***argv)
{
    static std::vector<QByteArray> storage;
    static std::vector<char *> pointers;
    const QDir base = QDir::current();
    bool artifactsPlaced = false;
    storage.emplace_back((*argv)[0]);
    for (int i = 1; i < *argc; ++i) {
        const QByteArray argument((*argv)[i]);
        artifactsPlaced = artifactsPlaced || argument.startsWith("-artifact_prefix=") ||
                          argument.startsWith("-exact_artifact_path=");
        storage.push_back(absoluteArgument(base, argument));
    }
    // Crash reports go to the working folder unless told otherwise: keep them here.
    if (!artifactsPlaced)
        storage.push_back("-artifact_prefix=" + QFile::encodeName(base.absolutePath()) + '/');
    for (QByteArray &argument : storage)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argc = int(storage.size());
    *argv = pointers.data();
}

void exercise(Zent::QXmlMenuEx &menu)
{
    const QString path = QStringLiteral("fuzz.xml");
    menu.parserXMLMenu(path, QString());
    menu.parserXMLMenu(path, QStringLiteral("fileMenu"));
    menu.getMenuHeight();

    QStringList ids;
    for (const MenuItemEx *item : menu.getItemList())
        ids << item->getId();
    for (const QString &id : qAsConst(ids)) {
        menu.getMenuItemById(id);
        menu.setItemDisabled(id, true);
        menu.setItemIcon(id, QString());
    }
    if (!ids.isEmpty()) {
        menu.setItemName(ids.first(), QStringLiteral("renamed"));
        menu.addSubMenu(ids.first(), QStringLiteral("added"), QStringLiteral("Added"));
        // Copies own clones of the children: destroying them leaves the menu's intact.
        MenuItemEx copy(*menu.getItemList().first());
        MenuItemEx assigned;
        assigned = copy;
    }

    menu.buildEntries();
    countEntries(&menu);
    menu.setMenuItemWidth(100);
    menu.removeItem(ids.mid(0, 2));
    menu.buildEntries();
    countEntries(&menu);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    makePathsAbsolute(argc, argv);
    OrvexFuzz::application();
    ORVEX_FUZZ_CHECK(workDir().isValid());
    copyMenuFiles();
    // Submenu and icon paths in menu files are relative to the working folder.
    ORVEX_FUZZ_CHECK(QDir::setCurrent(workDir().path()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(workDir().filePath(QStringLiteral("fuzz.xml")));
        ORVEX_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    const int windowsBefore = OrvexFuzz::liveWindows();
    {
        Zent::QXmlMenuEx silent;
        exercise(silent);

        QList<QOrvexDiagnostic> diagnostics;
        Zent::QXmlMenuEx reporting;
        reporting.setDiagnostics(&diagnostics);
        exercise(reporting);
        for (const QOrvexDiagnostic &diagnostic : qAsConst(diagnostics)) {
            ORVEX_FUZZ_CHECK(diagnostic.line() >= 0 && diagnostic.column() >= 0);
            ORVEX_FUZZ_CHECK(!diagnostic.message().isEmpty());
        }
        reporting.setDiagnostics(nullptr);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ORVEX_FUZZ_CHECK(OrvexFuzz::liveWindows() == windowsBefore);
    return 0;
}
