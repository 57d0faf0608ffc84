// The preferences dialog of examples/ui/settings.xml against the same dialog written in C++
// the way a developer would: every widget (Qt's own inner ones too) with its class, name,
// parent, every property, buddy, entries, tabs, splitter sizes, button groups, the tab
// order, the layouts with their cells, and the geometry of every widget on every tab once
// both dialogs are shown at one size.

#include "formcompare.h"
#include "orvextest.h"

#include <QOrvex1/qorvex.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// ORVEX_EXAMPLES_DIR has to be a macro that expands to a string literal: it is joined to the rest
// of the path by literal concatenation, so leaving it undefined stops the compilation.
const QString settingsFile = QStringLiteral(ORVEX_EXAMPLES_DIR "/ui/settings.xml");

using namespace OrvexFormCompare;

using OrvexTest::make;

// The three-argument form for widgets with a setText(), such as labels, line edits and buttons.
// The number of arguments picks the overload, so the two-argument call inside goes to
// OrvexTest::make and does not recurse.
template<class W>
W *make(const char *name, const QString &text, QWidget *parent)
{
    W *widget = make<W>(name, parent);
    widget->setText(text);
    return widget;
}

// The spacer has no parent; the layout it is handed to through addItem() owns it. Its 1x1 hint and
// both policies appear in the layout description, so changing them here breaks the comparison with
// the file.
QSpacerItem *verticalSpacer()
{
    return new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

// The range is set before the value because setValue() clamps to the current range. A fresh
// QSpinBox runs from 0 to 99, so the port 443 would end up as 99 if it were set first.
QSpinBox *spinBox(const char *name, int minimum, int maximum, int value, const QString &suffix,
                  QWidget *parent)
{
    auto *spin = make<QSpinBox>(name, parent);
    spin->setMinimum(minimum);
    spin->setMaximum(maximum);
    spin->setValue(value);
    spin->setSuffix(suffix);
    return spin;
}

// Builds the first tab. The order in which widgets are created matters as much as their values:
// describeWidget walks children() in that order, so swapping two otherwise independent blocks
// makes the trees differ.
QWidget *accountPage(QTabWidget *tabs)
{
    auto *page = make<QWidget>("accountPage", tabs);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    auto *server = make<QGroupBox>("serverBox", page);
    server->setTitle(QStringLiteral("Server"));
    column->addWidget(server);
    auto *form = new QFormLayout(server);
    // Left unset, the label alignment and the growth policy come from the widget style.
    // describeLayout prints both.
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The mnemonic is on the v because "&Sync" already takes S, and the tab titles stay visible on
    // every page. noMnemonicTwiceOnATab fails when a letter is used twice.
    auto *hostLabel = make<QLabel>("serverLabel", QStringLiteral("Ser&ver address:"), server);
    auto *host = make<QLineEdit>("server", QStringLiteral("cloud.example.org"), server);
    host->setPlaceholderText(QStringLiteral("host name"));
    hostLabel->setBuddy(host);
    form->addRow(hostLabel, host);
    auto *portLabel = make<QLabel>("portLabel", QStringLiteral("&Port:"), server);
    QSpinBox *port = spinBox("port", 1, 65535, 443, QString(), server);
    portLabel->setBuddy(port);
    form->addRow(portLabel, port);
    auto *encryptionLabel = make<QLabel>("encryptionLabel", QStringLiteral("&Encryption:"), server);
    auto *encryption = make<QComboBox>("encryption", server);
    encryption->addItem(QStringLiteral("None"), QStringLiteral("none"));
    encryption->addItem(QStringLiteral("STARTTLS"), QStringLiteral("starttls"));
    encryption->addItem(QStringLiteral("SSL/TLS"), QStringLiteral("tls"));
    // The index can be set only once the entries exist. Index 2 is "SSL/TLS" with the data "tls";
    // without this line the combo box would stay on the first entry, "None".
    encryption->setCurrentIndex(2);
    encryptionLabel->setBuddy(encryption);
    form->addRow(encryptionLabel, encryption);
    auto *userLabel = make<QLabel>("userLabel", QStringLiteral("&User name:"), server);
    auto *user = make<QLineEdit>("user", QStringLiteral("jane.doe"), server);
    userLabel->setBuddy(user);
    form->addRow(userLabel, user);
    auto *remember =
        make<QCheckBox>("rememberPassword", QStringLiteral("&Remember the password"), server);
    remember->setChecked(true);
    // A row added without a label spans both columns of the form.
    form->addRow(remember);

    auto *storage = make<QGroupBox>("storageBox", page);
    storage->setTitle(QStringLiteral("Storage"));
    column->addWidget(storage);
    auto *grid = new QGridLayout(storage);
    grid->addWidget(make<QLabel>("quotaLabel", QStringLiteral("Quota:"), storage), 0, 0);
    auto *quota = make<QProgressBar>("quota", storage);
    // The default range of 0 to 100 is kept, so %p in the format becomes 62 and the bar reads "62
    // % of 50 GB used".
    quota->setValue(62);
    quota->setFormat(QStringLiteral("%p % of 50 GB used"));
    // Row 0, column 1, one row high and two columns wide: the bar also covers the column that
    // holds the browse button in the row below.
    grid->addWidget(quota, 0, 1, 1, 2);
    auto *folderLabel = make<QLabel>("localFolderLabel", QStringLiteral("&Local folder:"), storage);
    grid->addWidget(folderLabel, 1, 0);
    auto *folder = make<QLineEdit>("localFolder", QStringLiteral("/home/jane/Cloud"), storage);
    folderLabel->setBuddy(folder);
    grid->addWidget(folder, 1, 1);
    grid->addWidget(make<QToolButton>("browse", QStringLiteral("Browse\u2026"), storage), 1, 2);
    auto *trash =
        make<QCheckBox>("keepTrash", QStringLiteral("&Keep deleted files in the trash"), storage);
    trash->setChecked(true);
    grid->addWidget(trash, 2, 0, 1, 3);
    // Only column 1 stretches, so extra width goes to the folder field while the labels and the
    // browse button keep their own width.
    grid->setColumnStretch(1, 1);

    // The spacer takes the spare height of a tall page; without it the two group boxes would be
    // spread out or stretched.
    column->addItem(verticalSpacer());
    return page;
}

// A label and a spin box in one row of a grid, the label focusing the box.
QSpinBox *limitRow(QGridLayout *grid, int row, const char *labelName, const QString &text,
                   const char *name, int minimum, int maximum, int value, const QString &suffix)
{
    // The grid must already be installed on a widget, as it is when constructed with one.
    // Otherwise parentWidget() is null and the label and the box are created without a parent.
    QWidget *owner = grid->parentWidget();
    auto *label = make<QLabel>(labelName, text, owner);
    grid->addWidget(label, row, 0);
    QSpinBox *spin = spinBox(name, minimum, maximum, value, suffix, owner);
    label->setBuddy(spin);
    grid->addWidget(spin, row, 1);
    return spin;
}

QWidget *syncPage(QTabWidget *tabs)
{
    auto *page = make<QWidget>("syncPage", tabs);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    auto *schedule = make<QGroupBox>("scheduleBox", page);
    schedule->setTitle(QStringLiteral("Schedule"));
    column->addWidget(schedule);
    auto *grid = new QGridLayout(schedule);
    // The interval runs from 1 to 1440 minutes, which is 24 hours. limitRow returns the spin box
    // so that the next two calls can add a special text to theirs.
    limitRow(grid, 0, "intervalLabel", QStringLiteral("Check for &changes every:"), "interval", 1,
             1440, 5, QStringLiteral(" min"));
    limitRow(grid, 1, "uploadLabel", QStringLiteral("&Upload limit:"), "upload", 0, 100000, 512,
             QStringLiteral(" KB/s"))
        ->setSpecialValueText(QStringLiteral("No limit"));
    // The special text replaces number and suffix when the value equals the minimum. Here the
    // value is 0, so the box reads "No limit", while the upload box above, at 512, reads "512
    // KB/s". Raising the minimum would move the text to another value.
    limitRow(grid, 2, "downloadLabel", QStringLiteral("&Download limit:"), "download", 0, 100000, 0,
             QStringLiteral(" KB/s"))
        ->setSpecialValueText(QStringLiteral("No limit"));
    grid->addWidget(
        make<QCheckBox>("meteredPause", QStringLiteral("&Pause on metered connections"), schedule),
        3, 0, 1, 3);
    // Column 2 holds nothing but the end of the spanning check box. Giving it the stretch keeps
    // the spin boxes from growing with the dialog.
    grid->setColumnStretch(2, 1);

    auto *conflicts = make<QGroupBox>("conflictBox", page);
    conflicts->setTitle(QStringLiteral("When a file changed on both sides"));
    column->addWidget(conflicts);
    auto *choices = new QVBoxLayout(conflicts);
    auto *both = make<QRadioButton>("keepBoth", QStringLiteral("Keep &both copies"), conflicts);
    both->setChecked(true);
    // The list fixes one order for two uses: the rows in the layout and the members of the button
    // group. describeWidget prints the group's members in sequence, so the order is compared too.
    const QList<QRadioButton *> buttons{
        both,
        make<QRadioButton>("preferServer", QStringLiteral("Prefer the ser&ver's copy"), conflicts),
        make<QRadioButton>("preferLocal", QStringLiteral("Prefer the l&ocal copy"), conflicts)};
    for (QRadioButton *button : buttons)
        choices->addWidget(button);
    column->addItem(verticalSpacer());

    // The group is no widget and shows nothing. Its parent decides where it turns up in the
    // description: as a child of the conflict box, it is found when describeWidget walks that
    // box's children.
    auto *group = new QButtonGroup(conflicts);
    group->setObjectName(QStringLiteral("conflicts"));
    for (QRadioButton *button : buttons)
        group->addButton(button);
    return page;
}

// Returns an item that belongs to nobody yet; addChild() or addTopLevelItems() passes it to its
// parent item or to the tree. The size is stored as a tool tip, not as a second column, so the
// tree keeps its single column.
QTreeWidgetItem *folderItem(const char *text, const char *size, Qt::CheckState state)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, QLatin1String(text));
    item->setToolTip(0, QLatin1String(size));
    item->setCheckState(0, state);
    return item;
}

