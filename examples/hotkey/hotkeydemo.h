#ifndef HOTKEYDEMO_H
#define HOTKEYDEMO_H

#include <QtGlobal>

#include <map>
#include <string>

class QWidget;

namespace HotKeyDemo {

//! Names for the keys of a PC keyboard, by Windows virtual-key code (the field's codes
//! on every system).
std::map<int, std::string> keyNames();

//! A small panel: a caption, the hot-key field (object name "hotKeyField") showing
//! \a hotKey, and a line with the value the field last reported.
QWidget *createHotKeyDemo(QWidget *parent = nullptr, quint64 hotKey = 0);

} // namespace HotKeyDemo

#endif
