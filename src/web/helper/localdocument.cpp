#include "web/helper/localdocument.h"

#include "core/picturecheck.h"
#include "core/utf8check.h"
#include "web/helper/gate.h"

#include <QMimeDatabase>
#include <QTextCodec>
#include <QXmlStreamReader>

namespace kvweb
{

namespace
{

const QString kXhtml = QStringLiteral("http://www.w3.org/1999/xhtml");

enum class Kind { Html, Xml, Text, Picture, Other };

// As the engine sorts types: a Content-Type we give it decides how it reads the bytes.
Kind kindOf(const QString &type)
{
    if (type == QLatin1String("text/html"))
        return Kind::Html;
    if (type == QLatin1String("text/xml") || type == QLatin1String("application/xml") ||
        type == QLatin1String("text/xsl") || type.endsWith(QLatin1String("+xml")))
        return Kind::Xml;
    if (type.startsWith(QLatin1String("text/")))
        return Kind::Text;
    if (type.startsWith(QLatin1String("image/")))
        return Kind::Picture;
    return Kind::Other;
}

// Whether the codec reads and writes the characters of markup as ASCII.
bool readsAscii(QTextCodec *codec)
{
    static const QByteArray probe = QByteArrayLiteral("<!-->?=/ \t\n\"';:azAZ09");
    return codec->toUnicode(probe) == QString::fromLatin1(probe) &&
           codec->fromUnicode(QString::fromLatin1(probe)) == probe;
}

// The codec the engine reads a document with: its byte order mark, else what it
// declares (declared), else its default. The engine reads latin1 as windows-1252, and a
// declared encoding that is not ASCII to markup as UTF-8.
QTextCodec *codecOf(const QByteArray &data, QTextCodec *declared, QTextCodec *fallback)
{
    if (QTextCodec *marked = QTextCodec::codecForUtfText(data, nullptr))
        return marked;
    if (!declared)
        return fallback;
    if (declared->mibEnum() == 3 || declared->mibEnum() == 4) // US-ASCII, ISO-8859-1
        return QTextCodec::codecForName("windows-1252");
    return readsAscii(declared) ? declared : QTextCodec::codecForName("UTF-8");
}

QString decoded(QTextCodec *codec, const QByteArray &data)
{
    QString text = codec->toUnicode(data);
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    return text;
}

QByteArray encoded(const QString &text)
{
    return QByteArrayLiteral("\xef\xbb\xbf") + text.toUtf8();
}

bool isHtmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// Where the policy goes in an HTML document: after its doctype, past the spaces,
// comments and processing instructions before it (which the engine passes over without
// leaving its first state), read as the engine's tokenizer reads them; at the start
// when there is no doctype, which leaves the document in quirks mode as it was.
int afterDoctype(const QString &text)
{
    int at = 0;
    for (;;) {
        while (at < text.size() && isHtmlSpace(text.at(at)))
            ++at;
        const QStringRef rest = text.midRef(at);
        int end = -1;
        if (rest.startsWith(QLatin1String("<!--"))) {
            const QStringRef inside = rest.mid(4);
            if (inside.startsWith(QLatin1Char('>')))
                end = at + 5;
            else if (inside.startsWith(QLatin1String("->")))
                end = at + 6;
            else {
                const int dashes = text.indexOf(QLatin1String("-->"), at + 4);
                const int bang = text.indexOf(QLatin1String("--!>"), at + 4);
                if (dashes >= 0 && (bang < 0 || dashes < bang))
                    end = dashes + 3;
                else if (bang >= 0)
                    end = bang + 4;
            }
        } else if (rest.startsWith(QLatin1String("<?"))) {
            const int close = text.indexOf(QLatin1Char('>'), at);
            end = close < 0 ? -1 : close + 1;
        } else if (rest.startsWith(QLatin1String("<!doctype"), Qt::CaseInsensitive)) {
            const int close = text.indexOf(QLatin1Char('>'), at);
            return close < 0 ? 0 : close + 1;
        }
        if (end < 0)
            return 0;
        at = end;
    }
}

LocalDocument html(const QByteArray &data)
{
    QTextCodec *declared = QTextCodec::codecForHtml(data, nullptr);
    // Only a page that declares nothing is read through for UTF-8.
    QTextCodec *fallback =
        QTextCodec::codecForName(!declared && readsAsUtf8(data) ? "UTF-8" : "windows-1252");
    QString text = decoded(codecOf(data, declared, fallback), data);
    text.insert(afterDoctype(text),
                QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"%1\">")
                    .arg(QLatin1String(kDocumentPolicy)));
    return {true, encoded(text), QStringLiteral("text/html; charset=utf-8"), QString()};
}

// A root element that loads before its first child, and so before the policy: the
// engine's own elements but the document ones.
bool rootLoadsItself(const QXmlStreamReader &reader)
{
    const QStringRef ns = reader.namespaceUri(), name = reader.name();
    if (ns == kXhtml)
        return name != QLatin1String("html");
    if (ns == QLatin1String("http://www.w3.org/2000/svg"))
        return name != QLatin1String("svg");
    if (ns == QLatin1String("http://www.w3.org/1998/Math/MathML"))
        return name != QLatin1String("math");
    return false;
}

LocalDocument xml(const QByteArray &data, const QString &type)
{
    QTextCodec *declared = nullptr;
    {
        QXmlStreamReader head(data);
        if (head.readNext() == QXmlStreamReader::StartDocument && !head.documentEncoding().isEmpty())
            declared = QTextCodec::codecForName(head.documentEncoding().toLatin1());
    }
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QString text = decoded(codecOf(data, declared, utf8), data);

    // What to change, from the end backwards so that the offsets hold.
    struct Edit {
        qint64 at;
        qint64 length;
        QString with;
    };
    QList<Edit> edits;
    QXmlStreamReader reader(text);
    for (;;) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartDocument && !reader.documentVersion().isEmpty()) {
            // The declaration names the encoding the bytes no longer have.
            edits.prepend({0, reader.characterOffset(),
                           QStringLiteral("<?xml version=\"%1\"%2?>")
                               .arg(reader.documentVersion(), reader.isStandaloneDocument()
                                                                  ? QStringLiteral(" standalone=\"yes\"")
                                                                  : QString())});
        } else if (token == QXmlStreamReader::StartElement) {
            if (rootLoadsItself(reader))
                return {false, {}, {}, QStringLiteral("a root element that loads")};
            const QString meta =
                QStringLiteral("<meta xmlns=\"%1\" http-equiv=\"Content-Security-Policy\" content=\"%2\"/>")
                    .arg(kXhtml, QLatin1String(kDocumentPolicy));
            const qint64 end = reader.characterOffset();
            if (text.midRef(int(end) - 2, 2) == QLatin1String("/>"))
                edits.prepend({end - 2, 2,
                               QLatin1Char('>') + meta + QStringLiteral("</") +
                                   reader.qualifiedName().toString() + QLatin1Char('>')});
            else
                edits.prepend({end, 0, meta});
            break;
        } else if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument) {
            return {false, {}, {}, QStringLiteral("no root element")};
        }
    }
    for (const Edit &edit : qAsConst(edits))
        text.replace(int(edit.at), int(edit.length), edit.with);
    // XSLT makes a new document, which the policy does not follow into: the engine
    // applies the style sheets of instructions before the root and after it. In XML
    // "<?" starts nothing but an instruction, a comment's or a CDATA section's text.
    text.replace(QLatin1String("<?xml-stylesheet"), QLatin1String("<?no-stylesheet"));
    // The engine shows XHTML and plain XML, not every +xml type; a drawing as XML, not
    // as a picture, which would be shown in a page of its own (gate.h).
    const QString shown =
        type == QLatin1String("application/xhtml+xml") ? type : QStringLiteral("application/xml");
    return {true, encoded(text), shown + QStringLiteral("; charset=utf-8"), QString()};
}

} // namespace

