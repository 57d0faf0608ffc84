// orvex-import: converts a Qt Designer form into a UI file of this library.

#include "designerform.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

// main() swaps each "orvex-import" in this text for the installed tool name, so an example follows
// a renamed tool only if it spells the name exactly like this. The exit statuses at the end
// restate ExitCode and have to change with it.
const char *const Description =
    "Converts a Qt Designer form (.ui) into a QOrvex1 UI file.\n"
    "\n"
    "Examples:\n"
    "  orvex-import dialog.ui -o dialog.xml\n"
    "  orvex-import dialog.ui > dialog.xml\n"
    "\n"
    "What the UI file cannot say (connections, actions and menus, resource files, form\n"
    "settings) is a FORM.ui:line:column: warning: line on standard error, one per\n"
    "construct, saying what it cost. Custom widgets keep their class; a note names each\n"
    "creator the program has to register.\n"
    "\n"
    "Exit status: 0 when everything was converted, 1 when something was dropped, 2 when\n"
    "the form could not be read or the output not written.";

// Dropped still means that the UI file was written, because main() chooses between it and
// Converted only after writeOutput() succeeded. Failed also covers a wrong number of arguments.
enum ExitCode { Converted = 0, Dropped = 1, Failed = 2 };

// Messages go to standard error because standard output may be carrying the converted file itself.
void printMessages(const QString &file, const DesignerFormConversion &conversion)
{
    for (const DesignerFormMessage &message : conversion.messages)
        std::fprintf(stderr, "%s\n", qPrintable(message.toString(file)));
}

// Does not judge the length: a form over the limit arrives one byte too long and is handed on like
// that.
bool readForm(const QString &file, QByteArray *form)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        // No line was read yet, so 0:0 fills the position and the message keeps the
        // file:line:column shape of the others.
        std::fprintf(stderr, "%s:0:0: error: cannot be opened: %s\n", qPrintable(file),
                     qPrintable(in.errorString()));
        return false;
    }
    // One byte more than allowed tells a form that is too long from one that fits.
    *form = in.read(MaxDesignerFormSize + 1);
    return true;
}

bool writeOutput(const QString &path, const QByteArray &content)
{
    // The parser gives an empty value when -o is absent, so no option and "-" both select standard
    // output.
    if (path.isEmpty() || path == QLatin1String("-")) {
        std::fwrite(content.constData(), 1, size_t(content.size()), stdout);
        // Flushing here brings a failed write of buffered bytes into the exit status instead of
        // losing it at process exit.
        return std::fflush(stdout) == 0;
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // run leaves an existing output as it was.
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && out.commit())
        return true;
    std::fprintf(stderr, "orvex-import: cannot write %s: %s\n", qPrintable(path),
                 qPrintable(out.errorString()));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The name it is installed under (orvex-import-qt6 for Qt 6), in --help's examples too.
    const QString toolName = QStringLiteral(ORVEX_TOOL_NAME);
    QCoreApplication::setApplicationName(toolName);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QString::fromLatin1(Description).replace(QLatin1String("orvex-import"), toolName));
    parser.addHelpOption();
    const QCommandLineOption outputOption(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Write the UI file to <file> instead of standard output."),
        QStringLiteral("file"));
    parser.addOption(outputOption);
    parser.addPositionalArgument(QStringLiteral("form"), QStringLiteral("The Designer form."),
                                 QStringLiteral("FORM.ui"));
    parser.process(app);

    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        std::fprintf(stderr, "orvex-import: give exactly one form (see --help)\n");
        return Failed;
    }
    const QString file = files.constFirst();
    QByteArray form;
    if (!readForm(file, &form))
        return Failed;
    const DesignerFormConversion conversion = convertDesignerForm(form);
    // Printed before the readable test, so that the messages about a form that could not be read
    // are shown as well.
    printMessages(file, conversion);
    if (!conversion.readable)
        return Failed;
    if (!writeOutput(parser.value(outputOption), conversion.uiFile))
        return Failed;
    return conversion.droppedSomething() ? Dropped : Converted;
}