// The page is the splitter itself, with no plain widget around it. Its panes are numbered in the
// order they are added: the tree is 0 and the details box is 1.
QWidget *foldersPage(QTabWidget *tabs)
{
    auto *split = make<QSplitter>("foldersPage", tabs);
    split->setChildrenCollapsible(false);

    auto *tree = make<QTreeWidget>("folders", split);
    split->addWidget(tree);
    tree->setHeaderLabels({QStringLiteral("Folders to sync")});
    // The partial state is set by hand. The items keep their default flags, without automatic
    // tristate, so the checked and the unchecked child do not change the parent's state.
    QTreeWidgetItem *documents = folderItem("Documents", "1.2 GB", Qt::PartiallyChecked);
    documents->addChild(folderItem("Invoices", "84 MB", Qt::Checked));
    documents->addChild(folderItem("Drafts", "12 MB", Qt::Unchecked));
    tree->addTopLevelItems({documents, folderItem("Photos", "18.4 GB", Qt::Checked),
                            folderItem("Music", "7.9 GB", Qt::Unchecked),
                            folderItem("Projects", "3.1 GB", Qt::Checked)});

    auto *details = make<QGroupBox>("folderBox", split);
    details->setTitle(QStringLiteral("Selected folder"));
    split->addWidget(details);
    // Only pane 1 gets a stretch factor, so a wider dialog gives the extra width to the details
    // and leaves the tree as it is.
    split->setStretchFactor(1, 1);
    auto *form = new QFormLayout(details);
    auto *remoteLabel = make<QLabel>("remotePathLabel", QStringLiteral("&Remote path:"), details);
    auto *remote = make<QLineEdit>("remotePath", QStringLiteral("/Documents"), details);
    remoteLabel->setBuddy(remote);
    form->addRow(remoteLabel, remote);
    auto *ignoreLabel = make<QLabel>("ignoreLabel", QStringLiteral("&Ignore:"), details);
    auto *ignore = make<QPlainTextEdit>("ignore", details);
    ignore->setPlainText(QStringLiteral("*.tmp\n~$*\n.DS_Store"));
    ignoreLabel->setBuddy(ignore);
    form->addRow(ignoreLabel, ignore);
    // This row has to be in the form before the pane sizes are set below, because the details pane
    // is given its size hint and that depends on the contents.
    form->addRow(make<QCheckBox>("hiddenFiles", QStringLiteral("Sync hidd&en files"), details));

    // The tree gets its width; the details keep what they ask for.
    split->setSizes({240, details->sizeHint().width()});
    return split;
}

