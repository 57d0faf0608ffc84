#ifndef ORVEX_BENCH_MAINWINDOW_H
#define ORVEX_BENCH_MAINWINDOW_H

// The notes editor of examples/ui/mainwindow.xml: fifteen actions with their shortcuts, a
// menu bar of four menus, a tool bar, a status bar, a dock with a tree and the central text
// edit, with fifteen connections. Built three ways: the example file, the same window as a
// Designer form (bench/mainwindow.ui) and plain C++.

class QMainWindow;

namespace OrvexBench {

QMainWindow *buildWindowByHand();

} // namespace OrvexBench

#endif
