// orvex-preview: shows, checks and follows UI files the way a host's
// QOrvex::createFromFile builds them.

#include "hostlibraries.h"
#include "menupreview.h"
#include "previewsession.h"
#include "tsfile.h"

#include "designerform.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QOrvexSchema>
#include <QResource>
#include <QTextStream>
#include <QTranslator>
#include <QXmlMenuEx>
#include <QXmlStreamReader>

#include <cstdio>
#include <cstring>

namespace {

// The name the program is installed under.
const char *const ToolName = ORVEX_TOOL_NAME;

// main() replaces "orvex-preview" in this text with ToolName before the parser gets it, so new
// examples should use that spelling. The exit statuses described for --check are those of
// ExitCode.
const char *const Description =
    "Shows QOrvex1 UI files as a host builds them, checks them, and follows them while\n"
    "they are edited.\n"
    "\n"
    "Nested files (xmlPath=\"X\") are resources \":/X\". Register a compiled resource file\n"
    "with --resources, or read them from a folder with --include-root, to preview exactly\n"
    "what the host will load.\n"
    "\n"
    "Examples:\n"
    "  orvex-preview examples/ui/main.xml\n"
    "  orvex-preview --watch --include-root examples examples/ui/main.xml\n"
    "  orvex-preview --check examples/ui/*.xml\n"
    "  orvex-preview --tree --screenshot main.png examples/ui/main.xml\n"
    "  orvex-preview --menu examples/menus/menus.xml fileMenu\n"
    "  orvex-preview --check --menu examples/menus/menus.xml fileMenu\n"
    "  orvex-preview --load build/libmywidgets.so --check ui/*.xml\n"
    "  orvex-preview --load build/libmywidgets.so --schema > ui/orvex.xsd\n"
    "  orvex-preview dialog.ui\n"
    "\n"
    "A Qt Designer form (FILE.ui) is converted in memory, as orvex-import converts it, and\n"
    "shown; --check lists what the conversion dropped, then what the load reports about the\n"
    "converted text (named \"FILE.ui (converted)\").\n"
    "  orvex-preview --extract-strings i18n/app_de.ts ui/*.xml\n"
    "  orvex-preview --translation i18n/app_de.qm --tree ui/main.xml\n"
    "\n"
    "A program's own classes and value forms are known once the library that registers\n"
    "them is loaded with --load (repeatable): its static registration objects run, and\n"
    "its exported extern \"C\" void orvexRegister() is called if it has one.\n"
    "\n"
    "--check prints file:line:column: warning: message for every problem; the exit\n"
    "status is 0 when all files are clean, 1 when any has a problem, 2 when a file does\n"
    "not load at all.\n"
    "\n"
    "--extract-strings writes or updates a Qt Linguist .ts file with every text of the\n"
    "files that a load with translation passes to QCoreApplication::translate; lrelease\n"
    "makes the .qm that --translation (repeatable) installs before the file is built.\n"
    "One .ts file per language serves the program's C++ too: --extract-strings keeps\n"
    "lupdate's messages (any with a place outside .xml files), and lupdate reads the UI\n"
    "files' texts from a list --extract-strings writes (a .ts file it takes as a source):\n"
    "  orvex-preview --extract-strings build/ui-texts.ts ui/*.xml menus/*.xml\n"
    "  lupdate src build/ui-texts.ts -ts i18n/app_de.ts\n"
    "A new .ts file gets the language of --target-language, else of its name (app_de.ts).";

// The values rise with severity, and checkFiles() relies on that when it reports the worst result
// of several files. NotLoaded is also returned for a library or translation that cannot be loaded,
// and when no display is there for a window.
enum ExitCode { Clean = 0, Problems = 1, NotLoaded = 2 };

// Goes on after a file that fails, so one run reports on all of them, and the status only ever
// rises. With a clean file, one with a warning and one that does not load it goes 0, 1, 2; in the
// reverse order it is 2 from the start and stays there.
int checkFiles(const QStringList &files, const QString &includeRoot, bool strict, bool translate)
{
    QTextStream out(stdout);
    int status = Clean;
    for (const QString &file : files) {
        QList<QOrvexDiagnostic> diagnostics;
        QStringList dropped; // what converting a Designer form left out
        // The widget is built but not shown here; only whether it exists matters, and it is
        // deleted at the end of each round. The lists are declared inside the loop so that one
        // file's findings do not count against the next.
        QScopedPointer<QWidget> top(loadPreview(PreviewSource{file, includeRoot, strict, translate},
                                                &diagnostics, nullptr, &dropped));
        for (const QString &line : qAsConst(dropped))
            out << line << '\n';
        // What editors and validators refuse although the loader reads it.
        const QList<QOrvexDiagnostic> lenient = lenientConstructs(file);
        for (const QOrvexDiagnostic &diagnostic : lenient)
            out << diagnostic.toString() << '\n';
        for (const QOrvexDiagnostic &diagnostic : qAsConst(diagnostics))
            out << previewDiagnosticLine(diagnostic) << '\n';
        // A lenient construct counts as a problem even when the load itself had nothing to report.
        // Testing for Clean keeps a NotLoaded from an earlier file from being lowered to Problems.
        if (!lenient.isEmpty() && status == Clean)
            status = Problems;
        if (!top) {
            // A file that fails without a diagnostic or a dropped construct would leave the exit
            // status unexplained, so it gets a line of its own. Lenient constructs do not suppress
            // that line, since they are things the loader accepts.
            if (diagnostics.isEmpty() && dropped.isEmpty())
                out << file << ":0:0: warning: the file does not load\n";
            // Set without looking at the old status, because nothing ranks above NotLoaded.
            status = NotLoaded;
        } else if ((!diagnostics.isEmpty() || !dropped.isEmpty()) && status == Clean) {
            status = Problems;
        }
    }
    out.flush();
    return status;
}

// Texts under a tag nobody registered or whose creator failed, or translation attributes that
// mean nothing, are texts the .ts file silently lacks: say so.
bool mattersForExtraction(const QOrvexDiagnostic &diagnostic)
{
    // Other kinds of diagnostic are left out of the extraction output; --check is the mode that
    // prints them all.
    return diagnostic.kind() == QOrvexDiagnostic::UnknownTag ||
           diagnostic.kind() == QOrvexDiagnostic::CreatorFailed ||
           diagnostic.kind() == QOrvexDiagnostic::TranslationMisuse ||
           diagnostic.kind() == QOrvexDiagnostic::NestedFileFailed;
}

// A menu file's document element is free; a UI file's is "orvex" (and a Designer form's "ui").
bool isMenuFile(const QString &path)
{
    // A file that cannot be opened counts as no menu file, so extractStrings() sends it down the
    // UI file path and reports it there if it does not load.
    QFile file(path);
    if (isDesignerForm(path) || !file.open(QIODevice::ReadOnly))
        return false;
    // Reads no further than the first start tag, so errors later in the file do not affect the
    // choice. A root of "menus" gives true, a root of "orvex" gives false, and a file without any
    // element gives false.
    QXmlStreamReader reader(&file);
    return reader.readNextStartElement() && reader.name() != QLatin1String("orvex") &&
           reader.name() != QLatin1String("ui");
}

int extractStrings(const QString &tsPath, const QStringList &files, const QString &includeRoot,
                   const TsLanguages &languages)
{
    QList<QOrvexTranslatableText> texts;
    for (const QString &file : files) {
        if (isMenuFile(file)) {
            // Menu files add to the same list as UI files, so both kinds can be mixed in one call
            // and end up in one .ts file.
            if (!Zent::QXmlMenuEx::translatableTexts(file, &texts)) {
                std::fprintf(stderr,
                             "%s: %s: the menu file does not load (try --check --menu); %s is "
                             "left as it was\n",
                             ToolName, qPrintable(file), qPrintable(tsPath));
                return NotLoaded;
            }
            continue;
        }
        QList<QOrvexDiagnostic> diagnostics;
        // The texts are collected as a by-product of really building the file, so the classes it
        // uses must be registered by then; main() loads the --load libraries before it calls this
        // function. The include root is passed on so that nested files can be found and their
        // texts gathered too.
        QOrvexLoadOptions options;
        options.setDiagnostics(&diagnostics);
        options.setTexts(&texts);
        options.setIncludeRoot(includeRoot);
        QScopedPointer<QWidget> top(QOrvex::createFromFile(file, nullptr, options));
        for (const QOrvexDiagnostic &diagnostic : qAsConst(diagnostics)) {
            // Such a diagnostic is only printed and does not stop the extraction; a file stops it
            // only by not loading.
            if (mattersForExtraction(diagnostic))
                std::fprintf(stderr, "%s\n", qPrintable(previewDiagnosticLine(diagnostic)));
        }
        if (!top) {
            // Writing without it would mark all its texts obsolete.
            std::fprintf(stderr,
                         "orvex-preview: %s: the file does not load (try --check); %s is "
                         "left as it was\n",
                         qPrintable(file), qPrintable(tsPath));
            return NotLoaded;
        }
    }
    // One update gets the texts of the whole run. Calling it once per file would make the texts of
    // all the other files look as if they had vanished.
    const TsUpdate update = updateTsFile(tsPath, texts, languages);
    // A warning is printed and the run still counts as a success, while an error ends it with
    // Problems and without the summary line.
    if (!update.warning.isEmpty())
        std::fprintf(stderr, "%s: %s: %s\n", ToolName, qPrintable(tsPath),
                     qPrintable(update.warning));
    if (!update.error.isEmpty()) {
        std::fprintf(stderr, "orvex-preview: %s: %s\n", qPrintable(tsPath),
                     qPrintable(update.error));
        return Problems;
    }
    // With 12 texts, 3 of them new and 1 gone, this prints "app_de.ts: 12 texts (3 new), 1 no
    // longer in the files".
    std::printf("%s: %d %s (%d new), %d no longer in the files\n", qPrintable(tsPath), update.texts,
                update.texts == 1 ? "text" : "texts", update.added, update.vanished);
    return Clean;
}

// Lays the widget out at its natural size, as a window would show it.
void prepareForShowing(QWidget *top)
{
    // Qt sets WA_Resized once a widget has been given an explicit size. Calling adjustSize() then
    // would replace the size the UI file asked for.
    if (!top->testAttribute(Qt::WA_Resized))
        top->adjustSize();
    top->show();
    // Delivers the pending show, resize and layout events now, so that the tree and the screenshot
    // see final geometry although no event loop is running.
    QApplication::processEvents();
}

// Serves --tree and --screenshot, alone or together, from a single build of the file; with both,
// the tree is printed first. Returns 0 or 1 and leaves without entering the event loop.
int showOnce(const PreviewSource &source, bool tree, bool internal, const QString &screenshot)
{
    QScopedPointer<QWidget> top(loadPreview(source));
    if (!top) {
        std::fprintf(stderr, "orvex-preview: %s: the file does not load (try --check)\n",
                     qPrintable(source.file));
        return 1;
    }
    prepareForShowing(top.data());
    if (tree) {
        // The stream lives only in this block, so its buffer is written out before the screenshot
        // step begins.
        QTextStream out(stdout);
        printObjectTree(out, top.data(), internal);
    }
    if (screenshot.isEmpty())
        return 0;
    // grab() renders the widget itself rather than copying the screen, so it works on the
    // offscreen platform too. The format is fixed to PNG whatever suffix the path has.
    if (!top->grab().save(screenshot, "PNG")) {
        std::fprintf(stderr, "orvex-preview: cannot write %s\n", qPrintable(screenshot));
        return 1;
    }
    return 0;
}

// Called after the first load and again after every reload, each time for the messages the session
// holds at that moment.
void printMessages(const PreviewSession &session)
{
    for (const QString &line : session.messages())
        std::fprintf(stderr, "%s\n", qPrintable(line));
}

// Opens the preview and stays in the event loop until its window is closed. With watch, a file
// that does not load at first is no reason to quit, since a later save may repair it; without
// watch it ends the program with 1.
int showWindow(const PreviewSource &source, bool watch)
{
    PreviewSession session(source);
    session.setWindowTitle(QStringLiteral("%1 - %2").arg(source.file, QLatin1String(ToolName)));
    const bool started = session.start();
    // Printed before the result is tested, so that the reasons for a failed load come ahead of the
    // closing message.
    printMessages(session);
    if (!started && !watch) {
        std::fprintf(stderr, "%s: %s: the file does not load (try --check)\n", ToolName,
                     qPrintable(source.file));
        return 1;
    }
    if (watch) {
        if (!started)
            std::fprintf(stderr, "%s: %s does not load; waiting for a save that does\n", ToolName,
                         qPrintable(source.file));
        // Connected after start(), because the first load has already been reported above and
        // should not be announced as a reload. The lambda holds references to session and source,
        // which stay valid because exec() runs inside this function.
        QObject::connect(&session, &PreviewSession::reloaded, [&session, &source](bool loaded) {
            std::fprintf(stderr, "%s: %s reloaded\n", ToolName, qPrintable(source.file));
            printMessages(session);
            // A failed reload has two outcomes: with a stale reason the previous view stays up and
            // the reason is printed, and with an empty one there is only the plain message that
            // the file does not load.
            if (!loaded && !session.staleReason().isEmpty())
                std::fprintf(stderr, "%s: %s: keeping the last view: %s\n", ToolName,
                             qPrintable(source.file), qPrintable(session.staleReason()));
            else if (!loaded)
                std::fprintf(stderr, "%s: %s does not load\n", ToolName, qPrintable(source.file));
        });
    }
    QApplication::setQuitOnLastWindowClosed(true);
    return QApplication::exec();
}

// Writing the schema shows nothing: it must work in a build step without a display.
void stayOffScreenForSchema(int argc, char *argv[])
{
    // A platform chosen by the user in the environment takes precedence, even for --schema.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    // Scans argv by hand because the command line parser runs only after QApplication exists, and
    // by then the platform has been chosen. Only the exact spelling "--schema" matches.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--schema") == 0)
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// Only where the window system is found through the environment (below) is it asked.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
bool asksForAPlatform(int argc, char *argv[])
{
    // -platform is an option of Qt itself, taken out of the arguments by QApplication, so it has
    // to be looked for before that is constructed. Qt accepts it with one dash or two.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}
#endif

/*
 * An editor's linter, a CI job or a commit hook runs the tool with no display. Where the
 * window system is found through the environment (X11, Wayland), no display and no
 * platform asked for means off screen: every mode but the windows works there. Returns
 * true when it chose so, before QApplication reads the environment.
 */
bool goOffScreenWithoutDisplay(int argc, char *argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Any one of these is enough to leave the choice to Qt. With DISPLAY empty but WAYLAND_DISPLAY
    // set to "wayland-0", for example, the function returns false and changes nothing.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || asksForAPlatform(argc, argv))
        return false;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
#else
    // On these systems the window system is not found through such variables, so their absence
    // says nothing about a display and the platform is left alone.
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    return false;
#endif
}

// A window asked for where there is nothing to show it on: say so rather than show it
// nowhere.
int noDisplayForAWindow()
{
    // Reached only when goOffScreenWithoutDisplay() chose the offscreen platform itself. Someone
    // who asked for that platform explicitly gets the window as requested, without this message.
    std::fprintf(stderr,
                 "%s: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is "
                 "set); --check, --tree, --screenshot, --extract-strings and --schema work "
                 "without one\n",
                 ToolName);
    return NotLoaded;
}

} // namespace

// The order is fixed by what each step depends on: the platform before QApplication, then
// resources, libraries and translators, and only then the first file. The modes are tested in the
// order schema, menu, extraction, check, tree or screenshot, window, and the first that matches
// decides. With --check and --tree together, for instance, only the check runs.
int main(int argc, char *argv[])
{
    // Has to precede the next call: for --schema it fills QT_QPA_PLATFORM, so
    // goOffScreenWithoutDisplay() then finds a platform set and returns false.
    stayOffScreenForSchema(argc, argv);
    const bool withoutDisplay = goOffScreenWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(ToolName));
    QApplication::setApplicationVersion(QStringLiteral(QORVEX_VERSION_STRING));

    QCommandLineParser parser;
    // The examples name the program as it is installed (orvex-preview-qt6 for Qt 6).
    parser.setApplicationDescription(
        QString::fromLatin1(Description)
            .replace(QLatin1String("orvex-preview"), QString::fromLatin1(ToolName)));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption checkOption(
        QStringLiteral("check"),
        QStringLiteral("Load each file off screen and print every problem."));
    const QCommandLineOption watchOption(
        QStringLiteral("watch"),
        QStringLiteral("Reload whenever the file or a file it includes changes."));
    const QCommandLineOption treeOption(QStringLiteral("tree"),
                                        QStringLiteral("Print the built object tree and exit."));
    const QCommandLineOption internalOption(
        QStringLiteral("internal"),
        QStringLiteral("With --tree, list Qt's own children of widgets too (viewports, scroll "
                       "bars, tab bars, ...)."));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"), QStringLiteral("Render off screen to <png> and exit."),
        QStringLiteral("png"));
    const QCommandLineOption includeRootOption(
        QStringLiteral("include-root"), QStringLiteral("Read nested xmlPath files from <folder>."),
        QStringLiteral("folder"));
    const QCommandLineOption resourcesOption(
        QStringLiteral("resources"),
        QStringLiteral("Register a compiled resource file (rcc --binary) before loading."),
        QStringLiteral("rcc"));
    // Takes no value of its own: FILE and NAME arrive as positional arguments, which lets the same
    // pair be used with --check.
    const QCommandLineOption menuOption(
        QStringLiteral("menu"),
        QStringLiteral("Pop up menu NAME of the menu description FILE (given as the two "
                       "arguments) and print the id chosen; with --screenshot, save it open."));
    const QCommandLineOption loadOption(
        QStringLiteral("load"),
        QStringLiteral("Load a library of the program first, making the classes and value "
                       "forms it registers known (repeatable)."),
        QStringLiteral("library"));
    const QCommandLineOption strictOption(
        QStringLiteral("strict"),
        QStringLiteral("Load as a file from an untrusted source: tighter limits, plain texts, "
                       "no file read from outside the resources and the include root."));
    const QCommandLineOption schemaOption(
        QStringLiteral("schema"),
        QStringLiteral("Write an XML Schema (XSD) of the UI format, with every class known "
                       "(--load yours first), to standard output and exit."));
    const QCommandLineOption extractOption(
        QStringLiteral("extract-strings"),
        QStringLiteral("Write or update the Qt Linguist file <ts> with the translatable texts "
                       "of the files, and exit."),
        QStringLiteral("ts"));
    // Has two effects: each value is installed as a translator, and the mere presence of the
    // option makes the check and preview loads translate their texts.
    const QCommandLineOption translationOption(
        QStringLiteral("translation"),
        QStringLiteral("Install the translation <qm> and translate the file's texts "
                       "(repeatable; the last installed is asked first)."),
        QStringLiteral("qm"));
    const QCommandLineOption targetLanguageOption(
        QStringLiteral("target-language"),
        QStringLiteral("With --extract-strings: the language of a new .ts file (as lupdate's "
                       "-target-language; by default from a name such as app_de.ts)."),
        QStringLiteral("language"));
    const QCommandLineOption sourceLanguageOption(
        QStringLiteral("source-language"),
        QStringLiteral("With --extract-strings: the language the UI files are written in, for "
                       "a new .ts file (\"en\" by default)."),
        QStringLiteral("language"));
    parser.addOptions({targetLanguageOption, sourceLanguageOption});
    parser.addOptions({checkOption, watchOption, treeOption, internalOption, screenshotOption,
                       includeRootOption, resourcesOption, menuOption, loadOption, strictOption,
                       schemaOption, extractOption, translationOption});
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("The UI file(s)."),
                                 QStringLiteral("FILE..."));
    // Handles --help, --version and unknown options by ending the process, so everything below can
    // rely on a command line that parsed.
    parser.process(app);

    // Registered ahead of any load because nested files and images are looked up as ":/..." paths
    // while a widget is being built.
    for (const QString &rcc : parser.values(resourcesOption)) {
        if (!QResource::registerResource(rcc)) {
            std::fprintf(stderr, "orvex-preview: %s is no compiled resource file\n",
                         qPrintable(rcc));
            return 1;
        }
    }

    // Before the program's classes come in: what the tree calls a class of the program.
    if (parser.isSet(treeOption))
        rememberLibraryClasses();
    // Libraries are loaded in command line order, and the first failure ends the run, since files
    // using the missing classes would only produce misleading reports. This happens before the
    // schema branch so that the schema includes their classes.
    for (const QString &library : parser.values(loadOption)) {
        QString error;
        if (!loadHostLibrary(library, &error)) {
            std::fprintf(stderr, "orvex-preview: --load %s: %s\n", qPrintable(library),
                         qPrintable(error));
            return NotLoaded;
        }
    }

    // Installed before anything is built; they live as long as the application.
    for (const QString &qm : parser.values(translationOption)) {
        // The application owns the translator, which also covers the early return for a file that
        // cannot be loaded.
        auto *translator = new QTranslator(&app);
        if (!translator->load(qm)) {
            std::fprintf(stderr, "orvex-preview: --translation %s: no translation file\n",
                         qPrintable(qm));
            return NotLoaded;
        }
        QCoreApplication::installTranslator(translator);
    }

    const QStringList files = parser.positionalArguments();
    if (parser.isSet(schemaOption)) {
        if (!files.isEmpty()) {
            std::fprintf(stderr, "orvex-preview: --schema reads no file (see --help)\n");
            return 1;
        }
        const QByteArray schema = QOrvexSchema::generate();
        // A short write, as on a full disk, turns into exit status 1, so a build step does not
        // take a truncated schema for a good one.
        return std::fwrite(schema.constData(), 1, size_t(schema.size()), stdout) ==
                       size_t(schema.size())
                   ? 0
                   : 1;
    }
    if (parser.isSet(menuOption)) {
        if (files.size() != 2) {
            std::fprintf(stderr, "orvex-preview: --menu needs a FILE and a menu NAME\n");
            return 1;
        }
        // Tested before the display, because checking a menu opens no window.
        if (parser.isSet(checkOption))
            return checkMenu(files.at(0), files.at(1));
        // Popping up the menu needs a real display, but saving it as a picture does not, so
        // --screenshot is let through.
        if (withoutDisplay && !parser.isSet(screenshotOption))
            return noDisplayForAWindow();
        // The last argument is empty when --screenshot was not given.
        return runMenuPreview(files.at(0), files.at(1), parser.value(screenshotOption));
    }
    const QString includeRoot = parser.value(includeRootOption);
    if (parser.isSet(extractOption)) {
        if (files.isEmpty()) {
            std::fprintf(stderr,
                         "orvex-preview: --extract-strings needs at least one file (see --help)\n");
            return NotLoaded;
        }
        // A language option that was not given is passed as an empty string.
        return extractStrings(
            parser.value(extractOption), files, includeRoot,
            TsLanguages{parser.value(targetLanguageOption), parser.value(sourceLanguageOption)});
    }
    if (parser.isSet(checkOption)) {
        if (files.isEmpty()) {
            std::fprintf(stderr, "orvex-preview: --check needs at least one file (see --help)\n");
            return NotLoaded;
        }
        return checkFiles(files, includeRoot, parser.isSet(strictOption),
                          parser.isSet(translationOption));
    }
    // The remaining modes show a single widget, so a list of files, which --check and
    // --extract-strings accept, is refused here.
    if (files.size() != 1) {
        std::fprintf(stderr, "orvex-preview: give exactly one UI file (see --help)\n");
        return 1;
    }

    const PreviewSource source{files.constFirst(), includeRoot, parser.isSet(strictOption),
                               parser.isSet(translationOption)};
    if (parser.isSet(treeOption) || parser.isSet(screenshotOption))
        return showOnce(source, parser.isSet(treeOption), parser.isSet(internalOption),
                        parser.value(screenshotOption));
    // --tree and --screenshot have returned by now, so what is left always opens a window.
    if (withoutDisplay)
        return noDisplayForAWindow();
    return showWindow(source, parser.isSet(watchOption));
}
