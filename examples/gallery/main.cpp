// orvex-gallery: a host program that shows every class of the kit, one screen each: a UI
// file with every built-in tag, a preferences dialog from one UI file (a screen per tab),
// the hot-key field, an XML menu, the titled dialog and the
// message box.
//
//   orvex-gallery                   a window with one button per screen
//   orvex-gallery --screenshot DIR  renders every screen off screen to DIR/<name>.png
//   orvex-gallery --montage OUT.png renders the README's picture: several screens in one
//   orvex-gallery --show NAME       shows the one screen NAME (e.g. simple-dialog)
//   --examples DIR                  where the UI and menu files are (default: the source tree)
//
// A new screen is one function that builds its top-level widget, added to screens().

#include "hotkeydemo.h"

#include <KitTranslator>
#include <QOrvex>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QCursor>
#include <QDir>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Builds a table of named screens and feeds it to one of four modes: PNG files, a combined
// picture, a single screen, or a window of buttons. A table entry holds factories rather than
// widgets, so nothing is built until a mode calls one, and the mode then disposes of the widget.
// The factories read their UI and menu files under examplesDir, a shared global that main() may
// replace; that has to happen before the first factory runs. Building the menu screen also changes
// the process's working folder, so paths given by the user are made absolute beforehand.
QString examplesDir = QStringLiteral(ORVEX_GALLERY_EXAMPLES_DIR);

// The kit's own texts are Chinese; elsewhere the gallery installs their English translation
// and writes its own texts in English too.
bool chinese()
{
    // A default-constructed QLocale follows the application's default locale, which is the
    // system's unless a program sets another.
    return QLocale().language() == QLocale::Chinese;
}

QString text(const char *english, const char *chineseText)
{
    // Both literals are decoded as UTF-8, so the source has to be stored and compiled as UTF-8 for
    // the Chinese texts to come out right.
    return QString::fromUtf8(chinese() ? chineseText : english);
}

// The UI file with every built-in tag, as a host loads it.
QWidget *allTagsForm()
{
    // Created without a parent, so whoever calls the screen's factory has to delete the form or
    // let it delete itself on close.
    QWidget *form =
        QOrvex::createFromFile(examplesDir + QStringLiteral("/ui/alltags.xml"), nullptr);
    if (!form) {
        std::fprintf(stderr, "orvex-gallery: %s/ui/alltags.xml does not load\n",
                     qPrintable(examplesDir));
        // A label takes the form's place because callers show and grab the result without testing
        // for null.
        return new QLabel(QStringLiteral("ui/alltags.xml did not load"));
    }
    form->setWindowTitle(QStringLiteral("UI file with every built-in tag"));
    return form;
}

// The preferences dialog of a sync client, as one UI file builds it, opened at one tab.
QWidget *settingsForm(int tab)
{
    // Built at call time, so a folder given with --examples is respected.
    const QString path = examplesDir + QStringLiteral("/ui/settings.xml");
    QWidget *form = QOrvex::createFromFile(path, nullptr);
    if (!form) {
        std::fprintf(stderr, "orvex-gallery: %s does not load\n", qPrintable(path));
        return new QLabel(QStringLiteral("ui/settings.xml did not load"));
    }
    // A form without a tab widget named "tabs" is still returned, just without a tab being
    // selected.
    if (auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("tabs")))
        tabs->setCurrentIndex(tab);
    return form;
}

// The main window of a small editor, as one UI file builds it with its menus, tool bar,
// status bar, dock and connections.
QWidget *mainWindowForm()
{
    const QString path = examplesDir + QStringLiteral("/ui/mainwindow.xml");
    QWidget *form = QOrvex::createFromFile(path, nullptr);
    if (!form) {
        std::fprintf(stderr, "orvex-gallery: %s does not load\n", qPrintable(path));
        return new QLabel(QStringLiteral("ui/mainwindow.xml did not load"));
    }
    // The sample text is put in here, after loading; if no editor of that name is found, the
    // window is shown as loaded.
    if (auto *editor = form->findChild<QPlainTextEdit *>(QStringLiteral("editor")))
        editor->setPlainText(QStringLiteral("Milk\nBread\nCoffee beans"));
    return form;
}

