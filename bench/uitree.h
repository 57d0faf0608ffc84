#ifndef ORVEX_BENCH_UITREE_H
#define ORVEX_BENCH_UITREE_H

// One description of a widget tree, and the three ways the benchmarks build it: a UI file
// read by QOrvex::createFromFile, the equivalent Qt Designer file read by QUiLoader, and
// plain C++ calls. describeTree() turns any built tree into text, so that the three
// results can be compared before anything is timed.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <vector>

class QWidget;

namespace OrvexBench {

//! splitmix64: tiny, fast, and the same sequence on every platform and library.
class Random
{
public:
    explicit Random(quint64 seed) : m_state(seed) {}

    quint64 next()
    {
        quint64 z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    //! A number from \a lo to \a hi, both included.
    int between(int lo, int hi) { return lo + int(next() % quint64(hi - lo + 1)); }
    //! True with the given chance in percent.
    bool chance(int percent) { return between(0, 99) < percent; }
    //! \a count flags of which the first \a marked are set, then shuffled.
    std::vector<char> markedAtRandom(int count, int marked)
    {
        std::vector<char> flags(size_t(count), 0);
        std::fill(flags.begin(), flags.begin() + marked, 1);
        for (int i = count - 1; i > 0; --i)
            std::swap(flags[size_t(i)], flags[size_t(between(0, i))]);
        return flags;
    }

private:
    quint64 m_state;
};

struct UiNode
{
    enum Kind { Container, Label, Button, LineEdit, CheckBox, Spacer };

    Kind kind = Container;
    QString name;       //!< objectName; spacers have none
    QString text;       //!< label, button and check box text; line edit placeholder
    QString styleSheet; //!< empty: none
    QSize minimumSize;  //!< leaves only; invalid: not set
    bool checked = false;

    // Containers.
    bool vertical = true;
    int margin = 0;
    int spacing = 0;
    int fixHeight = -1; //!< -1: free

    // Spacers: a fixed gap along the parent's direction, or -1 for one that expands.
    int gap = -1;

    std::vector<UiNode> children;
};

struct UiTree
{
    UiNode root;
    int widgets = 0; //!< containers and leaves; spacers are no widgets
    int spacers = 0;
    int containers = 0;
    int minLeafDepth = 0; //!< container levels above the shallowest and deepest leaf
    int maxLeafDepth = 0;
};

enum class LeafSet {
    AllKinds,      //!< labels, buttons, line edits, check boxes and spacers
    ContainersOnly //!< empty containers as leaves and no spacers (a loader without the Qt tags)
};

//! A tree of exactly \a widgets widgets (at least 1), the same for the same seed.
UiTree generateTree(int widgets, quint64 seed = 20240508, LeafSet leaves = LeafSet::AllKinds);

/*!
 * Gives \a tree the style sheets UI files for this library are written with: an application
 * sheet on the top widget (rules for every leaf class) and a local sheet on 8 in 100 of the
 * other widgets, in place of the few the generator gave (the same for the same seed).
 */
void styleTree(UiTree &tree, quint64 seed = 20261224);

//! The tree as a UI file for QOrvex::createFromFile (root element "orvex").
QByteArray toOrvexXml(const UiTree &tree);
//! The tree as a Qt Designer form for QUiLoader: QWidget containers with box layouts.
QByteArray toDesignerUi(const UiTree &tree);
/*!
 * The row of a list or a card, of exactly 20 widgets: a check box, an icon, a title and a
 * subtitle over a line of tags, a size and a date, and a few buttons, in nested boxes.
 */
UiTree generateRow();

//! The tree built by plain calls, with the classes the loader creates. Parent is null.
QWidget *buildByHand(const UiTree &tree);
//! The same, with the top widget made a child of \a parent (placed nowhere yet).
QWidget *buildByHand(const UiTree &tree, QWidget *parent);

/*!
 * The built tree as text, one line per widget or spacer in layout order: for containers
 * the box direction, margins and spacing (the class is left out, since a QLayoutWidget
 * and a QWidget with a box layout are the same thing here); for leaves the class; for all
 * widgets the name, text, sizes, size policy and style sheet. A widget that is a child but
 * sits in no layout shows up as "loose".
 */
QString describeTree(const QWidget *top);

//! The first line where two descriptions differ, with both versions, or empty.
QString firstDifference(const QString &expected, const QString &actual);

} // namespace OrvexBench

#endif
