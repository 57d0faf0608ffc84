/*
 * Merges texts collected from UI files into a Qt Linguist file by way of an in-memory tree of
 * contexts and messages. updateTsFile() drives it: readTs() fills the tree, withLanguages()
 * completes the root attributes, the texts are grouped by key and matched against the tree, and
 * writeTs() puts the result back. A file that cannot be read or parsed ends the run before
 * anything is written, so a damaged file is not replaced by the part read so far. Ownership of a
 * message is decided from its locations alone, which lets entries from other sources pass through
 * the same tree.
 */
#include "tsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

struct Location
{
    QString file;
    int line;
};

struct Message
{
    QXmlStreamAttributes attributes; // kept as they were (id, numerus, ...)
    QString source;
    QString comment;
    QString extraComment;
    QString translatorComment;
    QString translation;
    QStringList numerusForms;
    QString type; // "", "unfinished", "vanished" or "obsolete"
    QVector<Location> locations;

    // For a plural message one filled form is enough, so a partly translated one counts as
    // translated and keepVanished() does not throw it away.
    bool hasTranslation() const
    {
        if (!translation.isEmpty())
            return true;
        for (const QString &form : numerusForms) {
            if (!form.isEmpty())
                return true;
        }
        return false;
    }
};

struct Context
{
    QString name;
    QVector<Message> messages;
};

struct TsDocument
{
    QXmlStreamAttributes attributes;
    QVector<Context> contexts;
};

using Key = QPair<QString, QPair<QString, QString>>; // context, source, comment

// Two messages are the same only when all three parts match: "Open" with the comment "menu" and
// "Open" without one are two entries. A message with no comment element matches an empty
// disambiguation, as Qt compares null and empty strings as equal.
Key keyOf(const QString &context, const Message &message)
{
    return Key(context, qMakePair(message.source, message.comment));
}

// Expects the reader on the message's start element and leaves it on the matching end element, so
// the loop in readTs() goes on with the next sibling. Errors are not returned here: the reader
// keeps them, every loop ends on them, and readTs() checks once at the end. readElementText() also
// raises one when a text element holds a child element.
Message readMessage(QXmlStreamReader &reader)
{
    Message message;
    message.attributes = reader.attributes();
    while (reader.readNextStartElement()) {
        const auto name = reader.name();
        if (name == QLatin1String("location")) {
            message.locations.append(
                {reader.attributes().value(QLatin1String("filename")).toString(),
                 reader.attributes().value(QLatin1String("line")).toInt()});
            reader.skipCurrentElement();
        } else if (name == QLatin1String("source")) {
            message.source = reader.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = reader.readElementText();
        } else if (name == QLatin1String("extracomment")) {
            message.extraComment = reader.readElementText();
        } else if (name == QLatin1String("translatorcomment")) {
            message.translatorComment = reader.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.type = reader.attributes().value(QLatin1String("type")).toString();
            // Text and plural forms can both stand here, so the tokens are read one by one.
            // readElementText() and skipCurrentElement() consume the end tags of children, so the
            // end element that stops the loop is the translation's own. atEnd() stops it on a
            // parse error, where no end element would come.
            while (reader.readNext() != QXmlStreamReader::EndElement && !reader.atEnd()) {
                if (reader.isCharacters())
                    message.translation += reader.text();
                else if (reader.isStartElement() && reader.name() == QLatin1String("numerusform"))
                    message.numerusForms << reader.readElementText();
                else if (reader.isStartElement())
                    reader.skipCurrentElement();
            }
            if (!message.numerusForms.isEmpty())
                message.translation.clear(); // the blanks between the forms
        } else {
            reader.skipCurrentElement();
        }
    }
    return message;
}

