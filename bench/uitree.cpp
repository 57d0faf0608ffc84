/*
 * Makes random widget trees as plain UiNode descriptions and turns one description into a UI file,
 * a Designer form or live widgets. Generator hands a widget budget down from the root and keeps
 * the totals in UiTree; the two writers and nodeByHand then walk the finished nodes recursively.
 * describeTree renders built widgets as text, and firstDifference finds where two such texts part.
 * The random choices are drawn one after another from a seeded Random, so adding, dropping or
 * moving a draw changes the choices after it.
 */
#include "uitree.h"

#include <QLayoutWidget>
#include <QSpacerItemEx>

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringList>
#include <QXmlStreamWriter>

#include <algorithm>

namespace OrvexBench {

namespace {

// Container levels below the root: the root is level 0, leaves sit at most at level 6.
constexpr int MaxLevels = 6;

// The most widgets a container at \a level can hold below itself with 3 to 8 children each.
qint64 capacity(int level)
{
    // Children of a container at level 5 sit at level 6 and must be leaves, so eight widgets is
    // the limit there.
    if (level >= MaxLevels - 1)
        return 8;
    // Each of the eight children counts itself plus what it can hold: level 5 gives 8, level 4
    // gives 8 * 9 = 72, level 3 gives 8 * 73 = 584, and level 0 gives 299592.
    return 8 * (1 + capacity(level + 1));
}

// Several texts hold ampersands, angle brackets or characters outside ASCII, so the XML writers
// have to escape and encode them. The source must stay UTF-8, as pick decodes it that way.
const char *const labelTexts[] = {
    "Name",         "Address",  "Größe (mm)",  "Status:",       "Last changed", "Tom & Jerry",
    "Colour depth", "数据来源", "Total <sum>", "Download path", "Proxy server", "Ready"};
const char *const buttonTexts[] = {"OK",       "Cancel", "&Apply",  "Browse…", "Remove",
                                   "Add item", "Reset",  "Details", "Help",    "Save && Close"};
const char *const editTexts[] = {"Search", "user@example.org", "Type a name", "0.0", "Straße"};
const char *const checkTexts[] = {"Remember me", "Show hidden files", "Start minimised",
                                  "Use proxy",   "Überschreiben",     "Enable logging"};
// %1 stands for the object name, filled in by the code that picks a sheet. The id selector limits
// the first two to the container itself, while the last one reaches the labels inside it.
const char *const containerSheets[] = {
    "#%1 { background-color: #f4f4f4; border: 1px solid #d0d0d0; }",
    "#%1 { background-color: #ffffff; }",
    "QLabel { color: #336699; }",
};
const char *const leafSheets[] = {"color: #7a1f1f;", "font-weight: bold;",
                                  "padding: 2px; border: 1px solid #999999;"};

// N is deduced from the array, so a list can grow without a change here, though a new length
// shifts which texts are picked.
template<size_t N>
QString pick(Random &random, const char *const (&list)[N])
{
    return QString::fromUtf8(list[random.between(0, int(N) - 1)]);
}

class Generator
{
public:
    // The tree is held by reference and must outlive the generator, which updates its counters
    // while making nodes.
    Generator(quint64 seed, LeafSet leaves, UiTree &tree)
        : m_random(seed), m_leaves(leaves), m_tree(tree)
    {}

    // Makes one container without children; fill adds them. The running container total doubles as
    // the number in the name, which keeps names unique and the total right.
    UiNode container(int level)
    {
        UiNode node;
        node.kind = UiNode::Container;
        node.name = QStringLiteral("panel_%1").arg(++m_tree.containers);
        node.vertical = m_random.chance(50);
        static const int margins[] = {2, 4, 6, 8, 9, 11};
        static const int spacings[] = {2, 3, 4, 6};
        // The second draw happens only when the first one hits, so a container uses a varying
        // number of draws. Zero means no margin.
        node.margin = m_random.chance(60) ? margins[m_random.between(0, 5)] : 0;
        node.spacing = m_random.chance(50) ? spacings[m_random.between(0, 3)] : 0;
        // The level is tested first, so containers near the root neither get a fixed height nor
        // use up a draw for it.
        if (level >= 3 && m_random.chance(8))
            node.fixHeight = m_random.between(24, 60);
        if (m_random.chance(10))
            node.styleSheet =
                pick(m_random, containerSheets).replace(QLatin1String("%1"), node.name);
        return node;
    }

