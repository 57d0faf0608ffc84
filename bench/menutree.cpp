/*
 * Generates a random but repeatable menu tree and turns it into XML or into a live QMenu.
 * MenuGenerator spends an item budget level by level and updates the counters in the MenuTree as
 * it goes. toMenuXml and buildMenuByHand then walk the same nodes depth first, and describeMenu
 * flattens a built QMenu into text. Both walks must keep the node order, because the text lists
 * actions in menu order.
 */
#include "menutree.h"

#include "uitree.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QXmlStreamWriter>

#include <algorithm>

namespace OrvexBench {

namespace {

// Submenus nest at most this deep below the menu itself.
constexpr int MaxMenuLevels = 4;
// Bounds submenus; the top menu grows past it once the budget exceeds menuCapacity(0), which is
// 54240.
constexpr int MostPerMenu = 15;

// The most items a submenu at \a level can hold below it.
qint64 menuCapacity(int level)
{
    if (level >= MaxMenuLevels - 1)
        return MostPerMenu;
    // Each entry counts itself and a full submenu, so levels 3, 2 and 1 give 15, 15 * 16 = 240 and
    // 15 * 241 = 3615.
    return MostPerMenu * (1 + menuCapacity(level + 1));
}

// The index range 0 to 13 in fill() is tied to these 14 texts, so change both together.
const char *const entryTexts[] = {"Open",          "Save as…",   "Recent files", "Export",
                                  "Properties",    "Zoom in",    "Zoom out",     "Einstellungen",
                                  "Copy & paste",  "Select all", "Find next",    "打开文件",
                                  "Check updates", "About"};

// One generator serves the whole tree, so the random sequence and the id numbers run on through
// the nested levels. It holds the MenuTree by reference, and that tree must outlive it.
class MenuGenerator
{
public:
    MenuGenerator(quint64 seed, const QStringList &icons, MenuTree &menu)
        : m_random(seed), m_icons(icons), m_menu(menu)
    {}

    // Fills \a items with exactly \a budget items, counting those of nested submenus.
    void fill(std::vector<MenuNode> &items, int level, int budget)
    {
        m_menu.maxDepth = std::max(m_menu.maxDepth, level);
        const bool lastLevel = level >= MaxMenuLevels - 1;
        int count = budget;
        if (!lastLevel) {
            const qint64 below = menuCapacity(level + 1);
            // The budget divided by 1 + below, rounded up: the fewest entries whose submenus can
            // take the rest. At level 2 with a budget of 100, below is 15 and (100 + 15) / 16
            // gives 7.
            const int needed = int((budget + below) / (1 + below));
            count = std::min(std::max(m_random.between(6, MostPerMenu), needed), budget);
        }
        const int rest = budget - count;
        std::vector<int> shares;
        if (rest > 0) {
            const qint64 below = menuCapacity(level + 1);
            // Rounded up as well, so that the submenus have room for the whole rest. The result is
            // at least 1, which split() needs for its modulo.
            const int fewest = int((rest + below - 1) / below);
            const int most = std::min(count, rest);
            shares.assign(size_t(m_random.between(fewest, std::max(fewest, most / 2))), 0);
            split(shares, rest, int(below));
        }
        // There must be no more marks than shares, since each marked entry below consumes one
        // share by index.
        const std::vector<char> hasSubmenu = m_random.markedAtRandom(count, int(shares.size()));

        size_t share = 0;
        for (int i = 0; i < count; ++i) {
            MenuNode node;
            // Counted before the separator branch, because separators use up budget like entries
            // do.
            ++m_menu.itemCount;
            // Separators neither start nor end a menu and never hold a submenu.
            if (!hasSubmenu[size_t(i)] && i > 0 && i < count - 1 && m_random.chance(10)) {
                node.separator = true;
                ++m_menu.separators;
                items.push_back(std::move(node));
                continue;
            }
            node.id = QStringLiteral("item_%1").arg(++m_serial);
            node.text = QString::fromUtf8(entryTexts[m_random.between(0, 13)]);
            if (!m_icons.isEmpty() && m_random.chance(40)) {
                node.icon = m_icons.at(m_random.between(0, m_icons.size() - 1));
                ++m_menu.icons;
            }
            node.disabled = m_random.chance(5);
            if (hasSubmenu[size_t(i)]) {
                ++m_menu.submenus;
                // The node is still a local here, so growing the items vector cannot move the
                // children while they are being filled.
                fill(node.children, level + 1, shares[share++]);
            }
            items.push_back(std::move(node));
        }
    }

private:
    // Shares out \a total over \a shares, each at least 1 and at most \a most.
    void split(std::vector<int> &shares, int total, int most)
    {
        std::fill(shares.begin(), shares.end(), 1);
        int left = total - int(shares.size());
        // Goes round the shares until nothing is left. A full share adds 0 and is passed over, so
        // the loop ends only if total is at most most times the number of shares. With two shares,
        // total 20 and most 15, draws of 12, 5 and 3 give 13 and 6, then 14 and 6.
        for (size_t i = 0; left > 0; i = (i + 1) % shares.size()) {
            const int add = std::min({left, most - shares[i], m_random.between(1, 12)});
            shares[i] += add;
            left -= add;
        }
    }