QWidget *notificationsPage(QTabWidget *tabs)
{
    auto *page = make<QWidget>("notificationsPage", tabs);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    // Created without a widget and then nested in the column, so its labels and fields need the
    // page as an explicit parent. describeLayout reaches it by recursion from the column.
    auto *form = new QFormLayout;
    column->addLayout(form);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Fields keep their preferred width here, unlike on the account page, where they grow with the
    // form.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    auto *notifyLabel = make<QLabel>("notifyLabel", QStringLiteral("N&otify me:"), page);
    auto *notify = make<QComboBox>("notify", page);
    notify->addItems({QStringLiteral("Never"), QStringLiteral("For errors only"),
                      QStringLiteral("For every change")});
    notify->setCurrentIndex(1);
    notifyLabel->setBuddy(notify);
    form->addRow(notifyLabel, notify);
    auto *showForLabel = make<QLabel>("showForLabel", QStringLiteral("Sho&w for:"), page);
    auto *showFor = make<QDoubleSpinBox>("showFor", page);
    // The limits come before the value, since setValue() clamps to the range in force at that
    // moment.
    showFor->setMinimum(0.5);
    showFor->setMaximum(60);
    showFor->setSingleStep(0.5);
    showFor->setValue(4);
    showFor->setSuffix(QStringLiteral(" s"));
    showForLabel->setBuddy(showFor);
    form->addRow(showForLabel, showFor);
    form->addRow(make<QCheckBox>("sound", QStringLiteral("Play a so&und"), page));

    auto *quiet = make<QGroupBox>("quietBox", page);
    quiet->setTitle(QStringLiteral("&Quiet hours"));
    quiet->setCheckable(true);
    // A checkable group box disables its children while it is unchecked, so this state also
    // decides whether the time fields and the weekend box are enabled.
    quiet->setChecked(true);
    column->addWidget(quiet);
    auto *grid = new QGridLayout(quiet);
    const struct
    {
        const char *label, *text, *field;
        QTime time;
    } rows[] = {{"quietFromLabel", "F&rom", "quietFrom", QTime(22, 0)},
                {"quietToLabel", "&to", "quietTo", QTime(7, 30)}};
    // Counts cells along row 0 and advances twice per entry: "F&rom" lands in column 0, its field
    // in 1, "&to" in 2 and its field in 3.
    int column0 = 0;
    for (const auto &row : rows) {
        auto *label = make<QLabel>(row.label, QLatin1String(row.text), quiet);
        grid->addWidget(label, 0, column0++);
        auto *edit = make<QTimeEdit>(row.field, quiet);
        // A fixed 24-hour format instead of the locale's own, so the times read 22:00 and 07:30 on
        // any machine.
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
        edit->setTime(row.time);
        label->setBuddy(edit);
        grid->addWidget(edit, 0, column0++);
    }
    grid->addWidget(make<QCheckBox>("quietWeekends", QStringLiteral("All day at wee&kends"), quiet),
                    1, 0, 1, 5);
    // Column 4 comes after the last field and has no cell of its own. It takes the spare width,
    // and the check box spans all five columns to reach across it.
    grid->setColumnStretch(4, 1);

    column->addItem(verticalSpacer());
    return page;
}