    // Makes the node that ends a branch at this level and records its depth.
    UiNode leaf(int level)
    {
        // Zero means that no leaf has been seen yet, which works because leaves start at level 1.
        m_tree.minLeafDepth =
            m_tree.minLeafDepth == 0 ? level : std::min(m_tree.minLeafDepth, level);
        m_tree.maxLeafDepth = std::max(m_tree.maxLeafDepth, level);
        // In this mode a branch ends in an empty container, which still counts towards the leaf
        // depths and the container total.
        if (m_leaves == LeafSet::ContainersOnly)
            return container(level);

        UiNode node;
        // The thresholds split 100 values into 40 labels, 25 buttons, 17 line edits and 18 check
        // boxes. The four kinds share one serial, so label_1 may be followed by button_2.
        const int roll = m_random.between(0, 99);
        if (roll < 40) {
            node.kind = UiNode::Label;
            node.name = QStringLiteral("label_%1").arg(++m_serial);
            node.text = pick(m_random, labelTexts);
        } else if (roll < 65) {
            node.kind = UiNode::Button;
            node.name = QStringLiteral("button_%1").arg(++m_serial);
            node.text = pick(m_random, buttonTexts);
        } else if (roll < 82) {
            node.kind = UiNode::LineEdit;
            node.name = QStringLiteral("edit_%1").arg(++m_serial);
            node.text = pick(m_random, editTexts);
        } else {
            node.kind = UiNode::CheckBox;
            node.name = QStringLiteral("check_%1").arg(++m_serial);
            node.text = pick(m_random, checkTexts);
            node.checked = m_random.chance(40);
        }
        // Widths run from 40 to 160 in steps of ten, heights from 20 to 32. Without this the size
        // stays invalid, which the writers and builders read as not set.
        if (m_random.chance(25))
            node.minimumSize = QSize(10 * m_random.between(4, 16), m_random.between(20, 32));
        if (m_random.chance(5))
            node.styleSheet = pick(m_random, leafSheets);
        return node;
    }

    // Gives \a node children holding exactly \a budget widgets (at least 1) below it.
    void fill(UiNode &node, int level, int budget)
    {
        // On the last level the whole budget becomes direct children, as nothing may be nested any
        // deeper.
        const bool lastLevel = level >= MaxLevels - 1;
        int count = budget;
        if (!lastLevel) {
            const qint64 below = capacity(level + 1);
            // The fewest children that can hold the budget, rounded up, when each is one widget
            // with up to "below" more inside. With level 4 and budget 20, below is 8 and needed is
            // 28 / 9 = 3. A budget beyond the root's capacity pushes this above eight, so the root
            // then gets more children.
            const int needed = int((budget + below) / (1 + below));
            // The random count is raised to what is needed, then cut to the budget so that a small
            // budget does not overshoot.
            count = std::min(std::max(m_random.between(3, 8), needed), budget);
        }

        // How many of the children are containers, and how many widgets each one takes.
        const int rest = budget - count;
        // One entry per child container, giving the number of widgets below it. It stays empty
        // when the direct children use up the budget.
        std::vector<int> shares;
        if (rest > 0) {
            const qint64 below = capacity(level + 1);
            // Enough containers to hold the rest, rounded up. Continuing the example with 3
            // children, 17 widgets remain and (17 + 7) / 8 = 3, so all three must be containers.
            // The lower bound on count ensures that this never exceeds the number of children.
            const int fewest = int((rest + below - 1) / below);
            shares.assign(size_t(m_random.between(fewest, std::min(count, rest))), 1);
            split(shares, rest, int(below));
        }
        // One flag per child. Exactly as many must be set as there are shares, because the loop
        // below takes the next share at each flag.
        const std::vector<char> isContainer = m_random.markedAtRandom(count, int(shares.size()));

        size_t share = 0;
        for (int i = 0; i < count; ++i) {
            // Each child is counted here whatever its kind, and the recursion counts the rest, so
            // the total grows by exactly the budget.
            m_tree.widgets += 1;
            if (isContainer[size_t(i)]) {
                UiNode child = container(level + 1);
                fill(child, level + 1, shares[share++]);
                node.children.push_back(std::move(child));
            } else {
                node.children.push_back(leaf(level + 1));
            }
        }

        // Spacers are extra entries outside the widget budget. One is added only to a container
        // with fewer than eight children, which keeps it at eight entries or fewer.
        if (m_leaves == LeafSet::AllKinds && count < 8 && m_random.chance(35)) {
            UiNode spacer;
            spacer.kind = UiNode::Spacer;
            // A gap of -1 marks a spacer that expands; zero or more is a fixed size along the
            // layout.
            spacer.gap = m_random.chance(50) ? m_random.between(4, 24) : -1;
            // Both ends are possible: 0 puts the spacer before the first child, count puts it
            // after the last.
            const int at = m_random.between(0, count);
            node.children.insert(node.children.begin() + at, std::move(spacer));
            ++m_tree.spacers;
        }
    }

private:
    // Shares out \a total over \a shares (each already 1), none above \a most.
    void split(std::vector<int> &shares, int total, int most)
    {
        // The one widget already in each share is taken off first. Example: total 17, three
        // shares, most 8 leaves 14 to hand out.
        int left = total - int(shares.size());
        std::vector<int> weights;
        int sum = 0;
        for (size_t i = 0; i < shares.size(); ++i) {
            weights.push_back(m_random.between(1, 4));
            sum += weights.back();
        }
        for (size_t i = 0; i < shares.size(); ++i) {
            // Gives each share its weighted part, rounded down and capped. With weights 1, 2 and 4
            // the parts are 2, 4 and 8, the last cut to 7, so the shares become 3, 5 and 8 with
            // one left over. The 64-bit product keeps large totals from overflowing.
            const int add = std::min(int(qint64(total - int(shares.size())) * weights[i] / sum),
                                     most - shares[i]);
            shares[i] += add;
            left -= add;
        }
        // Deals out what rounding and the cap left over, one at a time; in the example the first
        // share becomes 4. This ends only if the shares can hold the total together, which the
        // minimum container count in fill ensures.
        for (size_t i = 0; left > 0; i = (i + 1) % shares.size()) {
            if (shares[i] < most) {
                ++shares[i];
                --left;
            }
        }
    }

