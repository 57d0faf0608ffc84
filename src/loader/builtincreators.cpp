// The tags every UI file can use, registered while the library is loaded.

#include "metafuncwrapper.h"
#include "objectitemregistry.h"
#include "qclickedlabel.h"
#include "qlayoutwidget.h"
#include "qmovielabel.h"
#include "qorvex.h"
#include "qspaceritemex.h"
#include "reading/boundedread.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QColumnView>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDateTimeEdit>
#include <QDial>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFrame>
#include <QGraphicsView>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUndoView>
#include <QUrl>
#include <QWizard>
#include <QWizardPage>

namespace {

template<class W>
QWidget *create(QWidget *parent)
{
    return new W(parent);
}

// Zero flags keep a QWidget or QLabel with a parent a plain child; QDialog adds its own
// dialog window type to them.
template<class W>
QWidget *createWithoutFlags(QWidget *parent)
{
    return new W(parent, Qt::WindowFlags());
}

// A UI file can point a text browser's "source" at any local path. QTextBrowser reads what
// it opens to its end, so /dev/zero exhausts memory and a named pipe blocks the host for
// ever. Local files and resources are therefore read here, with the UI files' checks and
// size bound, whatever the file system says the file is (under Wine QFileInfo finds no
// /dev/zero at all, yet it opens and reads without end). Without its own meta-object the
// class is a QTextBrowser to everyone.
class GuardedTextBrowser final : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        const QString file = fileFor(source().resolved(name));
        if (file.isEmpty())
            return QTextBrowser::loadResource(type, name);
        if (!isReadableFile(file))
            return QVariant();
        QFile device(file);
        QByteArray content;
        if (!device.open(QIODevice::ReadOnly) ||
            !readAllBounded(device, QOrvex::MaxFileSize, content))
            return QVariant();
        return content;
    }

private:
    // The file QTextBrowser would open for \a url, found the way it finds it: resources,
    // local files and bare paths, a relative one in the search paths first. Empty for
    // other schemes, which QTextBrowser does not read either.
    QString fileFor(const QUrl &url) const
    {
        QString path;
        if (url.scheme() == QLatin1String("qrc"))
            path = QLatin1Char(':') + url.path();
        else if (url.scheme().isEmpty())
            path = url.path();
        else if (url.isLocalFile())
            path = url.toLocalFile();
        if (path.isEmpty() || QFileInfo(path).isAbsolute())
            return path;
        for (const QString &folder : searchPaths()) {
            const QString candidate = QDir(folder).filePath(path);
            if (QFileInfo::exists(candidate))
                return candidate;
        }
        return path;
    }
};

QObject *createSpacer(QWidget *parent)
{
    return new QSpacerItemEx(parent);
}

using CreatorRegistration = MetaFuncRegistration<OrvexWidgetCreator, QString>;
using ObjectItemRegistration = MetaFuncRegistration<OrvexObjectItemCreator, QString>;

// Keys are built at run time from Latin-1, so no registered key points into the
// library's read-only data once it is unloaded.
CreatorRegistration creator(const char *tag, OrvexWidgetCreator function)
{
    return CreatorRegistration(new CreatorRegistration::Node(QString::fromLatin1(tag), function));
}

// In this order (the order hosts read in the registry); new tags go at the end.
const CreatorRegistration creators[] = {
    creator("QLayoutWidget", &create<QLayoutWidget>),
    creator("QWidget", &createWithoutFlags<QWidget>),
    creator("QDialog", &createWithoutFlags<QDialog>),
    creator("QPushButton", &create<QPushButton>),
    creator("QLabel", &createWithoutFlags<QLabel>),
    creator("QCheckBox", &create<QCheckBox>),
    creator("QLineEdit", &create<QLineEdit>),
    creator("QStackedWidget", &create<QStackedWidget>),
    creator("QListWidget", &create<QListWidget>),
    creator("QRadioButton", &create<QRadioButton>),
    creator("QComboBox", &create<QComboBox>),
    creator("QScrollArea", &create<QScrollArea>),
    creator("QTextEdit", &create<QTextEdit>),
    creator("QSlider", &create<QSlider>),
    creator("QTextBrowser", &create<GuardedTextBrowser>),
    creator("QMovieLabel", &createWithoutFlags<Zent::QMovieLabel>),
    creator("QClickedLabel", &create<Zent::QClickedLabel>),
    // Containers that hold their children themselves (see containerplacement.cpp).
    creator("QSplitter", &create<QSplitter>),
    creator("QTabWidget", &create<QTabWidget>),
    creator("QToolBox", &createWithoutFlags<QToolBox>),
    creator("QMainWindow", &createWithoutFlags<QMainWindow>),
    // Containers that hold their children in a layout of their own ("layout.*" elements).
    creator("QGroupBox", &create<QGroupBox>),
    creator("QFrame", &createWithoutFlags<QFrame>),
    // Fields, buttons and displays.
    creator("QSpinBox", &create<QSpinBox>),
    creator("QDoubleSpinBox", &create<QDoubleSpinBox>),
    creator("QToolButton", &create<QToolButton>),
    creator("QDialogButtonBox", &create<QDialogButtonBox>),
    creator("QPlainTextEdit", &create<QPlainTextEdit>),
    creator("QProgressBar", &create<QProgressBar>),
    creator("QTreeWidget", &create<QTreeWidget>),
    creator("QTableWidget", &create<QTableWidget>),
    creator("QDateEdit", &create<QDateEdit>),
    creator("QTimeEdit", &create<QTimeEdit>),
    creator("QDateTimeEdit", &create<QDateTimeEdit>),
    creator("QFontComboBox", &create<QFontComboBox>),
    creator("QDial", &create<QDial>),
    creator("QScrollBar", &create<QScrollBar>),
    creator("QLCDNumber", &create<QLCDNumber>),
    creator("QCalendarWidget", &create<QCalendarWidget>),
    creator("QKeySequenceEdit", &create<QKeySequenceEdit>),
    // The rest of Designer's widget box. The views show the model the host sets; a file
    // gives their header ("header.*") and selection settings.
    creator("QCommandLinkButton", &create<QCommandLinkButton>),
    creator("QListView", &create<QListView>),
    creator("QTreeView", &create<QTreeView>),
    creator("QTableView", &create<QTableView>),
    creator("QColumnView", &create<QColumnView>),
    creator("QUndoView", &create<QUndoView>),
    creator("QGraphicsView", &create<QGraphicsView>),
    // Containers that hold their children themselves: sub-windows, wizard pages.
    creator("QMdiArea", &create<QMdiArea>),
    creator("QWizard", &createWithoutFlags<QWizard>),
    creator("QWizardPage", &create<QWizardPage>),
    // A main window's parts (windowparts.cpp); QAction and QActionGroup are no widgets and
    // are built by actionbuilder.cpp.
    creator("QMenuBar", &create<QMenuBar>),
    creator("QMenu", &create<QMenu>),
    creator("QToolBar", &create<QToolBar>),
    creator("QStatusBar", &create<QStatusBar>),
    creator("QDockWidget", &createWithoutFlags<QDockWidget>),
};

const ObjectItemRegistration objectItems[] = {
    ObjectItemRegistration(
        new ObjectItemRegistration::Node(QString::fromLatin1("QSpacerItemEx"), &createSpacer)),
};

} // namespace