// Builds the whole dialog and returns it without a parent, so the caller owns it; init() puts it
// into m_coded. The pages are added before the tool tip, the current index and the tab order are
// set, because all three refer to pages that must already exist.
QWidget *settingsInCode()
{
    auto *dialog = make<QDialog>("preferences", nullptr);
    dialog->setWindowTitle(QStringLiteral("Preferences"));
    dialog->setMinimumSize(600, 480);
    auto *column = new QVBoxLayout(dialog);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);

    auto *tabs = make<QTabWidget>("tabs", dialog);
    column->addWidget(tabs);
    tabs->addTab(accountPage(tabs), QStringLiteral("&Account"));
    tabs->setTabToolTip(0, QStringLiteral("Where your files are kept"));
    tabs->addTab(syncPage(tabs), QStringLiteral("&Sync"));
    tabs->addTab(foldersPage(tabs), QStringLiteral("&Folders"));
    tabs->addTab(notificationsPage(tabs), QStringLiteral("&Notifications"));
    tabs->setCurrentIndex(0);

    auto *buttons = new QHBoxLayout;
    column->addLayout(buttons);
    buttons->addWidget(make<QPushButton>("help", QStringLiteral("&Help"), dialog));
    // Expands sideways, which keeps Help at the one end and pushes the button box to the other.
    buttons->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *box = make<QDialogButtonBox>("buttons", dialog);
    box->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                            QDialogButtonBox::Apply);
    buttons->addWidget(box);

    // Each call places the second widget directly after the first, so the pairs must be taken from
    // front to back: nine names give eight calls, tabs to server, server to user, and so on.
    // findChild() searches the whole dialog by object name, so renaming a widget above means
    // renaming it here.
    const char *const order[] = {"tabs",        "server",     "user",
                                 "port",        "encryption", "rememberPassword",
                                 "localFolder", "browse",     "keepTrash"};
    for (size_t i = 1; i < sizeof order / sizeof *order; ++i)
        QWidget::setTabOrder(dialog->findChild<QWidget *>(QLatin1String(order[i - 1])),
                             dialog->findChild<QWidget *>(QLatin1String(order[i])));
    return dialog;
}

