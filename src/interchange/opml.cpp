// SPDX-License-Identifier: MIT
#include "interchange/opml.h"

#include <QCoreApplication>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace quendle {

namespace {

// The texts for a person, translated in the context quendle::Opml.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(quendle::Opml)
};

constexpr int MaxIndentLevel = 16;

bool isXmlChar(char16_t c)
{
    return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == u'\t' || c == u'\n' || c == u'\r';
}

// `text` with every UTF-16 unit that XML cannot carry replaced by U+FFFD. QXmlStreamWriter
// stops writing altogether at the first such character, so none may reach it.
QString xmlSafe(const QString& text)
{
    QString safe = text;  // shared: copied only once a character must change
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate() || !isXmlChar(c.unicode()))
            safe[i] = QChar::ReplacementCharacter;
    }
    return safe;
}

// Writes the line break and indentation that put the next tag at `level`.
class Indenter final {
public:
    Indenter()
    {
        for (int level = 0; level <= MaxIndentLevel; ++level)
            m_breaks << u'\n' + QString(2 * level, u' ');
    }
    void operator()(QXmlStreamWriter& xml, int level) const
    {
        xml.writeCharacters(m_breaks[std::min(level, MaxIndentLevel)]);
    }

private:
    QStringList m_breaks;
};

QString at(const QXmlStreamReader& xml)
{
    return Text::tr("line %1, column %2").arg(xml.lineNumber()).arg(xml.columnNumber());
}

// The first character of line `line` (from 1) of `bytes` that a person cannot see and XML
// does not allow, as "U+0000"; empty when it holds none. A file in UTF-16 is not looked
// into: its NUL bytes are halves of characters.
QString invisibleOnLine(QByteArrayView bytes, qint64 line)
{
    if (bytes.size() >= 2 && (bytes.first(2) == "\xFF\xFE" || bytes.first(2) == "\xFE\xFF" ||
                              bytes.first(qMin<qsizetype>(4, bytes.size())).contains('\0')))
        return {};
    qsizetype at = 0;
    for (qint64 l = 1; l < line && at < bytes.size(); ++l) {
        const qsizetype end = bytes.indexOf('\n', at);
        at = end < 0 ? bytes.size() : end + 1;
    }
    for (; at < bytes.size() && bytes[at] != '\n'; ++at) {
        const auto b = static_cast<unsigned char>(bytes[at]);
        if ((b < 0x20 && b != '\t' && b != '\r') || b == 0x7F)
            return QStringLiteral("U+%1").arg(uint(b), 4, 16, QLatin1Char('0')).toUpper();
    }
    return {};
}

// QXmlStreamReader checks each attribute of an element against every one before it, so an
// element of very many attributes holds the reading for minutes (400 000 took 344 s); an
// outline needs a handful. An element with more than this many is refused before the reader
// sees it.
constexpr int MaxAttributes = 10000;

// The line of the first tag in `bytes` with more than MaxAttributes attributes, 0 when none
// has: one pass that counts the "=" of each tag outside its quoted values, passing over
// comments, CDATA sections and processing instructions.
qint64 lineOfCrowdedTag(QByteArrayView bytes)
{
    qint64 line = 1;
    const qsizetype size = bytes.size();
    const auto skipTo = [&](qsizetype from, QByteArrayView end) {
        const qsizetype at = bytes.sliced(from).indexOf(end);
        const qsizetype stop = at < 0 ? size : from + at + end.size();
        line += bytes.sliced(from, stop - from).count('\n');
        return stop;
    };
    for (qsizetype i = 0; i < size;) {
        const char c = bytes[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c != '<') {
            ++i;
        } else if (bytes.sliced(i).startsWith("<!--")) {
            i = skipTo(i + 4, "-->");
        } else if (bytes.sliced(i).startsWith("<![CDATA[")) {
            i = skipTo(i + 9, "]]>");
        } else if (bytes.sliced(i).startsWith("<?")) {
            i = skipTo(i + 2, "?>");
        } else {
            const qint64 tagLine = line;
            int attributes = 0;
            char quote = 0;
            for (++i; i < size; ++i) {
                const char t = bytes[i];
                if (t == '\n')
                    ++line;
                if (quote) {
                    if (t == quote)
                        quote = 0;
                } else if (t == '"' || t == '\'') {
                    quote = t;
                } else if (t == '=') {
                    if (++attributes > MaxAttributes)
                        return tagLine;
                } else if (t == '>') {
                    ++i;
                    break;
                }
            }
        }
    }
    return 0;
}