bool readsAsUtf8(const QByteArray &data)
{
    if (QTextCodec::codecForUtfText(data, nullptr))
        return false; // its byte order mark decides
    return kv::isUtf8PastAscii(data);
}

LocalDocument localDocument(const QUrl &url, const QByteArray &data)
{
    const QString type = QMimeDatabase().mimeTypeForFile(url.path(), QMimeDatabase::MatchExtension).name();
    switch (kindOf(type)) {
    case Kind::Html:
        return html(data);
    case Kind::Xml:
        return xml(data, type);
    case Kind::Text:
        return {true, data,
                readsAsUtf8(data) ? QStringLiteral("text/plain; charset=utf-8")
                                  : QStringLiteral("text/plain"),
                QString()};
    case Kind::Picture:
        // The engine picks a picture's decoder by its content: only the formats the
        // checks know pass (a compressed drawing, for one, would be decoded as a
        // picture, with the data: pictures inside it).
        if (kv::inspectPicture(data).format == kv::PictureFormat::None)
            return {false, {}, {}, QStringLiteral("not a picture of a format the checks know")};
        return {true, data, type, QString()};
    case Kind::Other:
        break;
    }
    return {false, {}, {}, QStringLiteral("a local file of type %1").arg(type)};
}

} // namespace kvweb