// ---- describing a dialog

void describeItems(const QWidget *widget, const QString &indent, QStringList &lines)
{
    // Entries and their user data are not Qt properties of a combo box, so they are read through
    // its item functions.
    if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        // Both texts go in with one arg() call. In chained calls, an entry text that happened to
        // contain %3 would be filled in by the next call.
        for (int i = 0; i < combo->count(); ++i)
            lines << indent + QStringLiteral("entry %1 \"%2\" data %3")
                                  .arg(i)
                                  .arg(combo->itemText(i), valueText(combo->itemData(i)));
    }
    if (const auto *tree = qobject_cast<const QTreeWidget *>(widget)) {
        const QTreeWidgetItem *header = tree->headerItem();
        for (int c = 0; c < header->columnCount(); ++c)
            lines << indent + QStringLiteral("header %1 \"%2\"").arg(c).arg(header->text(c));
        // A std::function rather than a plain lambda, because the walk calls itself by name. It
        // captures itself and the output by reference and is used only inside this block.
        std::function<void(const QTreeWidgetItem *, const QString &)> walk =
            [&](const QTreeWidgetItem *item, const QString &at) {
                // The check state is read as raw data. checkState() reports an item without any
                // check box as unchecked, which would hide that difference.
                for (int c = 0; c < item->columnCount(); ++c)
                    lines << at + QStringLiteral("item \"%1\" tip \"%2\" check %3 flags %4")
                                      .arg(item->text(c), item->toolTip(c),
                                           valueText(item->data(c, Qt::CheckStateRole)))
                                      .arg(int(item->flags()));
                // Children follow their parent, two spaces deeper, so an item that moved to
                // another level shows up as a changed line even if its text is the same.
                for (int i = 0; i < item->childCount(); ++i)
                    walk(item->child(i), at + QStringLiteral("  "));
            };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), indent);
    }
    if (const auto *tabs = qobject_cast<const QTabWidget *>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            lines << indent +
                         QStringLiteral("tab %1 %2 \"%3\" tip \"%4\"")
                             .arg(i)
                             .arg(nameOf(tabs->widget(i)), tabs->tabText(i), tabs->tabToolTip(i));
    }
    // Pane sizes change once the splitter is laid out. They are compared before the dialogs are
    // shown in sameTreeAsCode and again afterwards in sameGeometryAsCode.
    if (const auto *split = qobject_cast<const QSplitter *>(widget)) {
        QStringList sizes;
        for (int size : split->sizes())
            sizes << QString::number(size);
        lines << indent + QStringLiteral("panes %1").arg(sizes.join(QLatin1Char(',')));
    }
    // A label without a buddy, such as quotaLabel, passes a null pointer here, and so does a
    // button outside any group below; nameOf has to accept that.
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        lines << indent + QStringLiteral("buddy %1").arg(nameOf(label->buddy()));
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        lines << indent + QStringLiteral("group %1").arg(nameOf(button->group()));
}

