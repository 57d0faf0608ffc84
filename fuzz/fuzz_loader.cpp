// The UI loader on arbitrary bytes. Each input is written to a file and loaded under a
// parent widget; "xmlPath" finds the loader tests' nested files under ":/loader/", among
// them files that include each other.
//
// Built with ORVEX_FUZZ_DIAGNOSTICS, every load option is on instead: the diagnostics
// list, the list of files read, and an include root on disk that holds copies of those
// nested files beside the input itself, so that "xmlPath" can also lead back to the input;
// inputs of odd size are loaded strictly.
//
// After each input: the top widget belongs to the parent, and deleting the parent leaves
// no window behind.

#include "fuzzsupport.h"

#include <QOrvex>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString inputPath()
{
    return workDir().filePath(QStringLiteral("input.xml"));
}

// The include root mirrors ":/", so one input means the same in both builds.
void copyNestedFiles()
{
    QDirIterator it(QStringLiteral(":/loader"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = workDir().filePath(source.mid(2));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OrvexFuzz::application();
    ORVEX_FUZZ_CHECK(workDir().isValid());
    copyNestedFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(inputPath());
        ORVEX_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    const int windowsBefore = OrvexFuzz::liveWindows();
    {
        QWidget parent;
#ifdef ORVEX_FUZZ_DIAGNOSTICS
        QList<QOrvexDiagnostic> diagnostics;
        QStringList filesRead;
        QOrvexLoadOptions options;
        options.setDiagnostics(&diagnostics);
        options.setFilesRead(&filesRead);
        options.setIncludeRoot(workDir().path());
        // Inputs of odd size are loaded strictly, and every other input is translated too
        // and its tree translated again at once: mutations reach every kind of load.
        options.setStrict(size % 2 == 1);
        QList<QOrvexTranslatableText> texts;
        options.setTranslate((size / 2) % 2 == 0);
        options.setTexts(&texts);
        QWidget *top = QOrvex::createFromFile(inputPath(), &parent, options);
        if (top && options.translate())
            QOrvex::retranslate(top); // false for a tree without texts: no check
        for (const QOrvexTranslatableText &text : qAsConst(texts))
            ORVEX_FUZZ_CHECK(!text.source().isEmpty() && !text.file().isEmpty() && text.line() > 0);

        ORVEX_FUZZ_CHECK(!filesRead.isEmpty() && filesRead.first() == inputPath());
        for (const QOrvexDiagnostic &diagnostic : qAsConst(diagnostics)) {
            ORVEX_FUZZ_CHECK(diagnostic.line() >= 0 && diagnostic.column() >= 0);
            ORVEX_FUZZ_CHECK(!diagnostic.file().isEmpty() && !diagnostic.message().isEmpty());
            ORVEX_FUZZ_CHECK(!diagnostic.toString().isEmpty());
        }
#else
        QWidget *top = QOrvex::createFromFile(inputPath(), &parent);
#endif
        ORVEX_FUZZ_CHECK(!top || top->parentWidget() == &parent);
    }
    // Widgets may hand objects to deleteLater(); they must not pile up over a run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ORVEX_FUZZ_CHECK(OrvexFuzz::liveWindows() == windowsBefore);
    return 0;
}