    Random m_random;
    LeafSet m_leaves;
    UiTree &m_tree;
    // Numbers the leaves only; containers are numbered from the tree's total.
    int m_serial = 0;
};

// --- UI file --------------------------------------------------------------------------

void writeOrvex(QXmlStreamWriter &xml, const UiNode &node, bool parentVertical)
{
    // Attributes must be written right after the start element and before any child, so each case
    // opens its element and the shared code below adds the rest.
    switch (node.kind) {
    case UiNode::Container:
        xml.writeStartElement(QStringLiteral("QLayoutWidget"));
        xml.writeAttribute(QStringLiteral("objectName"), node.name);
        xml.writeAttribute(QStringLiteral("layout"),
                           node.vertical ? QStringLiteral("VBox") : QStringLiteral("HBox"));
        // Zero margins and spacings are left out of the file, whereas DesignerWriter and
        // nodeByHand state them.
        if (node.margin)
            xml.writeAttribute(QStringLiteral("margin"), QString::number(node.margin));
        if (node.spacing)
            xml.writeAttribute(QStringLiteral("spacing"), QString::number(node.spacing));
        if (node.fixHeight >= 0)
            xml.writeAttribute(QStringLiteral("fixHeight"), QString::number(node.fixHeight));
        break;
    case UiNode::Label:
        xml.writeStartElement(QStringLiteral("QLabel"));
        break;
    case UiNode::Button:
        xml.writeStartElement(QStringLiteral("QPushButton"));
        break;
    case UiNode::LineEdit:
        xml.writeStartElement(QStringLiteral("QLineEdit"));
        break;
    case UiNode::CheckBox:
        xml.writeStartElement(QStringLiteral("QCheckBox"));
        break;
    case UiNode::Spacer:
        xml.writeStartElement(QStringLiteral("QSpacerItemEx"));
        // The gap applies along the parent's direction, which the spacer node does not know
        // itself: a gap of 12 is fixHeight in a vertical parent and fixWidth in a horizontal one.
        if (node.gap >= 0)
            xml.writeAttribute(parentVertical ? QStringLiteral("fixHeight")
                                              : QStringLiteral("fixWidth"),
                               QString::number(node.gap));
        // A spacer has neither name nor children, so it is closed here and skips the shared code.
        xml.writeEndElement();
        return;
    }

    if (node.kind != UiNode::Container) {
        xml.writeAttribute(QStringLiteral("objectName"), node.name);
        // For a line edit the node's text is the placeholder, not the content; the other builders
        // follow the same rule.
        xml.writeAttribute(node.kind == UiNode::LineEdit ? QStringLiteral("placeholderText")
                                                         : QStringLiteral("text"),
                           node.text);
        if (node.checked)
            xml.writeAttribute(QStringLiteral("checked"), QStringLiteral("true"));
        if (node.minimumSize.isValid())
            xml.writeAttribute(QStringLiteral("minimumSize"), QStringLiteral("%1,%2")
                                                                  .arg(node.minimumSize.width())
                                                                  .arg(node.minimumSize.height()));
    }
    if (!node.styleSheet.isEmpty())
        xml.writeAttribute(QStringLiteral("styleSheet"), node.styleSheet);
    for (const UiNode &child : node.children)
        writeOrvex(xml, child, node.vertical);
    xml.writeEndElement();
}

// --- Designer form --------------------------------------------------------------------

class DesignerWriter
{
public:
    explicit DesignerWriter(QXmlStreamWriter &xml) : m_xml(xml) {}

