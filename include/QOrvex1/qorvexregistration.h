#ifndef QORVEX1_QORVEXREGISTRATION_H
#define QORVEX1_QORVEXREGISTRATION_H

#include "metafuncwrapper.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QWidget>

/*!
 * What a value form's fromString returns instead of a value when it refuses the text. The
 * property keeps its value, and the load reports a malformed-value diagnostic that carries
 * \a reason (orvex-preview --check prints it and exits 1). A fromString of an
 * ObjectPropertyMarshal registered by hand may return make() too; an invalid QVariant from
 * it is refused the same way, without a reason of its own.
 */
struct QOrvexValueRefusal
{
    QString reason; //!< why the text is refused, in the program's words

    //! A variant holding a refusal for \a why, for a fromString to return.
    static QVariant make(const QString &why)
    {
        return QVariant::fromValue(QOrvexValueRefusal{why});
    }
};
Q_DECLARE_METATYPE(QOrvexValueRefusal)

/*!
 * Says why the widget creator that a load is calling now makes no widget: a creator calls it
 * before it returns null. The load then reports a creator-failed diagnostic at the element
 * that carries \a reason, and skips the element with its children, as for any creator that
 * returns null (without a call the diagnostic says only that the creator made nothing).
 * A call outside a creator, or from a creator that returns a widget after all, changes
 * nothing.
 *
 * \code
 * QWidget *createPlot(QWidget *parent)
 * {
 *     if (!PlotEngine::available()) {
 *         orvexRefuseWidget(QStringLiteral("the plot engine is not installed"));
 *         return nullptr;
 *     }
 *     return new Plot(parent);
 * }
 * \endcode
 */
QORVEX1_EXPORT void orvexRefuseWidget(const QString &reason);

//! The creator that orvexRegisterWidget() and QOrvexWidgetRegistration register: a new W
//! with \a parent, W's constructor taking the parent widget as its first argument.
template<class W>
QWidget *orvexCreateWidget(QWidget *parent)
{
    return new W(parent);
}

/*!
 * Keeps widget class W registered as a tag for its own lifetime: under the class name its
 * meta-object gives (with its namespace, "Zent::Gauge"), or under \a tag. Make one a static
 * object, or write QORVEX_REGISTER_WIDGET(W) at namespace scope:
 *
 * \code
 * QORVEX_REGISTER_WIDGET(RangeGauge)   // UI files can now say <RangeGauge .../>
 * \endcode
 */
template<class W>
class QOrvexWidgetRegistration
{
public:
    //! Registers W under its class name.
    QOrvexWidgetRegistration()
        : QOrvexWidgetRegistration(QString::fromLatin1(W::staticMetaObject.className()))
    {}
    //! Registers W under \a tag.
    explicit QOrvexWidgetRegistration(const QString &tag)
        : m_registration(new Registration::Node(tag, &orvexCreateWidget<W>))
    {}

private:
    using Registration = MetaFuncRegistration<OrvexWidgetCreator, QString>;
    Registration m_registration;
};

/*!
 * Registers widget class W under its class name, once per process, for as long as the code
 * that calls it stays loaded: call it before the first load that uses the tag.
 *
 * \code
 * orvexRegisterWidget<RangeGauge>();
 * \endcode
 */
template<class W>
void orvexRegisterWidget()
{
    static const QOrvexWidgetRegistration<W> registration;
    Q_UNUSED(registration);
}

/*!
 * The text form of value type T, written as two typed functions: toText gives the text of a
 * value, fromText reads \a text into \a value and returns true, or returns false with
 * \a reason saying what is wrong (the diagnostic carries it). T is a meta-type
 * (Q_DECLARE_METATYPE); every property of type T then takes this form.
 */
template<class T>
struct QOrvexValueForm
{
    using ToText = QString (*)(const T &value);                                //!< value to text
    using FromText = bool (*)(const QString &text, T *value, QString *reason); //!< text to value

    static ToText toText;     //!< the form registered last for T
    static FromText fromText; //!< the form registered last for T

    //! The marshal that calls the typed functions.
    static ObjectPropertyMarshal marshal() { return {&variantToText, &variantFromText}; }

private:
    static QString variantToText(const QVariant &value)
    {
        return toText ? toText(value.value<T>()) : QString();
    }
    static QVariant variantFromText(const QString &text)
    {
        T value{};
        QString reason;
        if (!fromText || !fromText(text, &value, &reason))
            return QOrvexValueRefusal::make(reason);
        return QVariant::fromValue(value);
    }
};

template<class T>
typename QOrvexValueForm<T>::ToText QOrvexValueForm<T>::toText = nullptr;
template<class T>
typename QOrvexValueForm<T>::FromText QOrvexValueForm<T>::fromText = nullptr;

/*!
 * Keeps the text form of value type T registered for its own lifetime. Make one a static
 * object, or write QORVEX_REGISTER_VALUE_FORM(T, toText, fromText) at namespace scope.
 */
template<class T>
class QOrvexValueFormRegistration
{
public:
    //! Registers \a toText and \a fromText as the form of T.
    QOrvexValueFormRegistration(typename QOrvexValueForm<T>::ToText toText,
                                typename QOrvexValueForm<T>::FromText fromText)
        : m_registration(makeNode(toText, fromText))
    {}

private:
    using Registration = MetaFuncRegistration<ObjectPropertyMarshal, int>;
    static Registration::Node *makeNode(typename QOrvexValueForm<T>::ToText toText,
                                        typename QOrvexValueForm<T>::FromText fromText)
    {
        QOrvexValueForm<T>::toText = toText;
        QOrvexValueForm<T>::fromText = fromText;
        return new Registration::Node(qMetaTypeId<T>(), QOrvexValueForm<T>::marshal());
    }

    Registration m_registration;
};

/*!
 * Registers \a toText and \a fromText as the text form of value type T, for as long as the
 * code that calls it stays loaded; a later call for the same T replaces the functions.
 *
 * \code
 * bool rangeFromText(const QString &text, Range *range, QString *reason);
 * QString rangeToText(const Range &range);
 * orvexRegisterValueForm<Range>(&rangeToText, &rangeFromText);
 * \endcode
 */
template<class T>
void orvexRegisterValueForm(typename QOrvexValueForm<T>::ToText toText,
                            typename QOrvexValueForm<T>::FromText fromText)
{
    static const QOrvexValueFormRegistration<T> registration(toText, fromText);
    Q_UNUSED(registration);
    QOrvexValueForm<T>::toText = toText;
    QOrvexValueForm<T>::fromText = fromText;
}

//! \cond internal
#define QORVEX_REGISTRATION_CONCAT2(a, b) a##b
#define QORVEX_REGISTRATION_CONCAT(a, b) QORVEX_REGISTRATION_CONCAT2(a, b)
//! \endcond

//! Registers widget class \a Class under its class name while the program (or the library
//! that writes it) is loaded; write it at namespace scope, once per line.
#define QORVEX_REGISTER_WIDGET(Class)                                                              \
    static const QOrvexWidgetRegistration<Class> QORVEX_REGISTRATION_CONCAT(                       \
        qorvexWidgetRegistration, __LINE__)

//! Registers \a toText and \a fromText as the text form of \a Type while the program (or the
//! library that writes it) is loaded; write it at namespace scope, once per line.
#define QORVEX_REGISTER_VALUE_FORM(Type, toText, fromText)                                         \
    static const QOrvexValueFormRegistration<Type> QORVEX_REGISTRATION_CONCAT(                     \
        qorvexValueFormRegistration, __LINE__)(toText, fromText)

#endif
