// The hot-key field on its own. With --screenshot OUT.png it renders off screen, with
// Ctrl+Shift+A set, saves the picture and exits.
#include "hotkeydemo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QWidget>

#include <memory>

int main(int argc, char *argv[])
{
    // Decide on the platform before QApplication exists: a screenshot needs no display.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--screenshot") == 0 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Hot-key field example"));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Render to <file> and exit."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    parser.process(app);

    const bool shot = parser.isSet(screenshot);
    std::unique_ptr<QWidget> demo(HotKeyDemo::createHotKeyDemo(nullptr, shot ? 0x30041 : 0));
    demo->setWindowTitle(QStringLiteral("Hot key"));
    demo->resize(360, demo->sizeHint().height());

    if (shot) {
        demo->show();
        QApplication::processEvents();
        return demo->grab().save(parser.value(screenshot)) ? 0 : 1;
    }
    demo->show();
    return app.exec();
}
