#include "menupreview.h"

#include <QXmlMenuEx>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

void pressKey(QWidget *widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

QAction *firstSubMenuEntry(const QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        if (action->menu() && action->isEnabled() && !action->menu()->actions().isEmpty())
            return action;
    }
    return nullptr;
}

// Paints the open popups into one image, each where it stands on the screen.
QImage grabPopups(const QList<QMenu *> &popups)
{
    QRect area;
    for (const QMenu *popup : popups)
        area |= popup->geometry();
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (QMenu *popup : popups)
        painter.drawPixmap(popup->geometry().topLeft() - area.topLeft(), popup->grab());
    return image;
}

/*
 * While execMenu() waits, opens the first submenu the popup has, grabs what is open and
 * closes it all again, one step per timer tick so that each popup is laid out and shown
 * before the next step looks at it.
 */
class PopupCamera : public QObject
{
public:
    PopupCamera()
    {
        connect(&m_timer, &QTimer::timeout, this, &PopupCamera::step);
        m_timer.start(20);
    }

    QImage image() const { return m_image; }

private:
    void step()
    {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup)
            return;
        if (m_image.isNull()) {
            if (m_popups.isEmpty()) {
                m_popups.append(popup);
                if (QAction *entry = firstSubMenuEntry(popup)) {
                    popup->setActiveAction(entry);
                    pressKey(popup, Qt::Key_Right);
                    m_waitFor = entry->menu();
                    return;
                }
            } else if (m_waitFor && popup != m_waitFor) {
                return;
            } else if (m_waitFor) {
                m_popups.append(popup);
                m_waitFor = nullptr;
            }
            m_image = grabPopups(m_popups);
        }
        pressKey(popup, Qt::Key_Escape);
    }

    QTimer m_timer;
    QList<QMenu *> m_popups;
    QPointer<QMenu> m_waitFor;
    QImage m_image;
};

} // namespace

int checkMenu(const QString &file, const QString &name)
{
    const QFileInfo info(file);
    const QDir given = info.dir();
    QDir::setCurrent(info.absolutePath()); // as runMenuPreview() reads it

    QList<QOrvexDiagnostic> diagnostics;
    Zent::QXmlMenuEx menu;
    menu.setDiagnostics(&diagnostics);
    const bool read = menu.parserXMLMenu(info.fileName(), name);
    if (read)
        menu.buildEntries();

    // Name the files as the caller would, from the folder it was in.
    QTextStream out(stdout);
    for (QOrvexDiagnostic diagnostic : qAsConst(diagnostics)) {
        if (QFileInfo(diagnostic.file()).isRelative())
            diagnostic.setFile(QDir::cleanPath(given.filePath(diagnostic.file())));
        out << diagnostic.toString() << '\n';
    }
    out.flush();
    if (!read)
        return 2;
    return diagnostics.isEmpty() ? 0 : 1;
}

int runMenuPreview(const QString &file, const QString &name, const QString &screenshot)
{
    const QFileInfo info(file);
    const QString target =
        screenshot.isEmpty() ? QString() : QFileInfo(screenshot).absoluteFilePath();
    // Hosts give paths relative to their working folder; the example files are written
    // relative to their own.
    QDir::setCurrent(info.absolutePath());

    Zent::QXmlMenuEx menu;
    if (!menu.parserXMLMenu(info.fileName(), name)) {
        std::fprintf(stderr, "orvex-preview: %s holds no readable menu \"%s\"\n", qPrintable(file),
                     qPrintable(name));
        return 1;
    }

    const QScreen *screen = QGuiApplication::primaryScreen();
    const QPoint centre = screen ? screen->availableGeometry().center() : QPoint();
    if (target.isEmpty()) {
        const QString chosen = menu.execMenu(centre);
        std::printf("%s\n", chosen.toUtf8().constData());
        std::fflush(stdout);
        return 0;
    }

    PopupCamera camera;
    menu.execMenu(centre);
    if (camera.image().isNull() || !camera.image().save(target, "PNG")) {
        std::fprintf(stderr, "orvex-preview: cannot write %s\n", qPrintable(screenshot));
        return 1;
    }
    return 0;
}