// Returns true with an untouched document when the file does not exist, which makes creating a
// file the same path as updating one. On false the document may be half filled and must not be
// written.
bool readTs(const QString &path, TsDocument *document, QString *error)
{
    QFile file(path);
    if (!file.exists())
        return true; // a new file
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    QXmlStreamReader reader(&file);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("TS")) {
        *error = QStringLiteral("no Qt Linguist file (its root is no \"TS\")");
        return false;
    }
    document->attributes = reader.attributes();
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("context")) {
            reader.skipCurrentElement();
            continue;
        }
        Context context;
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("name"))
                context.name = reader.readElementText();
            else if (reader.name() == QLatin1String("message"))
                context.messages.append(readMessage(reader));
            else
                reader.skipCurrentElement();
        }
        document->contexts.append(context);
    }
    // The loops above stop in the same way at the end of the root element and at a parse error;
    // only this check tells them apart.
    if (reader.hasError()) {
        *error = QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
        return false;
    }
    return true;
}

// Writes the start tag, then attributes, then children, as the stream writer can add attributes
// only while the tag is still open. The translation element is written even when it is empty,
// since its type carries the state.
void writeMessage(QXmlStreamWriter &writer, const Message &message)
{
    writer.writeStartElement(QStringLiteral("message"));
    writer.writeAttributes(message.attributes);
    for (const Location &location : message.locations) {
        // An empty element takes the attributes that follow and needs no writeEndElement() of its
        // own.
        writer.writeEmptyElement(QStringLiteral("location"));
        writer.writeAttribute(QStringLiteral("filename"), location.file);
        writer.writeAttribute(QStringLiteral("line"), QString::number(location.line));
    }
    writer.writeTextElement(QStringLiteral("source"), message.source);
    if (!message.comment.isEmpty())
        writer.writeTextElement(QStringLiteral("comment"), message.comment);
    if (!message.extraComment.isEmpty())
        writer.writeTextElement(QStringLiteral("extracomment"), message.extraComment);
    if (!message.translatorComment.isEmpty())
        writer.writeTextElement(QStringLiteral("translatorcomment"), message.translatorComment);
    writer.writeStartElement(QStringLiteral("translation"));
    if (!message.type.isEmpty())
        writer.writeAttribute(QStringLiteral("type"), message.type);
    if (message.numerusForms.isEmpty()) {
        writer.writeCharacters(message.translation);
    } else {
        for (const QString &form : message.numerusForms)
            writer.writeTextElement(QStringLiteral("numerusform"), form);
    }
    writer.writeEndElement();
    writer.writeEndElement();
}