// Writes the layout's own settings first, then its items in index order, going into nested layouts
// with a deeper indent. The layout must not be null; describeWidget checks that before calling.
void describeLayout(const QLayout *layout, const QString &indent, QStringList &lines)
{
    const QMargins margins = layout->contentsMargins();
    lines << indent + QStringLiteral("%1 margins %2,%3,%4,%5 spacing %6")
                          .arg(QLatin1String(layout->metaObject()->className()))
                          .arg(margins.left())
                          .arg(margins.top())
                          .arg(margins.right())
                          .arg(margins.bottom())
                          .arg(layout->spacing());
    const auto *grid = qobject_cast<const QGridLayout *>(layout);
    const auto *form = qobject_cast<const QFormLayout *>(layout);
    // Column stretches come first, then row stretches marked with an r. The storage grid, with
    // three columns and three rows, gives "stretch 0,1,0,r0,r0,r0".
    if (grid) {
        QStringList stretch;
        for (int c = 0; c < grid->columnCount(); ++c)
            stretch << QString::number(grid->columnStretch(c));
        for (int r = 0; r < grid->rowCount(); ++r)
            stretch << QStringLiteral("r") + QString::number(grid->rowStretch(r));
        lines << indent + QStringLiteral("stretch ") + stretch.join(QLatin1Char(','));
    }
    if (form)
        lines << indent + QStringLiteral("form labels %1 growth %2")
                              .arg(int(form->labelAlignment()))
                              .arg(int(form->fieldGrowthPolicy()));
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        QString place = OrvexTest::layoutPlace(layout, i);
        // An item is a widget, a nested layout or a spacer, and each kind gets its own line.
        // Nested layouts have no widget of their own, so this recursion is the only way their
        // cells get described.
        if (item->widget()) {
            lines << indent + QStringLiteral("  %1 %2").arg(nameOf(item->widget()), place);
        } else if (item->layout()) {
            lines << indent + QStringLiteral("  layout %1").arg(place);
            describeLayout(item->layout(), indent + QStringLiteral("    "), lines);
        } else if (QSpacerItem *spacer = item->spacerItem()) {
            lines << indent + QStringLiteral("  spacer %1 %2,%3 %4")
                                  .arg(valueText(spacer->sizeHint()))
                                  .arg(int(spacer->sizePolicy().horizontalPolicy()))
                                  .arg(int(spacer->sizePolicy().verticalPolicy()))
                                  .arg(place);
        }
    }
}

// A widget and all below it in the order of its children, with all its properties; a
// property's line names the widget by its path so that a difference says where it is.
void describeWidget(const QWidget *widget, const QString &path, QStringList &lines)
{
    // The path grows by one name per level and starts out empty for the dialog. Every line about
    // this widget begins with it, which keeps equal properties of different widgets apart.
    const QString here = path + QLatin1Char('/') + nameOf(widget);
    lines << here;
    describeProperties(widget, here, lines);
    describeItems(widget, here + QLatin1Char(' '), lines);
    // A main window's or a splitter's own layout is Qt's; only the layouts a form sets count.
    if (widget->layout() && !qobject_cast<const QSplitter *>(widget))
        describeLayout(widget->layout(), here + QLatin1Char(' '), lines);
    // children() also holds layouts and button groups. Groups are described here, widgets are
    // entered below, and a layout is passed over because it was described above.
    for (const QObject *child : widget->children()) {
        if (const auto *group = qobject_cast<const QButtonGroup *>(child)) {
            QStringList buttons;
            for (const QAbstractButton *button : group->buttons())
                buttons << button->objectName();
            lines << here + QStringLiteral(" button group %1 exclusive %2: %3")
                                .arg(group->objectName())
                                .arg(group->exclusive())
                                .arg(buttons.join(QLatin1Char(',')));
        }
        // isWidgetType() is what makes the static_cast valid.
        if (child->isWidgetType())
            describeWidget(static_cast<const QWidget *>(child), here, lines);
    }
}

// Returns a list and not one long string, so that a failed QCOMPARE names the first line that
// differs, with the widget's path in it.
QStringList describeDialog(const QWidget *top)
{
    QStringList lines;
    describeWidget(top, QString(), lines);
    return lines;
}

// The named widgets that Tab visits from the top widget on, in order.
QStringList tabChain(QWidget *top)
{
    // The focus chain is a ring, so the loop stops on coming back to the top widget. Visibility is
    // not checked, so fields on hidden tabs are listed as well. Widgets without a name or without
    // Tab focus are left out.
    QStringList chain;
    QWidget *widget = top;
    do {
        if (!widget->objectName().isEmpty() && (widget->focusPolicy() & Qt::TabFocus))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget && widget != top);
    return chain;
}

} // namespace