    // Writes one widget element, and for a container its layout, which calls back here for each
    // child widget.
    void widget(const UiNode &node)
    {
        // Indexed by the node's kind, so the order has to follow the enumerators. Spacers do not
        // get here, as layout sends them to spacer.
        static const char *const classes[] = {"QWidget",   "QLabel",    "QPushButton",
                                              "QLineEdit", "QCheckBox", ""};
        m_xml.writeStartElement(QStringLiteral("widget"));
        m_xml.writeAttribute(QStringLiteral("class"), QLatin1String(classes[node.kind]));
        m_xml.writeAttribute(QStringLiteral("name"), node.name);

        if (node.kind == UiNode::Container) {
            // QLayoutWidget expands both ways; a plain QWidget must be told to.
            m_xml.writeStartElement(QStringLiteral("property"));
            m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("sizePolicy"));
            m_xml.writeStartElement(QStringLiteral("sizepolicy"));
            m_xml.writeAttribute(QStringLiteral("hsizetype"), QStringLiteral("Expanding"));
            m_xml.writeAttribute(QStringLiteral("vsizetype"), QStringLiteral("Expanding"));
            m_xml.writeTextElement(QStringLiteral("horstretch"), QStringLiteral("0"));
            m_xml.writeTextElement(QStringLiteral("verstretch"), QStringLiteral("0"));
            m_xml.writeEndElement();
            m_xml.writeEndElement();
            // Equal minimum and maximum heights stand in for fixHeight, while the width stays free
            // between 0 and Qt's maximum.
            if (node.fixHeight >= 0) {
                sizeProperty("minimumSize", QSize(0, node.fixHeight));
                sizeProperty("maximumSize", QSize(QWIDGETSIZE_MAX, node.fixHeight));
            }
        } else {
            property(node.kind == UiNode::LineEdit ? "placeholderText" : "text",
                     QStringLiteral("string"), node.text);
            if (node.checked)
                property("checked", QStringLiteral("bool"), QStringLiteral("true"));
            if (node.minimumSize.isValid())
                sizeProperty("minimumSize", node.minimumSize);
        }
        if (!node.styleSheet.isEmpty())
            property("styleSheet", QStringLiteral("string"), node.styleSheet);

