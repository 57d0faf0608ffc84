// The tags every UI file can use, registered while the library is loaded. QLayoutWidget
// registers itself in its own unit.

#include "metafuncwrapper.h"
#include "objectitemregistry.h"
#include "qclickedlabel.h"
#include "qmovielabel.h"
#include "qspaceritemex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTextEdit>

namespace {

template<class W>
QWidget *create(QWidget *parent)
{
    return new W(parent);
}

// Zero flags keep a QWidget or QLabel with a parent a plain child; QDialog adds its own
// dialog window type to them.
template<class W>
QWidget *createWithoutFlags(QWidget *parent)
{
    return new W(parent, Qt::WindowFlags());
}

QObject *createSpacer(QWidget *parent)
{
    return new QSpacerItemEx(parent);
}

using CreatorRegistration = MetaFuncRegistration<OrvexWidgetCreator, QString>;
using ObjectItemRegistration = MetaFuncRegistration<OrvexObjectItemCreator, QString>;

// Keys are built at run time from Latin-1, so no registered key points into the
// library's read-only data once it is unloaded.
CreatorRegistration creator(const char *tag, OrvexWidgetCreator function)
{
    return CreatorRegistration(new CreatorRegistration::Node(QString::fromLatin1(tag), function));
}

const CreatorRegistration creators[] = {
    creator("QWidget", &createWithoutFlags<QWidget>),
    creator("QDialog", &createWithoutFlags<QDialog>),
    creator("QPushButton", &create<QPushButton>),
    creator("QLabel", &createWithoutFlags<QLabel>),
    creator("QCheckBox", &create<QCheckBox>),
    creator("QLineEdit", &create<QLineEdit>),
    creator("QStackedWidget", &create<QStackedWidget>),
    creator("QListWidget", &create<QListWidget>),
    creator("QRadioButton", &create<QRadioButton>),
    creator("QComboBox", &create<QComboBox>),
    creator("QScrollArea", &create<QScrollArea>),
    creator("QTextEdit", &create<QTextEdit>),
    creator("QSlider", &create<QSlider>),
    creator("QTextBrowser", &create<QTextBrowser>),
    creator("QMovieLabel", &createWithoutFlags<Zent::QMovieLabel>),
    creator("QClickedLabel", &create<Zent::QClickedLabel>),
};

const ObjectItemRegistration objectItems[] = {
    ObjectItemRegistration(
        new ObjectItemRegistration::Node(QString::fromLatin1("QSpacerItemEx"), &createSpacer)),
};

} // namespace