// The example menu. Its icon and submenu paths are relative to its own folder, which a
// host would make its working folder or write as resource paths.
Zent::QXmlMenuEx *fileMenu()
{
    // This changes the folder of the whole process and is not undone. A relative path used after
    // this call would resolve against the menus folder, which is why screenshots() and main() turn
    // theirs into absolute ones first.
    QDir::setCurrent(examplesDir + QStringLiteral("/menus"));
    auto *menu = new Zent::QXmlMenuEx;
    if (!menu->parserXMLMenu(QStringLiteral("menus.xml"), QStringLiteral("fileMenu")))
        std::fprintf(stderr, "orvex-gallery: %s/menus/menus.xml does not load\n",
                     qPrintable(examplesDir));
    // Returned even when parsing failed, so callers get a non-null menu, and it is theirs to
    // delete.
    return menu;
}

// A host dialog built the way derived dialogs are: setupUi, then content and buttons.
class SettingsDialog : public QSimpleDialog
{
public:
    // The order matters: setupUi comes before the content is placed and filled, and the final size
    // is set last.
    SettingsDialog(QWidget *parent, bool innerBackground)
        : QSimpleDialog(parent, text("Settings", "设置"))
    {
        m_resizable = true;
        if (innerBackground) {
            // A dark outer frame, and the blue band drawn by the inner background.
            setupUi(QStringLiteral("QWidget#FillWidget{background: rgba(40, 60, 90, 90); "
                                   "border-radius: 5px;}"),
                    QStringLiteral("QWidget#secondBg{border-image: "
                                   "url(:/common/blue_box_bg_new.png) 37 20 9 20; "
                                   "border-width: 37 20 9 20;}"));
            // Leaves 7 pixels free at the left, right and bottom: the top is at m_captionHeight +
            // 2 and the height is height() - m_captionHeight - 9, so the bottom edge falls at
            // height() - 7. Change the offsets together or the margins become uneven.
            m_contentWidget->setGeometry(7, m_captionHeight + 2, width() - 14,
                                         height() - m_captionHeight - 9);
        } else {
            setupUi(QString(), QString());
        }
        setMaxMinBtnVisible(true, true);
        fillContent();
        resize(420, 330);
    }

private:
    void fillContent()
    {
        // The layout and the fields start without a parent. They are handed to m_contentWidget by
        // setLayout() at the end, which makes it the owner of the fields.
        auto *form = new QFormLayout;
        form->setContentsMargins(20, 16, 20, 8);
        form->setVerticalSpacing(10);
        form->addRow(text("User name", "用户名"), new QLineEdit(QStringLiteral("orvex")));
        auto *readOnly = new QLineEdit(text("read-only", "只读"));
        readOnly->setReadOnly(true);
        form->addRow(text("Path", "路径"), readOnly);
        auto *combo = new QComboBox;
        // Language names stay in their own language whatever the locale, so they bypass text().
        // The index set next depends on this order: 0 is English, 1 is Chinese.
        combo->addItems({QStringLiteral("English"), QStringLiteral("简体中文")});
        combo->setCurrentIndex(chinese() ? 1 : 0);
        form->addRow(text("Language", "语言"), combo);
        auto *check = new QCheckBox(text("Start at log-in", "开机启动"));
        check->setChecked(true);
        // The empty label keeps the check box in the field column; addRow() with the widget alone
        // would let it span both columns.
        form->addRow(QString(), check);
        form->addRow(QString(), new QCheckBox(text("Update automatically", "自动更新")));
        auto *radioRow = new QHBoxLayout;
        // Room between one choice's label and the next one's indicator.
        radioRow->setSpacing(18);
        // Radio buttons exclude one another when they share a parent, which these two do once the
        // layout is installed on m_contentWidget.
        auto *on = new QRadioButton(text("On", "开"));
        on->setChecked(true);
        radioRow->addWidget(on);
        radioRow->addWidget(new QRadioButton(text("Off", "关")));
        // Takes up the spare width, so the two choices stay together at the left.
        radioRow->addStretch();
        form->addRow(text("Reminders", "提醒"), radioRow);
        auto *progress = new QProgressBar;
        // The bar keeps its default range of 0 to 100, so this shows as 62 percent.
        progress->setValue(62);
        progress->setTextVisible(false);
        progress->setFixedHeight(12);
        form->addRow(text("Progress", "进度"), progress);
        // QWidget::setLayout() does not replace a layout that is already there, so m_contentWidget
        // must not have one at this point.
        m_contentWidget->setLayout(form);
    }
};

