/*
 * Turns a loader diagnostic into text: toString() puts the place, the message and the kind on one
 * line, and takes the last from kindName(), which maps an enumerator to a fixed lower-case name.
 */
#include "qorvexdiagnostic.h"

QString QOrvexDiagnostic::kindName(Kind kind)
{
    // The switch has no default, so a compiler that checks enum switches can point out an
    // enumerator without a name here.
    switch (kind) {
    case FileUnreadable:
        return QStringLiteral("file-unreadable");
    case NotWellFormed:
        return QStringLiteral("not-well-formed");
    case NestingTooDeep:
        return QStringLiteral("nesting-too-deep");
    case WrongRoot:
        return QStringLiteral("wrong-root");
    case NoTopElement:
        return QStringLiteral("no-top-element");
    case UnknownTag:
        return QStringLiteral("unknown-tag");
    case NotAWidget:
        return QStringLiteral("not-a-widget");
    case UnknownProperty:
        return QStringLiteral("unknown-property");
    case ValueRefused:
        return QStringLiteral("value-refused");
    case MalformedValue:
        return QStringLiteral("malformed-value");
    case NestedFileFailed:
        return QStringLiteral("nested-file-failed");
    case IncludeCycle:
        return QStringLiteral("include-cycle");
    case IncludeTooDeep:
        return QStringLiteral("include-too-deep");
    case MissingMenu:
        return QStringLiteral("missing-menu");
    case UnsafeContent:
        return QStringLiteral("unsafe-content");
    case LayoutMisuse:
        return QStringLiteral("layout-misuse");
    case ItemMisuse:
        return QStringLiteral("item-misuse");
    case UnresolvedReference:
        return QStringLiteral("unresolved-reference");
    case TooManyEntries:
        return QStringLiteral("too-many-entries");
    case LoadBudgetExceeded:
        return QStringLiteral("load-budget-exceeded");
    case TooManyChildren:
        return QStringLiteral("too-many-children");
    case ValueTooLong:
        return QStringLiteral("value-too-long");
    case EncodingNotRead:
        return QStringLiteral("encoding-not-read");
    case StrictRefusal:
        return QStringLiteral("strict-refusal");
    case TranslationMisuse:
        return QStringLiteral("translation-misuse");
    case ActionMisuse:
        return QStringLiteral("action-misuse");
    case ConnectionFailed:
        return QStringLiteral("connection-failed");
    }
    // Reached for a value that no case handles: the result is a null string, and toString() then
    // ends in empty brackets.
    return QString();
}

QString QOrvexDiagnostic::toString() const
{
    // Message and kind name go in through one arg() call, which fills both places in a single
    // pass, so a %5 inside the message stays as it is. A result looks like a.ui:12:5: warning:
    // MESSAGE [unknown-tag].
    return QStringLiteral("%1:%2:%3: warning: %4 [%5]")
        .arg(file)
        .arg(line)
        .arg(column)
        .arg(message, kindName(kind));
}