// QSaveFile collects the output apart from the target and replaces it only in commit(), so a
// failure on the way leaves the old file as it was.
bool writeTs(const QString &path, const TsDocument &document, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument();
    writer.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    writer.writeStartElement(QStringLiteral("TS"));
    writer.writeAttributes(document.attributes);
    for (const Context &context : document.contexts) {
        // Dropping vanished messages can empty a context; it then disappears from the file.
        if (context.messages.isEmpty())
            continue;
        writer.writeStartElement(QStringLiteral("context"));
        writer.writeTextElement(QStringLiteral("name"), context.name);
        for (const Message &message : context.messages)
            writeMessage(writer, message);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    file.write("\n");
    // Write errors from the whole run surface here too, as the single writes above are not
    // checked.
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// Where a UI file stands, as Linguist finds it from the .ts file.
QString locationName(const QDir &tsFolder, const QString &file)
{
    if (file.startsWith(QLatin1Char(':')))
        return file; // a resource: no place on disk
    // For a .ts file in /p/i18n, the file /p/ui/a.xml becomes "../ui/a.xml". A relative input is
    // first resolved against the working directory, not against the .ts file's folder.
    return tsFolder.relativeFilePath(QFileInfo(file).absoluteFilePath());
}

// Whether the message is one of the UI files': every place it stands is in one of them.
bool isUiFilesMessage(const Message &message)
{
    // Without this test the loop would accept a message with no places, and updateTsFile() would
    // treat it as ours.
    if (message.locations.isEmpty())
        return false;
    for (const Location &location : message.locations) {
        if (!isUiFileLocation(location.file))
            return false;
    }
    return true;
}

// What the file already says wins over the languages asked for, which in turn win over the guess
// from the file name and the default "en". Only a conflict over the target language gives a
// warning. The three known attributes are written first, and the others follow in their old order.
QXmlStreamAttributes withLanguages(const QString &tsPath, const QXmlStreamAttributes &attributes,
                                   const TsLanguages &languages, QString *warning)
{
    QXmlStreamAttributes result;
    QString target = attributes.value(QLatin1String("language")).toString();
    QString source = attributes.value(QLatin1String("sourcelanguage")).toString();
    if (!target.isEmpty() && !languages.target.isEmpty() && target != languages.target)
        *warning = QStringLiteral("the file is for \"%1\", not \"%2\"; it stays so")
                       .arg(target, languages.target);
    if (target.isEmpty())
        target = languages.target.isEmpty() ? languageOfTsFileName(tsPath) : languages.target;
    if (source.isEmpty())
        source = languages.source.isEmpty() ? QStringLiteral("en") : languages.source;
    const QStringView version = attributes.value(QLatin1String("version"));
    result.append(QStringLiteral("version"),
                  version.isEmpty() ? QStringLiteral("2.1") : version.toString());
    // The guess can come back empty; the attribute is then left out rather than written blank.
    if (!target.isEmpty())
        result.append(QStringLiteral("language"), target);
    result.append(QStringLiteral("sourcelanguage"), source);
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QStringView name = attribute.qualifiedName();
        if (name != QLatin1String("version") && name != QLatin1String("language") &&
            name != QLatin1String("sourcelanguage"))
            result.append(attribute);
    }
    return result;
}

// A message the files no longer have: kept for the translator, as lupdate keeps it.
bool keepVanished(Message &message)
{
    // With no places left, isUiFilesMessage() is false on later runs, so the entry is kept
    // unchanged until its text turns up again.
    message.locations.clear();
    if (message.type.isEmpty())
        message.type = QStringLiteral("vanished");
    else if (message.type == QLatin1String("unfinished"))
        message.type = QStringLiteral("obsolete");
    // A finished message is kept as "vanished" even if its translation is empty; only an obsolete
    // one has to hold a translation to stay.
    return message.type != QLatin1String("obsolete") || message.hasTranslation();
}

} // namespace

QString languageOfTsFileName(const QString &tsPath)
{
    // As lupdate guesses: the absolute path without ".ts", then what follows each "." or
    // "_" in turn, until a part is a locale's name.
    QString name = QFileInfo(tsPath).absoluteFilePath();
    if (name.endsWith(QLatin1String(".ts")))
        name.chop(3);
    static const QRegularExpression separator(QStringLiteral("[._]"));
    for (;;) {
        // QLocale falls back to the C locale for a name it does not know, which here means "try
        // the next part". For "/p/app_de_CH.ts" the whole path fails, then "de_CH" matches before
        // "CH" alone is ever tried. Each cut shortens the name, so the loop ends.
        const QLocale locale(name);
        if (locale.language() != QLocale::C)
            return locale.name();
        const int cut = name.indexOf(separator);
        if (cut < 0)
            return QString();
        name = name.mid(cut + 1);
    }
}

bool isUiFileLocation(const QString &file)
{
    return file.startsWith(QLatin1Char(':')) ||
           file.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive);
}