// The message box as showMsgBox builds it, but shown without running it modally.
Zent::CommonDialog *messageBox(const QString &text, const QString &ok, const QString &cancel,
                               int kind, const QString &title)
{
    // Has no parent and is not shown here; the caller shows it and closes or deletes it.
    auto *box = new Zent::CommonDialog(nullptr, false);
    box->setWindowTitle(title);
    box->setContentIcon(kind);
    box->setContext(text);
    box->setTitle(title);
    box->setButtonText(ok, cancel);
    return box;
}

// One entry of the gallery. make is required and returns a new, non-null widget on each call,
// owned by the caller. run is optional and used by the launcher alone; the other modes go through
// make, so they do not wait for a user's choice.
struct Screen
{
    // Serves as the key for --show and for the montage, and as the PNG's file name. It has to be
    // unique: with a duplicate, the second PNG would overwrite the first, and look-ups would stop
    // at the first entry.
    QString name;
    QString caption;
    std::function<QWidget *()> make;
    //! Interactive run; without it, the built widget is shown.
    std::function<QString(QWidget *parent)> run;
};

// Turns a result code into its enumerator's name for the launcher's status line; a code without a
// case below comes back as decimal digits.
QString resultName(int result)
{
    switch (result) {
    case Zent::CommonDialog::ClosedResult:
        return QStringLiteral("ClosedResult");
    case Zent::CommonDialog::CancelResult:
        return QStringLiteral("CancelResult");
    case Zent::CommonDialog::OkResult:
        return QStringLiteral("OkResult");
    case Zent::CommonDialog::OkCheckedResult:
        return QStringLiteral("OkCheckedResult");
    }
    return QString::number(result);
}

// One message box sample, kept as plain literals. The language is chosen through text() when
// screens() runs, not when this table is initialised.
struct MessageSample
{
    // Becomes the screen's name and is read as Latin-1, so keep it plain ASCII.
    const char *name;
    Zent::CommonDialog::IconKind kind;
    const char *english;
    const char *chinese;
};

// A row added here becomes a complete screen, with a widget for pictures and a modal run for the
// launcher. The order of the rows is the order of the buttons.
const MessageSample messageSamples[] = {
    {"msgbox-info", Zent::CommonDialog::InformationIcon, "This is a notice.", "这是一条提示信息。"},
    {"msgbox-success", Zent::CommonDialog::SuccessIcon, "Saved.", "保存成功！"},
    {"msgbox-warning", Zent::CommonDialog::WarningIcon,
     "The disk is almost full: some features may not work. Free some space and try again.",
     "磁盘空间不足，部分功能可能无法使用，请清理后重试。"},
    {"msgbox-error", Zent::CommonDialog::ErrorIcon, "Cannot connect to the server.",
     "连接服务器失败。"},
    {"msgbox-picture", Zent::CommonDialog::HostPictureIcon, "Nothing here yet", "暂无内容"},
};