// Each test gets a fresh pair of dialogs: init() loads one from the file and builds the other in
// code, the test compares or operates them, and cleanup() destroys both. For the data-driven tests
// this happens once per row, so a tab or size chosen in one row does not carry over to the next.
class tst_SettingsForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loadsClean();
    void sameTreeAsCode();
    void sameTabOrderAsCode();
    void sameGeometryAsCode_data();
    void sameGeometryAsCode();
    void mnemonicsFocusTheirFields_data();
    void mnemonicsFocusTheirFields();
    void noMnemonicTwiceOnATab();

private:
    // Both dialogs are top-level widgets without a parent, so these pointers are their only
    // owners.
    std::unique_ptr<QWidget> m_loaded;
    std::unique_ptr<QWidget> m_coded;
};

// A failed check in here keeps the test function from running, so the tests use both pointers
// without testing them for null. The loader's problem list is compared with an empty one, which
// puts the problems themselves into the failure message.
void tst_SettingsForm::init()
{
    QCOMPARE(loadProblems(settingsFile, m_loaded), QStringList());
    m_coded.reset(settingsInCode());
    QVERIFY(m_loaded);
}

// The dialogs are top-level widgets themselves, so both have to be gone before the leak check. If
// init() stopped early, resetting an empty pointer does nothing.
void tst_SettingsForm::cleanup()
{
    m_loaded.reset();
    m_coded.reset();
    ORVEX_VERIFY_NO_TOPLEVEL_LEAK();
}

// Loads the file once more while the dialog from init() still exists. The count is recursive and
// includes Qt's inner widgets; the local dialog is deleted on return, before the check in
// cleanup().
void tst_SettingsForm::loadsClean()
{
    std::unique_ptr<QWidget> top;
    QCOMPARE(loadProblems(settingsFile, top), QStringList());
    QVERIFY(top);
    QCOMPARE(top->findChildren<QWidget *>().size(), m_coded->findChildren<QWidget *>().size());
}

// Neither dialog has been shown at this point, so this compares them as they were built.
void tst_SettingsForm::sameTreeAsCode()
{
    QCOMPARE(describeDialog(m_loaded.get()), describeDialog(m_coded.get()));
}

// The file's tab order takes the user name right after the address, before the port that
// comes first in the form.
void tst_SettingsForm::sameTabOrderAsCode()
{
    // The expected order is spelled out for these four fields, so the test also fails if both
    // dialogs share the same wrong order. The comparison of the two full chains then covers the
    // rest.
    const QStringList order{QStringLiteral("server"), QStringLiteral("user"),
                            QStringLiteral("port"), QStringLiteral("encryption")};
    QStringList visited;
    for (const QString &name : tabChain(m_loaded.get()))
        if (order.contains(name))
            visited << name;
    QCOMPARE(visited, order);
    QCOMPARE(tabChain(m_loaded.get()), tabChain(m_coded.get()));
}

void tst_SettingsForm::sameGeometryAsCode_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QSize>("size");

    // The position of a name must match the index of its tab in the dialog. Four tabs at two sizes
    // make eight rows, and the smaller size is the minimum size set on the dialog.
    const char *const tabs[] = {"account", "sync", "folders", "notifications"};
    for (int tab = 0; tab < 4; ++tab) {
        QTest::addRow("%s, minimum size", tabs[tab]) << tab << QSize(600, 480);
        QTest::addRow("%s, 800x600", tabs[tab]) << tab << QSize(800, 600);
    }
}

void tst_SettingsForm::sameGeometryAsCode()
{
    QFETCH(int, tab);
    QFETCH(QSize, size);

    // Both dialogs go through the same steps, and waiting until each is exposed makes sure its
    // layouts have been applied before any geometry is read.
    for (QWidget *top : {m_loaded.get(), m_coded.get()}) {
        top->findChild<QTabWidget *>(QStringLiteral("tabs"))->setCurrentIndex(tab);
        top->resize(size);
        top->show();
        QVERIFY(QTest::qWaitForWindowExposed(top));
    }
    // If the platform gave a window another size, comparing the widgets inside would say nothing,
    // so the sizes are checked first.
    QCOMPARE(m_loaded->size(), size);
    QCOMPARE(m_coded->size(), size);
    QCOMPARE(geometry(m_loaded.get()), geometry(m_coded.get()));
    // Shown and laid out, every property still agrees (sizes, visibility, splitter panes).
    QCOMPARE(describeDialog(m_loaded.get()), describeDialog(m_coded.get()));
}