// Check the error before the counts: when only the writing fails, the counts are already filled
// in. An empty list of texts is valid input and makes every live message that stands only in UI
// files vanish.
TsUpdate updateTsFile(const QString &tsPath, const QList<QOrvexTranslatableText> &texts,
                      const TsLanguages &languages)
{
    TsUpdate update;
    TsDocument document;
    if (!readTs(tsPath, &document, &update.error))
        return update;
    document.attributes = withLanguages(tsPath, document.attributes, languages, &update.warning);

    // The texts, merged by context, source and disambiguation, each with all its places.
    const QDir tsFolder = QFileInfo(tsPath).absoluteDir();
    // The vector keeps the order in which texts first appear, so new messages are added in that
    // order; the hash only maps a key to its index there.
    QVector<QPair<QString, Message>> found;
    QHash<Key, int> foundAt;
    for (const QOrvexTranslatableText &text : texts) {
        Message message;
        message.source = text.source();
        message.comment = text.disambiguation();
        const Key key = keyOf(text.context(), message);
        auto at = foundAt.constFind(key);
        if (at == foundAt.constEnd()) {
            at = foundAt.insert(key, found.size());
            found.append({text.context(), message});
        }
        // Taken after the append above, which may move the vector's elements, and used only until
        // the next text.
        QVector<Location> &places = found[*at].second.locations;
        const Location place{locationName(tsFolder, text.file()), text.line()};
        // The same text reported twice for one file and line gives a single location.
        bool known = false;
        for (const Location &location : qAsConst(places))
            known = known || (location.file == place.file && location.line == place.line);
        if (!known)
            places.append(place);
    }
    update.texts = found.size();

    // Marks the found texts that already have a message in the file. Those left unmarked are added
    // at the end, and a second message with the same key does not get the places again.
    QVector<bool> placed(found.size(), false);
    QHash<QString, int> contextAt;
    for (int c = 0; c < document.contexts.size(); ++c) {
        Context &context = document.contexts[c];
        // If a context name occurs twice, the later one wins and receives the new messages.
        contextAt.insert(context.name, c);
        QVector<Message> kept;
        for (Message &message : context.messages) {
            const auto at = foundAt.constFind(keyOf(context.name, message));
            // lupdate's, or one of ours it marked vanished: not ours to change.
            if ((at == foundAt.constEnd() || placed[*at]) && !isUiFilesMessage(message)) {
                kept.append(message);
                continue;
            }
            if (at == foundAt.constEnd() || placed[*at]) {
                // Has to be read before keepVanished() changes the type. Messages already vanished
                // or obsolete are not counted again, while one that is dropped just below is
                // counted.
                const bool wasLive =
                    message.type.isEmpty() || message.type == QLatin1String("unfinished");
                update.vanished += wasLive ? 1 : 0;
                if (keepVanished(message))
                    kept.append(message);
                continue;
            }
            placed[*at] = true;
            // A text the program's sources have too keeps their places.
            QVector<Location> places;
            for (const Location &location : qAsConst(message.locations)) {
                if (!isUiFileLocation(location.file))
                    places.append(location);
            }
            // The UI places are replaced, not added to: with main.cpp:12 and a.xml:3 in the file
            // and the text now at a.xml:7, the result is main.cpp:12 and a.xml:7.
            message.locations = places + found[*at].second.locations;
            // Reverses keepVanished(): a finished translation comes back as finished, and an
            // unfinished one still waits for the translator.
            if (message.type == QLatin1String("vanished"))
                message.type.clear();
            else if (message.type == QLatin1String("obsolete"))
                message.type = QStringLiteral("unfinished");
            kept.append(message);
        }
        context.messages = kept;
    }
    for (int i = 0; i < found.size(); ++i) {
        if (placed[i])
            continue;
        Message message = found[i].second;
        message.type = QStringLiteral("unfinished");
        auto at = contextAt.constFind(found[i].first);
        if (at == contextAt.constEnd()) {
            // The size before the append is the index the new context gets. Recording it lets
            // further texts of that context join it instead of opening another.
            at = contextAt.insert(found[i].first, document.contexts.size());
            document.contexts.append(Context{found[i].first, {}});
        }
        document.contexts[*at].messages.append(message);
        ++update.added;
    }
    writeTs(tsPath, document, &update.error);
    return update;
}