// Copies the reader's token to `xml` with its names as written: the readers here process no
// namespaces, so a prefix stays part of the name it stands in.
void copyToken(QXmlStreamWriter& xml, const QXmlStreamReader& reader)
{
    if (!reader.isStartElement()) {
        xml.writeCurrentToken(reader);
        return;
    }
    xml.writeStartElement(reader.qualifiedName().toString());
    for (const QXmlStreamAttribute& attribute : reader.attributes())
        xml.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
}

ReadOutcome failure(QString error)
{
    return {{}, std::move(error)};
}

// Reads the nodes of the <body> the reader has just entered, up to its end tag. Why it cannot
// be read when the body holds more than `maxEntries` nodes or goes deeper than a tree takes;
// an XML error just stops the reading and is left in the reader.
QString readBody(QXmlStreamReader& xml, int maxEntries, Outline& outline)
{
    int depth = 0;  // the outline elements open around the reader
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                if (xml.qualifiedName() == u"outline") {
                    if (int(outline.size()) >= maxEntries)
                        return tooManyNodes(maxEntries);
                    if (depth >= levelLimit())
                        return tooDeep(levelLimit());
                    // The label is `text`, else `title` (OPML 1.0 from feed readers), else empty.
                    const QXmlStreamAttributes attributes = xml.attributes();
                    const QLatin1StringView text("text");
                    const QLatin1StringView title("title");
                    outline.push_back(
                        {depth, (attributes.hasAttribute(text) ? attributes.value(text)
                                                               : attributes.value(title))
                                    .toString()});
                    // The rest is kept with the node, to be written back.
                    if (attributes.size() > (attributes.hasAttribute(text) ? 1 : 0)) {
                        auto kept = std::make_shared<NodeAttributes>();
                        kept->reserve(std::size_t(attributes.size()));
                        for (const QXmlStreamAttribute& attribute : attributes) {
                            if (attribute.qualifiedName() != text)
                                kept->emplace_back(attribute.qualifiedName().toString(),
                                                   attribute.value().toString());
                        }
                        outline.back().attributes = std::move(kept);
                    }
                    ++depth;
                } else {
                    xml.skipCurrentElement();
                }
                break;
            case QXmlStreamReader::EndElement:
                if (depth == 0)
                    return {};  // the body's own end tag
                --depth;
                break;
            default:
                break;
        }
    }
    return {};
}

}  // namespace