// The buddies make "&Port:" a shortcut: Alt+P focuses the spin box, on each tab.
void tst_SettingsForm::mnemonicsFocusTheirFields_data()
{
    QTest::addColumn<int>("tab");
    // The column type has to match both the value streamed into each row and the QFETCH in the
    // test: a char, not a QChar or a string.
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("field");

    QTest::newRow("port") << 0 << 'P' << QStringLiteral("port");
    QTest::newRow("local folder") << 0 << 'L' << QStringLiteral("localFolder");
    QTest::newRow("upload limit") << 1 << 'U' << QStringLiteral("upload");
    QTest::newRow("ignore list") << 2 << 'I' << QStringLiteral("ignore");
    // The letter is the one after the ampersand, here in "Sho&w for:". A letter may serve
    // different fields on different tabs: U is the user name on the first tab and the upload limit
    // on the second.
    QTest::newRow("show for") << 3 << 'W' << QStringLiteral("showFor");
}

void tst_SettingsForm::mnemonicsFocusTheirFields()
{
    QFETCH(int, tab);
    QFETCH(char, key);
    QFETCH(QString, field);

    QWidget *top = m_loaded.get();
    top->findChild<QTabWidget *>(QStringLiteral("tabs"))->setCurrentIndex(tab);
    top->show();
    // Shortcuts are delivered only in the active window, so the key is sent after activation has
    // been confirmed.
    QApplication::setActiveWindow(top);
    QVERIFY(QTest::qWaitForWindowActive(top));
    QTest::keyClick(top, key, Qt::AltModifier);
    // Retried until it holds or times out, since the focus may change a little later than the key
    // press. Comparing names instead of pointers makes a failure readable.
    QTRY_COMPARE(nameOf(QApplication::focusWidget()), nameOf(top->findChild<QWidget *>(field)));
}

// Two visible mnemonics with one letter make Alt+letter cycle between them instead of
// going where the label says.
void tst_SettingsForm::noMnemonicTwiceOnATab()
{
    QWidget *top = m_loaded.get();
    auto *tabs = top->findChild<QTabWidget *>(QStringLiteral("tabs"));
    top->show();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        // Starts empty for each tab, because a letter may be used again on a page that is not
        // visible at the same time.
        QMap<QChar, QString> taken;
        auto take = [&](const QString &text, const QString &owner) {
            const int at = text.indexOf(QLatin1Char('&'));
            // Covers a text with no ampersand, where at is -1, and one that ends in an ampersand
            // with no letter after it.
            if (at < 0 || at + 1 >= text.size())
                return;
            // Upper case, because "Ser&ver" and a "&V" elsewhere would both answer to Alt+V.
            const QChar letter = text.at(at + 1).toUpper();
            // On failure QVERIFY2 returns from the lambda only, not from the test. That is why the
            // loop below asks currentTestFailed() and leaves by itself.
            QVERIFY2(!taken.contains(letter),
                     qPrintable(QStringLiteral("Alt+%1: %2 and %3 on tab %4")
                                    .arg(letter)
                                    .arg(taken.value(letter), owner)
                                    .arg(tab)));
            taken.insert(letter, owner);
        };
        // The tab titles are visible whichever page is current, so their letters are taken on each
        // round.
        for (int i = 0; i < tabs->count(); ++i)
            take(tabs->tabText(i), QStringLiteral("tab ") + QString::number(i));
        for (const QWidget *widget : top->findChildren<QWidget *>()) {
            // Leaves out the pages behind the current one, which are hidden inside the tab widget,
            // but keeps the buttons at the bottom of the dialog.
            if (!widget->isVisibleTo(top))
                continue;
            if (const auto *label = qobject_cast<const QLabel *>(widget))
                take(label->text(), label->objectName());
            else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
                take(button->text(), button->objectName());
            else if (const auto *box = qobject_cast<const QGroupBox *>(widget))
                take(box->title(), box->objectName());
            if (QTest::currentTestFailed())
                return;
        }
    }
}

int main(int argc, char *argv[])
{
    // The application object has to exist before any widget is created, and it is destroyed after
    // the test object. The result of qExec becomes the exit code, zero when no test failed.
    QApplication app(argc, argv);
    tst_SettingsForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsform.moc"
