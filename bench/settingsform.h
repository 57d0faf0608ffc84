#ifndef ORVEX_BENCH_SETTINGSFORM_H
#define ORVEX_BENCH_SETTINGSFORM_H

// A settings dialog the size of the largest real settings pages (about 300 widgets): tabs
// whose pages hold group boxes with form and grid layouts of labels (each the buddy label
// of its field), line edits, spin boxes, combo boxes with entries and check boxes; one tab
// is a splitter with a checkable folder tree; buttons below. One description, built three
// ways like the trees of uitree.h: a UI file, the equivalent Designer form, plain C++.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace OrvexBench {

struct FormField
{
    enum Kind { LineEdit, SpinBox, DoubleSpinBox, ComboBox, CheckBox, Browse };

    Kind kind = LineEdit;
    QString name;      //!< the field's objectName; its label is name + "Label"
    QString label;     //!< with a mnemonic; check boxes have none (their text is the label)
    QString text;      //!< line edit text, check box text
    QStringList items; //!< combo box entries
    int value = 0;     //!< spin box value (a double spin box shows value / 10)
    int maximum = 0;
    bool checked = false;
};

struct FormGroup
{
    QString name;
    QString title;
    bool grid = false; //!< a grid of label, field and button columns; else a form layout
    std::vector<FormField> fields;
};

struct FormPage
{
    QString name;
    QString title;
    std::vector<FormGroup> groups;
};

struct FolderItem
{
    QString text;
    bool checked = false;
    std::vector<FolderItem> children;
};

struct SettingsForm
{
    std::vector<FormPage> pages;
    std::vector<FolderItem> folders; //!< the splitter tab's tree
    FormGroup folderDetails;         //!< the splitter tab's second pane
    int widgets = 0;                 //!< widgets the form makes, Qt's inner ones not counted
};

//! A form of about \a pages times 50 widgets, the same on every run.
SettingsForm generateSettingsForm(int pages = 6);

QByteArray toOrvexXml(const SettingsForm &form);
QByteArray toDesignerUi(const SettingsForm &form);
QWidget *buildByHand(const SettingsForm &form);

//! The built form as text: every named widget with its class, parent, texts, buddy, values,
//! entries and its place in its layout, so that the three ways can be compared.
QString describeForm(const QWidget *top);

} // namespace OrvexBench

#endif