    Random m_random;
    QStringList m_icons;
    MenuTree &m_menu;
    int m_serial = 0;
};

void writeItems(QXmlStreamWriter &xml, const std::vector<MenuNode> &items)
{
    for (const MenuNode &node : items) {
        xml.writeStartElement(QStringLiteral("item"));
        if (node.separator) {
            xml.writeAttribute(QStringLiteral("sep"), QStringLiteral("true"));
        } else {
            xml.writeAttribute(QStringLiteral("id"), node.id);
            xml.writeAttribute(QStringLiteral("text"), node.text);
            if (!node.icon.isEmpty())
                xml.writeAttribute(QStringLiteral("icon"), node.icon);
            if (node.disabled)
                xml.writeAttribute(QStringLiteral("disabled"), QStringLiteral("true"));
        }
        // Attributes have to come first, as the writer closes the start tag at the first child.
        // For a node without children this call writes nothing.
        writeItems(xml, node.children);
        xml.writeEndElement();
    }
}

void describeActions(QStringList &lines, const QMenu *menu, int depth)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            lines << indent + QStringLiteral("----");
            continue;
        }
        // The boolean values print as 1 or 0. The parent value tells whether this very menu owns
        // the action, so a difference in ownership shows up in the text.
        lines << indent + QStringLiteral("\"%1\" id=%2 icon=%3 enabled=%4 parent=%5")
                              .arg(action->text(), action->data().toString())
                              .arg(!action->icon().isNull())
                              .arg(action->isEnabled())
                              .arg(action->parent() == menu);
        if (const QMenu *submenu = action->menu()) {
            lines << indent + QStringLiteral("  submenu parent=%1").arg(submenu->parent() == menu);
            describeActions(lines, submenu, depth + 1);
        }
    }
}

} // namespace

MenuTree generateMenu(int items, const QStringList &iconFiles, quint64 seed)
{
    MenuTree menu;
    MenuGenerator generator(seed, iconFiles, menu);
    // With zero or fewer items the tree stays empty and its counters stay 0.
    if (items > 0)
        generator.fill(menu.items, 0, items);
    return menu;
}

QByteArray toMenuXml(const MenuTree &menu)
{
    QByteArray data;
    QXmlStreamWriter xml(&data);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("menus"));
    // The name becomes an element tag, so it must be a valid XML name.
    xml.writeStartElement(menu.name);
    xml.writeAttribute(QStringLiteral("menu-width"), QStringLiteral("160"));
    xml.writeAttribute(QStringLiteral("item-width"), QStringLiteral("160"));
    xml.writeAttribute(QStringLiteral("item-height"), QStringLiteral("26"));
    xml.writeAttribute(QStringLiteral("separator-height"), QStringLiteral("2"));
    xml.writeAttribute(QStringLiteral("hover-background-color"), QStringLiteral("#D0E4F5"));
    writeItems(xml, menu.items);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return data;
}

void buildMenuByHand(QMenu *menu, const std::vector<MenuNode> &items)
{
    for (const MenuNode &node : items) {
        if (node.separator) {
            menu->addSeparator();
            continue;
        }
        auto *action = new QAction(menu);
        action->setData(node.id);
        if (!node.icon.isEmpty())
            action->setIcon(QIcon(node.icon));
        action->setText(node.text);
        if (node.disabled)
            action->setEnabled(false);
        if (!node.children.empty()) {
            auto *submenu = new QMenu(menu);
            buildMenuByHand(submenu, node.children);
            action->setMenu(submenu);
        }
        // Added last, when the action is complete, so the menu gets no change events for the icon,
        // text or submenu set above.
        menu->addAction(action);
    }
}

// A null menu gives a fixed line of text, an empty one just a newline.
QString describeMenu(const QMenu *menu)
{
    if (!menu)
        return QStringLiteral("(no menu)\n");
    QStringList lines;
    describeActions(lines, menu, 0);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace OrvexBench