// Makes a fresh list on each call. That is cheap, since it creates strings and callables but no
// widgets, and grabScreen() relies on it by calling this once per picture.
std::vector<Screen> screens()
{
    std::vector<Screen> list;
    list.push_back({QStringLiteral("ui-all-tags"),
                    QStringLiteral("UI file with every built-in tag"), &allTagsForm, nullptr});
    // The position in this array is the tab index passed to settingsForm(), so the order has to
    // match the tabs in settings.xml, and the loop's limit has to match the array's length. For
    // example, tab 2 gives "ui-settings-folders", a name the montage looks up.
    const char *const settingsTabs[] = {"account", "sync", "folders", "notifications"};
    for (int tab = 0; tab < 4; ++tab)
        list.push_back(
            {QStringLiteral("ui-settings-") + QLatin1String(settingsTabs[tab]),
             QStringLiteral("UI file: preferences, %1 tab").arg(QLatin1String(settingsTabs[tab])),
             [tab] { return settingsForm(tab); }, nullptr});
    list.push_back({QStringLiteral("ui-mainwindow"),
                    QStringLiteral("UI file: an editor's main window"), &mainWindowForm, nullptr});
    list.push_back({QStringLiteral("hotkey"), QStringLiteral("Hot-key field"),
                    [] {
                        QWidget *panel = HotKeyDemo::createHotKeyDemo(nullptr, 0x30041);
                        panel->setWindowTitle(QStringLiteral("Hot-key field"));
                        return panel;
                    },
                    nullptr});
    list.push_back({QStringLiteral("menu"), QStringLiteral("XML popup menu"),
                    [] {
                        // Shown as it opens, without waiting in execMenu().
                        Zent::QXmlMenuEx *menu = fileMenu();
                        menu->buildEntries();
                        return menu;
                    },
                    [](QWidget *) {
                        // The menu is deleted when the run ends; the chosen id is a separate
                        // string, so it can still be used in the message.
                        QScopedPointer<Zent::QXmlMenuEx> menu(fileMenu());
                        const QString id = menu->execMenu(QCursor::pos());
                        // Tests for null, not for empty: an id that is empty but not null would be
                        // reported as returned, between empty quotes.
                        return id.isNull() ? QStringLiteral("execMenu: nothing chosen")
                                           : QStringLiteral("execMenu returned \"%1\"").arg(id);
                    }});
    list.push_back({QStringLiteral("simple-dialog"), QStringLiteral("QSimpleDialog"),
                    [] { return new SettingsDialog(nullptr, false); }, nullptr});
    list.push_back({QStringLiteral("simple-dialog-inner"),
                    QStringLiteral("QSimpleDialog, inner background"),
                    [] { return new SettingsDialog(nullptr, true); }, nullptr});
    // The callables below outlive the loop, so they capture the message and the kind by value.
    for (const MessageSample &sample : messageSamples) {
        const QString message = text(sample.english, sample.chinese);
        const int kind = sample.kind;
        list.push_back({QString::fromLatin1(sample.name),
                        QStringLiteral("Message box, icon kind %1").arg(kind),
                        [=] {
                            return messageBox(message, text("OK", "确定"), text("Cancel", "取消"),
                                              kind, text("Notice", "提示"));
                        },
                        [=](QWidget *parent) {
                            // Waits for the user's answer, unlike the make callable above, which
                            // hands back a box that can be grabbed at once.
                            const int result = Zent::CommonDialog::showMsgBox(
                                parent, message, text("OK", "确定"), text("Cancel", "取消"), kind,
                                text("Notice", "提示"));
                            return QStringLiteral("showMsgBox returned %1").arg(resultName(result));
                        }});
    }
    list.push_back({QStringLiteral("msgbox-checkbox"), QStringLiteral("Message box with check box"),
                    [] {
                        auto *box =
                            messageBox(text("Quit now?", "确定要退出吗？"), text("Quit", "退出"),
                                       text("Cancel", "取消"), Zent::CommonDialog::WarningIcon,
                                       text("Quit", "退出"));
                        box->setCheckBoxText(text("Do not ask again", "不再提示"));
                        box->setCheckBoxVisible(true);
                        return box;
                    },
                    nullptr});
    list.push_back({QStringLiteral("msgbox-ok-only"), QStringLiteral("Message box, OK only"),
                    [] {
                        // Passes a null string as the cancel text; this sample has a text for the
                        // OK button alone.
                        return messageBox(text("Done.", "操作已完成。"), text("Got it", "知道了"),
                                          QString(), Zent::CommonDialog::SuccessIcon,
                                          text("Done", "完成"));
                    },
                    nullptr});
    return list;
}

