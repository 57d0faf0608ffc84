// orvex-preview: shows a UI file the way a host's QOrvex::createFromFile builds it.

#include <QOrvex>

#include <QApplication>
#include <QBoxLayout>
#include <QCommandLineParser>
#include <QTextStream>

#include <cstdio>

namespace {

QString layoutDescription(const QWidget *widget)
{
    const QLayout *layout = widget->layout();
    if (!layout)
        return QString();
    const char *kind = "layout";
    if (const auto *box = qobject_cast<const QBoxLayout *>(layout)) {
        const bool vertical = box->direction() == QBoxLayout::TopToBottom ||
                              box->direction() == QBoxLayout::BottomToTop;
        kind = vertical ? "vbox" : "hbox";
    }
    const QMargins m = layout->contentsMargins();
    return QStringLiteral(" [%1 margins %2,%3,%4,%5 spacing %6]")
        .arg(QLatin1String(kind))
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom())
        .arg(layout->spacing());
}

void printTree(QTextStream &out, const QObject *object, int depth)
{
    out << QString(depth * 2, QLatin1Char(' ')) << object->metaObject()->className();
    if (!object->objectName().isEmpty())
        out << " \"" << object->objectName() << '"';
    if (object->isWidgetType()) {
        const auto *widget = static_cast<const QWidget *>(object);
        const QRect g = widget->geometry();
        out << QStringLiteral(" (%1,%2 %3x%4)")
                   .arg(g.x())
                   .arg(g.y())
                   .arg(g.width())
                   .arg(g.height());
        out << layoutDescription(widget);
    }
    out << '\n';
    for (const QObject *child : object->children()) {
        // Layouts are described with their widget; their items are the widget's children.
        if (child->isWidgetType() || child->inherits("QSpacerItem") ||
            child->inherits("QSpacerItemEx"))
            printTree(out, child, depth + 1);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvex-preview"));
    QApplication::setApplicationVersion(QStringLiteral(QORVEX_VERSION_STRING));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Shows a QOrvex1 UI file as a host would build it.\n\n"
        "Example:\n  orvex-preview --tree --screenshot main.png examples/ui/main.xml"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"), QStringLiteral("Render off screen to <png> and exit."),
        QStringLiteral("png"));
    const QCommandLineOption treeOption(QStringLiteral("tree"),
                                        QStringLiteral("Print the built object tree."));
    parser.addOption(screenshotOption);
    parser.addOption(treeOption);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The UI file to show."));
    parser.process(app);

    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        std::fprintf(stderr, "orvex-preview: give exactly one UI file (see --help)\n");
        return 1;
    }

    QWidget *top = QOrvex::createFromFile(files.constFirst(), nullptr);
    if (!top) {
        std::fprintf(stderr, "orvex-preview: %s: the file does not load\n",
                     qPrintable(files.constFirst()));
        return 1;
    }
    top->setAttribute(Qt::WA_DeleteOnClose);
    if (top->size().isEmpty() || !top->testAttribute(Qt::WA_Resized))
        top->adjustSize();
    top->show();
    QApplication::processEvents();

    if (parser.isSet(treeOption)) {
        QTextStream out(stdout);
        printTree(out, top, 0);
    }
    if (parser.isSet(screenshotOption)) {
        const QString target = parser.value(screenshotOption);
        const bool saved = top->grab().save(target, "PNG");
        delete top;
        if (!saved) {
            std::fprintf(stderr, "orvex-preview: cannot write %s\n", qPrintable(target));
            return 1;
        }
        return 0;
    }
    if (parser.isSet(treeOption))
        return (delete top, 0);
    return QApplication::exec();
}