        if (node.kind == UiNode::Container)
            layout(node);
        m_xml.writeEndElement();
    }

private:
    void layout(const UiNode &node)
    {
        m_xml.writeStartElement(QStringLiteral("layout"));
        m_xml.writeAttribute(QStringLiteral("class"), node.vertical
                                                          ? QStringLiteral("QVBoxLayout")
                                                          : QStringLiteral("QHBoxLayout"));
        m_xml.writeAttribute(QStringLiteral("name"), node.name + QStringLiteral("_layout"));
        // Without explicit values the form builder falls back to the style's margins.
        const QString spacing = QString::number(node.spacing);
        const QString margin = QString::number(node.margin);
        property("spacing", QStringLiteral("number"), spacing);
        // Forms store the margin per side, so the node's single value is written four times.
        for (const char *side : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"})
            property(side, QStringLiteral("number"), margin);
        for (const UiNode &child : node.children) {
            m_xml.writeStartElement(QStringLiteral("item"));
            if (child.kind == UiNode::Spacer)
                spacer(child, node.vertical);
            else
                widget(child);
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    void spacer(const UiNode &node, bool vertical)
    {
        m_xml.writeStartElement(QStringLiteral("spacer"));
        // Spacer nodes carry no name, so they are numbered in the order they are written.
        m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("spacer_%1").arg(++m_spacers));
        property("orientation", QStringLiteral("enum"),
                 vertical ? QStringLiteral("Qt::Vertical") : QStringLiteral("Qt::Horizontal"));
        const bool fixed = node.gap >= 0;
        property("sizeType", QStringLiteral("enum"),
                 fixed ? QStringLiteral("QSizePolicy::Fixed")
                       : QStringLiteral("QSizePolicy::Expanding"));
        // Expanding spacers get a 1x1 hint. A fixed one has its gap along the layout and zero
        // across it: a gap of 12 becomes 0x12 in a vertical layout. describeSpacer prints the
        // hint, so another value here would show up as a difference.
        QSize hint(1, 1);
        if (fixed)
            hint = vertical ? QSize(0, node.gap) : QSize(node.gap, 0);
        sizeProperty("sizeHint", hint, true);
        m_xml.writeEndElement();
    }

    // The type is the name of the element around the value, such as string, number, bool or enum.
    void property(const char *name, const QString &type, const QString &value)
    {
        m_xml.writeStartElement(QStringLiteral("property"));
        m_xml.writeAttribute(QStringLiteral("name"), QLatin1String(name));
        m_xml.writeTextElement(type, value);
        m_xml.writeEndElement();
    }

    void sizeProperty(const char *name, const QSize &size, bool notStandard = false)
    {
        m_xml.writeStartElement(QStringLiteral("property"));
        m_xml.writeAttribute(QStringLiteral("name"), QLatin1String(name));
        // stdset="0" marks a property without a regular setter, as Designer itself does for a
        // spacer's size hint.
        if (notStandard)
            m_xml.writeAttribute(QStringLiteral("stdset"), QStringLiteral("0"));
        m_xml.writeStartElement(QStringLiteral("size"));
        m_xml.writeTextElement(QStringLiteral("width"), QString::number(size.width()));
        m_xml.writeTextElement(QStringLiteral("height"), QString::number(size.height()));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    QXmlStreamWriter &m_xml;
    int m_spacers = 0;
};

// --- Plain code -----------------------------------------------------------------------

QWidget *leafByHand(const UiNode &node, QWidget *parent)
{
    // Creates the leaf below its parent and sets name and text in the order in which writeOrvex
    // writes the attributes.
    switch (node.kind) {
    case UiNode::Label: {
        auto *label = new QLabel(parent);
        label->setObjectName(node.name);
        label->setText(node.text);
        return label;
    }
    case UiNode::Button: {
        auto *button = new QPushButton(parent);
        button->setObjectName(node.name);
        button->setText(node.text);
        return button;
    }
    case UiNode::LineEdit: {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(node.name);
        edit->setPlaceholderText(node.text);
        return edit;
    }
    case UiNode::CheckBox: {
        auto *check = new QCheckBox(parent);
        check->setObjectName(node.name);
        check->setText(node.text);
        if (node.checked)
            check->setChecked(true);
        return check;
    }
    case UiNode::Container:
    case UiNode::Spacer:
        break;
    }
    // Only containers and spacers get this far. nodeByHand handles both kinds before it calls this
    // function and uses the result without a null check.
    return nullptr;
}

QSpacerItem *spacerByHand(const UiNode &node, QLayoutWidget *parent)
{
    auto *spacer = new QSpacerItemEx(parent);
    if (node.gap >= 0) {
        // Reads the direction from the live parent, so the parent's layout type must be set before
        // its spacers are built.
        if (parent->layoutType() == QLayoutWidget::VBox)
            spacer->setFixHeight(node.gap);
        else
            spacer->setFixWidth(node.gap);
    }
    return spacer;
}

// The same calls in the same order as the loader makes them for the UI file: create with
// the parent, set the attributes, place the widget, build the children, then apply margin
// and spacing.
QWidget *nodeByHand(const UiNode &node, QLayoutWidget *parent, QWidget *outside = nullptr)
{
    // Leaves take this early way out; "outside" matters only for containers.
    if (node.kind != UiNode::Container) {
        QWidget *widget = leafByHand(node, parent);
        if (node.minimumSize.isValid())
            widget->setMinimumSize(node.minimumSize);
        if (!node.styleSheet.isEmpty())
            widget->setStyleSheet(node.styleSheet);
        if (parent)
            parent->addWidget(widget);
        return widget;
    }

    // The top widget of a row goes into a list that is no QLayoutWidget (\a outside).
    auto *container = new QLayoutWidget(parent ? parent : outside);
    container->setObjectName(node.name);
    // Must come before the children: adding them, choosing a spacer's axis and the layout() calls
    // at the end all depend on it.
    container->setLayoutType(node.vertical ? QLayoutWidget::VBox : QLayoutWidget::HBox);
    if (node.fixHeight >= 0)
        container->setFixHeight(node.fixHeight);
    if (!node.styleSheet.isEmpty())
        container->setStyleSheet(node.styleSheet);
    if (parent)
        parent->addWidget(container);
    for (const UiNode &child : node.children) {
        if (child.kind == UiNode::Spacer)
            container->addSpacerItem(spacerByHand(child, container));
        else
            nodeByHand(child, container);
    }
    // Zeros are applied as well, so that a node without margin or spacing does not keep the
    // style's defaults.
    container->layout()->setSpacing(node.spacing);
    container->layout()->setContentsMargins(node.margin, node.margin, node.margin, node.margin);
    return container;
}

// --- Description ----------------------------------------------------------------------

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

void describeWidget(QStringList &lines, const QWidget *widget, int depth);

void describeSpacer(QStringList &lines, const QSpacerItem *spacer, bool vertical, int depth)
{
    // A Designer spacer expands along its orientation only; the loader's expands both ways.
    // Inside a box layout only the direction of the layout counts.
    const QSizePolicy policy = spacer->sizePolicy();
    // Each depth indents by two spaces, and the policy is printed as its enum number.
    lines << QStringLiteral("%1spacer %2 along=%3")
                 .arg(QString(depth * 2, QLatin1Char(' ')), sizeText(spacer->sizeHint()))
                 .arg(int(vertical ? policy.verticalPolicy() : policy.horizontalPolicy()));
}

void describeWidget(QStringList &lines, const QWidget *widget, int depth)
{
    // Null when there is no layout or it is not a box layout; the lines below check for that.
    const auto *box = qobject_cast<const QBoxLayout *>(widget->layout());
    // Treats a QLayoutWidget and an exact QWidget alike, so that the Designer form and the other
    // builds give the same text. Comparing meta objects keeps QWidget's subclasses, such as
    // labels, out.
    const bool isContainer =
        widget->inherits("QLayoutWidget") || widget->metaObject() == &QWidget::staticMetaObject;
    const bool vertical = box && (box->direction() == QBoxLayout::TopToBottom ||
                                  box->direction() == QBoxLayout::BottomToTop);

    QString line(depth * 2, QLatin1Char(' '));
    if (isContainer)
        line += box ? (vertical ? QStringLiteral("box V") : QStringLiteral("box H"))
                    : QStringLiteral("box none");
    else
        line += QLatin1String(widget->metaObject()->className());
    line += QStringLiteral(" name=\"%1\"").arg(widget->objectName());
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        line += QStringLiteral(" text=\"%1\"").arg(label->text());
    // Covers push buttons and check boxes, which share this base class.
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        line +=
            QStringLiteral(" text=\"%1\" checked=%2").arg(button->text()).arg(button->isChecked());
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        line += QStringLiteral(" placeholder=\"%1\"").arg(edit->placeholderText());
    line += QStringLiteral(" min=%1 max=%2 policy=%3/%4")
                .arg(sizeText(widget->minimumSize()), sizeText(widget->maximumSize()))
                .arg(int(widget->sizePolicy().horizontalPolicy()))
                .arg(int(widget->sizePolicy().verticalPolicy()));
    if (!widget->styleSheet().isEmpty())
        line += QStringLiteral(" sheet=\"%1\"").arg(widget->styleSheet());
    if (box) {
        const QMargins m = box->contentsMargins();
        line += QStringLiteral(" margins=%1,%2,%3,%4 spacing=%5")
                    .arg(m.left())
                    .arg(m.top())
                    .arg(m.right())
                    .arg(m.bottom())
                    .arg(box->spacing());
    }
    lines << line;
    // Leaves end here, so the inner children that Qt gives some widgets are not listed as loose.
    if (!isContainer)
        return;

    // Remembers the widgets found in the layout, so that the second loop can tell which children
    // were never placed.
    QList<const QWidget *> placed;
    // Layout order is printed because it decides what the user sees. Without a box layout the loop
    // does not run, and each child widget is then reported as loose.
    for (int i = 0; box && i < box->count(); ++i) {
        QLayoutItem *item = box->itemAt(i);
        if (const QWidget *child = item->widget()) {
            placed << child;
            describeWidget(lines, child, depth + 1);
        } else if (const QSpacerItem *spacer = item->spacerItem()) {
            describeSpacer(lines, spacer, vertical, depth + 1);
        } else {
            lines << QString(depth * 2 + 2, QLatin1Char(' ')) + QStringLiteral("other item");
        }
    }
    // Catches widgets that have the right parent but were not added to its layout.
    for (const QObject *child : widget->children()) {
        if (child->isWidgetType() && !placed.contains(static_cast<const QWidget *>(child)))
            lines << QString(depth * 2 + 2, QLatin1Char(' ')) + QStringLiteral("loose ") +
                         QLatin1String(child->metaObject()->className()) + QLatin1Char(' ') +
                         child->objectName();
    }
}

} // namespace

UiTree generateTree(int widgets, quint64 seed, LeafSet leaves)
{
    UiTree tree;
    Generator generator(seed, leaves, tree);
    // The root goes through the normal path and is then overwritten with fixed values. It has
    // already used the name panel_1 and its random draws, so the next container is panel_2.
    tree.root = generator.container(0);
    tree.root.name = QStringLiteral("root");
    tree.root.vertical = true;
    tree.root.margin = 9;
    tree.root.spacing = 6;
    tree.root.styleSheet.clear();
    // The root counts as one, so fill gets the remaining widgets - 1. A request for one or fewer
    // yields just the root.
    tree.widgets = 1;
    if (widgets > 1)
        generator.fill(tree.root, 0, widgets - 1);
    return tree;
}

namespace {

// Set on the root alone; its type selectors reach the matching widgets at every depth.
const char applicationSheet[] =
    "QLabel { color: #202020; }\n"
    "QPushButton { background-color: #e8eef7; border: 1px solid #8aa4c8; border-radius: 3px; "
    "padding: 3px 10px; }\n"
    "QPushButton:hover { background-color: #d4e0f0; }\n"
    "QLineEdit { border: 1px solid #b0b0b0; padding: 2px; background: white; }\n"
    "QCheckBox { spacing: 6px; }\n"
    "QCheckBox::indicator { width: 14px; height: 14px; }\n";

// Replaces the sheets below a node: each child loses its own and has an 8 percent chance of a new
// one. Spacers are passed over without a draw.
void styleChildren(UiNode &node, Random &random)
{
    for (UiNode &child : node.children) {
        if (child.kind == UiNode::Spacer)
            continue;
        child.styleSheet.clear();
        if (random.chance(8))
            child.styleSheet =
                child.kind == UiNode::Container
                    ? pick(random, containerSheets).replace(QLatin1String("%1"), child.name)
                    : pick(random, leafSheets);
        styleChildren(child, random);
    }
}

} // namespace

void styleTree(UiTree &tree, quint64 seed)
{
    // A generator of its own keeps the styling independent of the draws that built the tree. The
    // same tree can be styled again, since the old sheets are dropped.
    Random random(seed);
    tree.root.styleSheet = QString::fromUtf8(applicationSheet);
    styleChildren(tree.root, random);
}

QByteArray toOrvexXml(const UiTree &tree)
{
    QByteArray data;
    QXmlStreamWriter xml(&data);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("orvex"));
    // The direction passed here matters only to spacers, and the root is a container.
    writeOrvex(xml, tree.root, true);
    xml.writeEndElement();
    xml.writeEndDocument();
    return data;
}

QByteArray toDesignerUi(const UiTree &tree)
{
    QByteArray data;
    QXmlStreamWriter xml(&data);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("ui"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("4.0"));
    xml.writeTextElement(QStringLiteral("class"), QStringLiteral("BenchForm"));
    // A fresh writer for each form starts the spacer numbers at 1 again.
    DesignerWriter(xml).widget(tree.root);
    xml.writeEmptyElement(QStringLiteral("resources"));
    xml.writeEmptyElement(QStringLiteral("connections"));
    xml.writeEndElement();
    xml.writeEndDocument();
    return data;
}

QWidget *buildByHand(const UiTree &tree)
{
    // The top widget has no parent, so the caller owns it.
    return nodeByHand(tree.root, nullptr);
}

QWidget *buildByHand(const UiTree &tree, QWidget *parent)
{
    // The parent takes ownership, but the new widget is not put into any layout of it; placing it
    // is up to the caller.
    return nodeByHand(tree.root, nullptr, parent);
}

namespace {

UiNode rowContainer(const char *name, bool vertical, int margin, int spacing)
{
    UiNode node;
    node.kind = UiNode::Container;
    node.name = QLatin1String(name);
    node.vertical = vertical;
    node.margin = margin;
    node.spacing = spacing;
    return node;
}

// The name is read as Latin-1 but the text as UTF-8, so only the text may hold other characters.
UiNode rowLeaf(UiNode::Kind kind, const char *name, const char *text)
{
    UiNode node;
    node.kind = kind;
    node.name = QLatin1String(name);
    node.text = QString::fromUtf8(text);
    return node;
}

// Leaves the gap at the node's default, with no fixed size requested.
UiNode expandingSpacer()
{
    UiNode node;
    node.kind = UiNode::Spacer;
    return node;
}

} // namespace

UiTree generateRow()
{
    // Builds a fixed list row without random choices. push_back copies a node, so each one must be
    // complete, children included, before it is added to its parent.
    UiTree tree;
    UiNode row = rowContainer("row", false, 6, 8);
    row.children.push_back(rowLeaf(UiNode::CheckBox, "select", ""));
    UiNode icon = rowLeaf(UiNode::Label, "icon", "\u25cf");
    icon.minimumSize = QSize(24, 24);
    row.children.push_back(icon);

    UiNode body = rowContainer("body", true, 0, 2);
    UiNode title = rowLeaf(UiNode::Label, "title", "Quarterly report – draft 3");
    title.styleSheet = QStringLiteral("font-weight: bold;");
    body.children.push_back(title);
    body.children.push_back(
        rowLeaf(UiNode::Label, "subtitle", "Edited by Anna & Ben, 3 hours ago"));
    UiNode tags = rowContainer("tags", false, 0, 4);
    for (const char *tag : {"finance", "Q4", "shared", "<draft>"})
        tags.children.push_back(rowLeaf(UiNode::Label, tag[0] == '<' ? "tagDraft" : tag, tag));
    tags.children.push_back(expandingSpacer());
    body.children.push_back(tags);
    row.children.push_back(body);

    UiNode meta = rowContainer("meta", true, 0, 0);
    meta.children.push_back(rowLeaf(UiNode::Label, "size", "1.2 MB"));
    meta.children.push_back(rowLeaf(UiNode::Label, "date", "24 Dec 2026"));
    row.children.push_back(meta);
    row.children.push_back(expandingSpacer());

    UiNode actions = rowContainer("actions", false, 0, 4);
    actions.children.push_back(rowLeaf(UiNode::Button, "open", "&Open"));
    actions.children.push_back(rowLeaf(UiNode::Button, "share", "Share"));
    actions.children.push_back(rowLeaf(UiNode::Button, "remove", "Delete"));
    UiNode star = rowLeaf(UiNode::CheckBox, "star", "Star");
    star.checked = true;
    actions.children.push_back(star);
    row.children.push_back(actions);
    UiNode more = rowLeaf(UiNode::Button, "more", "…");
    // A zero height still makes a valid size, so it is written out as "24,0" and only the width is
    // raised.
    more.minimumSize = QSize(24, 0);
    row.children.push_back(more);

    tree.root = row;
    // Typed in by hand because no Generator runs here, so a widget added to or removed from the
    // row must be counted here too.
    tree.widgets = 20;
    tree.containers = 5;
    tree.spacers = 2;
    tree.minLeafDepth = 1;
    tree.maxLeafDepth = 2;
    return tree;
}

QString describeTree(const QWidget *top)
{
    // A missing widget still gives a text, so a failed build shows up as a difference instead of a
    // crash.
    if (!top)
        return QStringLiteral("(no widget)\n");
    QStringList lines;
    describeWidget(lines, top, 0);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString firstDifference(const QString &expected, const QString &actual)
{
    const QStringList a = expected.split(QLatin1Char('\n'));
    const QStringList b = actual.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString left = a.value(i, QStringLiteral("(end)"));
        const QString right = b.value(i, QStringLiteral("(end)"));
        // The report counts lines from 1. Both texts go into one arg call, so a percent sign with
        // a digit in the first is not taken for a placeholder.
        if (left != right)
            return QStringLiteral("line %1:\n  expected: %2\n  actual:   %3")
                .arg(i + 1)
                .arg(left, right);
    }
    // An empty result means that the texts are equal.
    return QString();
}

} // namespace OrvexBench