QByteArray writeOpml(const Outline& outline, const QString& title, const QString& head)
{
    QString oneLineTitle = xmlSafe(title);
    oneLineTitle.replace(u'\r', u' ').replace(u'\n', u' ');

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    const Indenter indent;
    xml.writeStartDocument();
    indent(xml, 0);
    xml.writeStartElement(QStringLiteral("opml"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    indent(xml, 1);
    if (head.isEmpty()) {
        xml.writeStartElement(QStringLiteral("head"));
        indent(xml, 2);
        xml.writeTextElement(QStringLiteral("title"), oneLineTitle);
        indent(xml, 1);
        xml.writeEndElement();
    } else {
        // The head an imported file had, as it was.
        QXmlStreamReader kept(head);
        kept.setNamespaceProcessing(false);
        while (!kept.atEnd()) {
            kept.readNext();
            if (kept.tokenType() != QXmlStreamReader::StartDocument &&
                kept.tokenType() != QXmlStreamReader::EndDocument && !kept.hasError())
                copyToken(xml, kept);
        }
    }
    indent(xml, 1);
    xml.writeStartElement(QStringLiteral("body"));

    const QString outlineTag = QStringLiteral("outline");
    const QString textAttribute = QStringLiteral("text");
    int open = 0;            // outline elements not yet closed
    bool childless = false;  // the innermost open element has no children so far
    const auto close = [&] {
        // A childless element closes as <outline …/>; otherwise the end tag gets a line.
        if (!childless)
            indent(xml, open + 1);
        xml.writeEndElement();
        --open;
        childless = false;
    };
    for (const OutlineEntry& entry : outline) {
        while (open > entry.depth)
            close();
        indent(xml, open + 2);
        xml.writeStartElement(outlineTag);
        xml.writeAttribute(textAttribute, xmlSafe(entry.label));
        if (entry.attributes) {
            for (const auto& [name, value] : *entry.attributes) {
                if (name != textAttribute)
                    xml.writeAttribute(name, xmlSafe(value));
            }
        }
        ++open;
        childless = true;
    }
    while (open > 0)
        close();

    indent(xml, 1);
    xml.writeEndElement();  // body
    indent(xml, 0);
    xml.writeEndElement();  // opml
    xml.writeEndDocument();
    return bytes;
}

ReadOutcome readOpml(QByteArrayView bytes, int maxEntries, QString* head)
{
    if (bytes.trimmed().isEmpty())
        return failure(Text::tr("The file is empty."));

    if (const qint64 line = lineOfCrowdedTag(bytes); line > 0)
        return failure(Text::tr("An element on line %1 has more than %2 attributes; an "
                                "outline needs a handful, so Quendle does not read it.")
                           .arg(line)
                           .arg(MaxAttributes));

    // The reader only views the bytes: a large file is not copied first.
    QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), bytes.size()));
    // Names are matched as they are written. Namespace processing would look every element's
    // prefix up through all the declarations open around it, a cost that grows with the
    // square of the nesting; without it, a declaration is an attribute kept as any other.
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
        if (xml.tokenType() == QXmlStreamReader::DTD)
            return failure(Text::tr("The file declares a document type (%1); an OPML file "
                                    "has none, so Quendle does not read it.")
                               .arg(at(xml)));
    }
    if (xml.isStartElement() && xml.qualifiedName() != u"opml")
        return failure(Text::tr("The file's top element is <%1>, not <opml> (%2).")
                           .arg(xml.qualifiedName(), at(xml)));

    Outline outline;
    bool bodySeen = false;
    bool headSeen = false;
    while (xml.readNextStartElement()) {
        if (!headSeen && head && xml.qualifiedName() == u"head") {
            headSeen = true;
            // Kept as XML, token by token, to be written back as it came.
            QXmlStreamWriter copy(head);
            copyToken(copy, xml);
            for (int open = 1; open > 0 && !xml.atEnd();) {
                xml.readNext();
                if (xml.hasError())
                    break;
                copyToken(copy, xml);
                open += xml.isStartElement() ? 1 : xml.isEndElement() ? -1 : 0;
            }
        } else if (!bodySeen && xml.qualifiedName() == u"body") {
            bodySeen = true;
            if (const QString why = readBody(xml, maxEntries, outline); !why.isEmpty())
                return failure(why);
        } else {
            xml.skipCurrentElement();
        }
    }
    const QString opmlEnd = at(xml);
    // Read to the end, so that a file broken after its body is refused too.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError()) {
        QString error =
            Text::tr("The file is not well-formed XML (%1): %2").arg(at(xml), xml.errorString());
        // The reader's own words leave out a character that cannot be seen; it is named.
        if (const QString invisible = invisibleOnLine(bytes, xml.lineNumber());
            !invisible.isEmpty()) {
            error.replace(QStringLiteral("''"), u'\'' + invisible + u'\'');
            if (!error.contains(invisible))
                error += u' ' + Text::tr(
                                    "The line holds the character %1, which XML "
                                    "does not allow.")
                                    .arg(invisible);
        }
        return failure(error);
    }
    if (!bodySeen)
        return failure(
            Text::tr("The file has no <body> inside <opml>, so it holds no outline (<opml> "
                     "ends at %1).")
                .arg(opmlEnd));
    return {std::move(outline), {}};
}

}  // namespace quendle
