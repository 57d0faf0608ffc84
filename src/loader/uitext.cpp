#include "uitext.h"

#include <algorithm>
#include <cstring>

namespace {

bool startsWith(const QByteArray &bytes, const char *prefix, int length)
{
    return bytes.size() >= length && std::memcmp(bytes.constData(), prefix, size_t(length)) == 0;
}

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
}

/*
 * Whether \a bytes is UTF-8 that decoding and encoding again gives back byte for byte, in one
 * pass, eight ASCII bytes at a time: ASCII, and two- and three-byte sequences of characters
 * below U+D800 and from U+E000 to U+EFFF. Anything else (a four-byte sequence, U+F000 and
 * above with the byte-order mark and the noncharacters, a surrogate, a sequence that is
 * invalid or cut short) answers false, and the caller decodes and encodes the text to know.
 */
bool isPlainUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const uchar *const end = p + bytes.size();
    const auto continues = [](uchar c) { return (c & 0xC0) == 0x80; };
    while (p < end) {
        if (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, sizeof word);
            if ((word & Q_UINT64_C(0x8080808080808080)) == 0) {
                p += 8;
                continue;
            }
        }
        const uchar c = *p;
        if (c < 0x80) {
            ++p;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (end - p < 2 || !continues(p[1]))
                return false;
            p += 2;
        } else if ((c >= 0xE0 && c <= 0xEC) || c == 0xEE) {
            if (end - p < 3 || !continues(p[1]) || !continues(p[2]) || (c == 0xE0 && p[1] < 0xA0))
                return false;
            p += 3;
        } else {
            return false;
        }
    }
    return true;
}

QByteArray utf16ToUtf8(const QByteArray &bytes, int start, bool littleEndian)
{
    const int units = (bytes.size() - start) / 2;
    QString text(units, Qt::Uninitialized);
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData()) + start;
    for (int i = 0; i < units; ++i, p += 2)
        text[i] = QChar(littleEndian ? ushort(p[0] | p[1] << 8) : ushort(p[0] << 8 | p[1]));
    if ((bytes.size() - start) % 2)
        text += QChar(QChar::ReplacementCharacter);
    return text.toUtf8();
}

// The value of encoding="..." in an XML declaration at the very start, lower case; empty
// when there is none.
QByteArray declaredEncoding(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return QByteArray();
    const int end = bytes.indexOf("?>");
    if (end < 0)
        return QByteArray();
    const QByteArray declaration = bytes.left(end);
    int at = declaration.indexOf("encoding");
    if (at < 0)
        return QByteArray();
    at += int(std::strlen("encoding"));
    // XML's blanks around "=": spaces, tabs and line ends.
    const auto isBlankOrEquals = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '=';
    };
    while (at < declaration.size() && isBlankOrEquals(declaration.at(at)))
        ++at;
    if (at >= declaration.size() || (declaration.at(at) != '"' && declaration.at(at) != '\''))
        return QByteArray();
    const char quote = declaration.at(at);
    const int close = declaration.indexOf(quote, at + 1);
    if (close < 0)
        return QByteArray();
    return declaration.mid(at + 1, close - at - 1).trimmed().toLower();
}

bool isLatin1Name(const QByteArray &name)
{
    static const char *const names[] = {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1",
                                        "latin-1",    "l1",        "us-ascii",   "ascii"};
    return std::any_of(std::begin(names), std::end(names),
                       [&name](const char *known) { return name == known; });
}

// 1-based line and column of byte \a offset of UTF-8 \a text, columns in characters.
void locate(const QByteArray &text, int offset, int *line, int *column)
{
    *line = 1;
    *column = 1;
    for (int i = 0; i < offset; ++i) {
        const uchar c = uchar(text.at(i));
        if (c == '\n') {
            ++*line;
            *column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++*column;
        }
    }
}

// Where the first element starts ("<" and a name), or the end of the text.
int firstElementStart(const QByteArray &text)
{
    for (int at = text.indexOf('<'); at >= 0 && at + 1 < text.size();
         at = text.indexOf('<', at + 1)) {
        const uchar next = uchar(text.at(at + 1));
        if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '_' ||
            next == ':' || next >= 0x80)
            return at;
    }
    return text.size();
}

// A document type with an internal subset ("[...]"). The parser reads past a document
// type and expands no entity it declares, so a file that relies on them would build with
// its references left as they stand.
bool checkSubset(UiText &result)
{
    // Only the prolog, before the root element, can hold one: what follows is not read.
    const int prolog = firstElementStart(result.utf8);
    const int doctype =
        QByteArray::fromRawData(result.utf8.constData(), prolog).indexOf("<!DOCTYPE");
    if (doctype < 0)
        return true;
    const int open = result.utf8.indexOf('[', doctype);
    const int close = result.utf8.indexOf('>', doctype);
    if (open < 0 || (close >= 0 && close < open))
        return true;
    result.status = UiText::DeclaresSubset;
    result.note = result.utf8.indexOf("<!ENTITY", open) >= 0
                      ? QStringLiteral("the document type declares entities, which UI files "
                                       "are read without; the file is refused")
                      : QStringLiteral("the document type has an internal subset (\"[...]\"), "
                                       "which UI files are read without; the file is refused");
    locate(result.utf8, doctype, &result.subsetLine, &result.subsetColumn);
    return false;
}

} // namespace

UiText prepareUiText(QByteArray bytes)
{
    UiText result;
    bool raw = false; // the bytes go on as they are, not through a conversion
    if (startsWith(bytes, "\xEF\xBB\xBF", 3)) {
        result.utf8 = bytes.mid(3);
        raw = true;
    } else if (startsWith(bytes, "\xFF\xFE", 2) || startsWith(bytes, "\xFE\xFF", 2)) {
        result.utf8 = utf16ToUtf8(bytes, 2, bytes.at(0) == '\xFF');
    } else if (bytes.size() >= 2 && bytes.at(0) == '<' && bytes.at(1) == '\0') {
        result.utf8 = utf16ToUtf8(bytes, 0, true);
    } else if (bytes.size() >= 2 && bytes.at(0) == '\0' && bytes.at(1) == '<') {
        result.utf8 = utf16ToUtf8(bytes, 0, false);
    } else {
        const QByteArray encoding = declaredEncoding(bytes);
        if (isLatin1Name(encoding)) {
            result.utf8 = QString::fromLatin1(bytes).toUtf8();
        } else {
            if (!encoding.isEmpty() && encoding != "utf-8" && encoding != "utf8" &&
                !isAscii(bytes)) {
                result.status = UiText::ReadAsUtf8;
                result.note = QStringLiteral("the declared encoding \"%1\" is not read: the file "
                                             "is read as UTF-8 (save it as UTF-8)")
                                  .arg(QString::fromLatin1(encoding.left(40)));
            }
            result.utf8 = std::move(bytes);
            raw = true;
        }
    }
    // Invalid sequences become U+FFFD first, so that every value and every column count is
    // made of whole characters.
    if (raw && !isPlainUtf8(result.utf8))
        result.utf8 = QString::fromUtf8(result.utf8).toUtf8();
    checkSubset(result);
    result.utf8.append(QByteArray(UiText::PaddingBytes, '\0'));
    return result;
}