// Writes one picture per screen and returns the process's exit code. A picture that cannot be
// saved is reported and counted, but the remaining screens are still rendered.
int screenshots(const QString &given)
{
    // Absolute now: the menu screen changes the working folder.
    const QString directory = QDir(given).absolutePath();
    // mkpath() also succeeds when the folder already exists, so repeated runs write into the same
    // one.
    if (!QDir().mkpath(directory)) {
        std::fprintf(stderr, "orvex-gallery: cannot create %s\n", qPrintable(directory));
        return 1;
    }
    int failures = 0;
    for (const Screen &screen : screens()) {
        QWidget *widget = screen.make();
        widget->show();
        // Lets the events posted by show() be handled, so that the widget is laid out before it is
        // grabbed.
        QApplication::processEvents();
        const QString path = QDir(directory).filePath(screen.name + QStringLiteral(".png"));
        // The format follows from the .png suffix of the path.
        if (!widget->grab().save(path)) {
            std::fprintf(stderr, "orvex-gallery: cannot write %s\n", qPrintable(path));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
        // Message boxes delete themselves on close; the dialogs are deleted here.
        if (widget->testAttribute(Qt::WA_DeleteOnClose))
            widget->close();
        else
            delete widget;
        // Handles what closing or deleting has left in the event queue before the next screen is
        // built.
        QApplication::processEvents();
    }
    return failures ? 1 : 0;
}

// Renders the screen \a name off screen; a null pixmap when there is no such screen.
QPixmap grabScreen(const QString &name)
{
    // The list is searched by exact name, and a widget is built for the matching entry alone.
    for (const Screen &screen : screens()) {
        if (screen.name != name)
            continue;
        QWidget *widget = screen.make();
        widget->show();
        QApplication::processEvents();
        // The pixmap is a picture of its own, so it stays valid after the widget is gone.
        const QPixmap pixmap = widget->grab();
        if (widget->testAttribute(Qt::WA_DeleteOnClose))
            widget->close();
        else
            delete widget;
        QApplication::processEvents();
        return pixmap;
    }
    return QPixmap();
}

// The README's picture: rows of columns of screens, each column stacked from the top.
int montage(const QString &path)
{
    // The nesting is rows, then columns, then the names stacked in a column. The first row has
    // three columns, with three screens in the middle one. The names must exist in screens(); an
    // unknown one ends the montage before any file is written.
    const QVector<QVector<QStringList>> rows = {
        {{QStringLiteral("ui-all-tags")},
         {QStringLiteral("simple-dialog"), QStringLiteral("msgbox-picture"),
          QStringLiteral("msgbox-warning")},
         {QStringLiteral("menu"), QStringLiteral("hotkey")}},
        {{QStringLiteral("ui-settings-account")}, {QStringLiteral("ui-settings-folders")}},
        {{QStringLiteral("ui-mainwindow")}},
    };
    // Space between neighbouring screens; the outer edges of the picture get none.
    const int gap = 12;
    // Drawing has to wait until the size of the whole picture is known, so the first pass just
    // records what goes where.
    struct Placed
    {
        QPixmap pixmap;
        QPoint at;
    };
    QVector<Placed> placed;
    // Starts out as an invalid size of -1 by -1, which expandedTo() replaces with the first row's
    // size.
    QSize extent;
    int y = 0;
    for (const QVector<QStringList> &row : rows) {
        int x = 0;
        int rowHeight = 0;
        for (const QStringList &column : row) {
            int columnY = y;
            int columnWidth = 0;
            for (const QString &name : column) {
                const QPixmap pixmap = grabScreen(name);
                if (pixmap.isNull()) {
                    std::fprintf(stderr, "orvex-gallery: no screen %s\n", qPrintable(name));
                    return 1;
                }
                // pixmap.size() counts device pixels, while the positions here are in logical
                // ones. At a ratio of 2, a grab of 840 by 660 takes up 420 by 330, which is also
                // the size drawPixmap() gives it.
                const QSize size = pixmap.size() / pixmap.devicePixelRatio();
                placed.append({pixmap, QPoint(x, columnY)});
                columnY += size.height() + gap;
                columnWidth = qMax(columnWidth, size.width());
            }
            // columnY already includes the gap after the last screen, so it is taken off again.
            // With y at 0 and heights of 100 and 50, columnY ends at 174 and the column is 162
            // high: 100 + 12 + 50.
            rowHeight = qMax(rowHeight, columnY - gap - y);
            x += columnWidth + gap;
        }
        // x carries a trailing gap too. Columns 200 and 100 wide leave x at 324, and the row is
        // 312 wide. The widest row sets the picture's width.
        extent = extent.expandedTo(QSize(x - gap, y + rowHeight));
        y += rowHeight + gap;
    }
    QImage image(extent, QImage::Format_ARGB32);
    // A new QImage has undefined contents; the fill also gives the gaps and any transparent parts
    // of a screen a white ground.
    image.fill(Qt::white);
    QPainter painter(&image);
    // qAsConst() keeps the loop from detaching the shared vector.
    for (const Placed &piece : qAsConst(placed))
        painter.drawPixmap(piece.at, piece.pixmap);
    // Drawing must be finished before the image is saved.
    painter.end();
    // The file format is taken from the path's suffix, so a name with an unknown one fails here.
    if (!image.save(path)) {
        std::fprintf(stderr, "orvex-gallery: cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}

// Builds the default window, with a button per screen. The caller owns it, and its layout makes
// the buttons and the status label its children.
QWidget *launcher()
{
    auto *window = new QWidget;
    window->setWindowTitle(QStringLiteral("QOrvex1 gallery"));
    auto *layout = new QVBoxLayout(window);
    // Created ahead of the buttons because their handlers capture it, but added to the layout last
    // so that it sits below them.
    auto *status = new QLabel(QStringLiteral("Pick a screen."));
    for (const Screen &screen : screens()) {
        auto *button = new QPushButton(screen.caption);
        layout->addWidget(button);
        // The handler keeps its own copy of the screen, as the list is gone once the loop ends.
        // Using window as the context object drops the connection when the window is destroyed.
        QObject::connect(button, &QPushButton::clicked, window, [window, status, screen] {
            // An entry made with nullptr has an empty function, which tests false and falls
            // through to the plain widget below.
            if (screen.run) {
                status->setText(screen.run(window));
                return;
            }
            // Built without a parent and set to delete itself on close, so several screens can be
            // open at once, each as a window of its own.
            QWidget *widget = screen.make();
            widget->setAttribute(Qt::WA_DeleteOnClose);
            widget->show();
        });
    }
    layout->addWidget(status);
    return window;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to exist before any widget is created and before the locale and translator are dealt
    // with.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvex-gallery"));
    // The kit in the reader's language: its English translation unless the locale is Chinese.
    if (!chinese())
        Zent::installKitTranslator();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the dialogs of QOrvex1."));
    parser.addHelpOption();
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"), QStringLiteral("Write one PNG per screen to <dir> and exit."),
        QStringLiteral("dir"));
    const QCommandLineOption showOption(QStringLiteral("show"),
                                        QStringLiteral("Show only the screen <name>."),
                                        QStringLiteral("name"));
    const QCommandLineOption examplesOption(
        QStringLiteral("examples"), QStringLiteral("Read the UI and menu files from <dir>."),
        QStringLiteral("dir"));
    const QCommandLineOption montageOption(
        QStringLiteral("montage"),
        QStringLiteral("Write the README's picture, several screens in one, to <png> and exit."),
        QStringLiteral("png"));
    parser.addOption(screenshotOption);
    parser.addOption(montageOption);
    parser.addOption(showOption);
    parser.addOption(examplesOption);
    // Prints the help or an error and exits by itself for --help or an unknown option, so the code
    // below sees options that were parsed successfully.
    parser.process(app);
    if (parser.isSet(examplesOption))
        examplesDir = QDir(parser.value(examplesOption)).absolutePath();

    // The modes are tested in a fixed order: --screenshot wins over --montage, and both win over
    // --show. The examples folder is settled above because these modes load files from it.
    if (parser.isSet(screenshotOption))
        return screenshots(parser.value(screenshotOption));
    // Made absolute before the menu screen moves the working folder; otherwise "out.png" would be
    // written beside the menu files.
    if (parser.isSet(montageOption))
        return montage(QDir(parser.value(montageOption)).absolutePath());

    if (parser.isSet(showOption)) {
        for (const Screen &screen : screens()) {
            if (screen.name != parser.value(showOption))
                continue;
            QWidget *widget = screen.make();
            widget->show();
            const int code = QApplication::exec();
            delete widget;
            return code;
        }
        std::fprintf(stderr, "orvex-gallery: no screen %s\n", qPrintable(parser.value(showOption)));
        // Differs from the 1 that the picture modes return on failure, so a script can tell an
        // unknown --show name apart.
        return 2;
    }

    QWidget *window = launcher();
    window->show();
    // By default the event loop ends when the last visible window closes, so screens opened from
    // the launcher keep the program running after the launcher itself is closed.
    const int code = QApplication::exec();
    // Closing merely hid the window; it is deleted here, while the QApplication still exists.
    delete window;
    return code;
}
