#ifndef ORVEX_TESTS_LIVEWINDOWS_H
#define ORVEX_TESTS_LIVEWINDOWS_H

// Shared by the tests and the fuzz programs: what counts as a window left behind.

#include <QApplication>
#include <QWidget>

namespace OrvexTest {

//! Top-level widgets alive, without the helpers Qt keeps for itself (the desktop widget,
//! tool tips).
inline int liveTopLevelWidgets()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QDesktopWidget") || widget->inherits("QTipLabel"))
            continue;
        ++count;
    }
    return count;
}

} // namespace OrvexTest

#endif
