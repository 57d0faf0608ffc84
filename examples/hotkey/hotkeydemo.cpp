/*
 * Builds a panel where a hot-key field and a label show the same 64-bit value. The field gets the
 * key names when constructed; the starting value goes to field and label separately, and after
 * that the field's signal rewrites the label. The panel is the parent of the widgets, so deleting
 * it deletes them.
 */
#include "hotkeydemo.h"

#include <QHotKeyLineEdit>

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace HotKeyDemo {

std::map<int, std::string> keyNames()
{
    std::map<int, std::string> names;
    // Letters and digits are their own ASCII codes.
    for (char c = 'A'; c <= 'Z'; ++c)
        names[c] = std::string(1, c);
    for (char c = '0'; c <= '9'; ++c)
        names[c] = std::string(1, c);
    // The codes run on without a gap: i = 0 gives 0x70 for F1, i = 11 gives 0x7B for F12.
    for (int i = 0; i < 12; ++i)
        names[0x70 + i] = "F" + std::to_string(i + 1);
    // Keypad digits have their own codes: 5 is 0x35 above but 0x65 here.
    for (int i = 0; i < 10; ++i)
        names[0x60 + i] = "Num " + std::to_string(i);

    names[0x09] = "Tab";
    names[0x0D] = "Enter";
    names[0x13] = "Pause";
    names[0x1B] = "Esc";
    names[0x20] = "Space";
    names[0x21] = "PgUp";
    names[0x22] = "PgDn";
    names[0x23] = "End";
    names[0x24] = "Home";
    names[0x25] = "Left";
    names[0x26] = "Up";
    names[0x27] = "Right";
    names[0x28] = "Down";
    names[0x2C] = "Print";
    names[0x2D] = "Ins";
    names[0x6A] = "Num *";
    names[0x6B] = "Num +";
    names[0x6D] = "Num -";
    names[0x6E] = "Num .";
    names[0x6F] = "Num /";
    names[0xBA] = ";";
    names[0xBB] = "=";
    names[0xBC] = ",";
    names[0xBD] = "-";
    names[0xBE] = ".";
    names[0xBF] = "/";
    names[0xC0] = "`";
    names[0xDB] = "[";
    names[0xDC] = "\\";
    names[0xDD] = "]";
    names[0xDE] = "'";
    return names;
}

static QString valueText(quint64 hotKey)
{
    // Pads to at least five hex digits: 0x41 becomes 0x00041, while longer values are not cut.
    return QStringLiteral("Value: 0x%1").arg(hotKey, 5, 16, QLatin1Char('0'));
}

QWidget *createHotKeyDemo(QWidget *parent, quint64 hotKey)
{
    auto *panel = new QWidget(parent);
    auto *layout = new QVBoxLayout(panel);

    auto *form = new QFormLayout;
    auto *field = new Zent::QHotKeyLineEdit(panel, keyNames());
    field->setObjectName(QStringLiteral("hotKeyField"));
    field->setMinimumWidth(200);
    field->SetHotKey(hotKey, std::string());
    form->addRow(QStringLiteral("Show window:"), field);
    layout->addLayout(form);

    auto *value = new QLabel(valueText(hotKey), panel);
    value->setObjectName(QStringLiteral("hotKeyValue"));
    layout->addWidget(value);

    auto *hint = new QLabel(
        QStringLiteral("Click the field and press a combination; Backspace clears it."), panel);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    // With the label as context object, Qt drops the connection when the label is destroyed, so
    // the captured pointer cannot dangle.
    QObject::connect(field, &Zent::QHotKeyLineEdit::sigHotKey, value,
                     [value](quint64 key) { value->setText(valueText(key)); });
    return panel;
}

} // namespace HotKeyDemo
