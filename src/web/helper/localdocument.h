#pragma once
// A local document reaches the engine without response headers (the engine takes them
// from http replies only), so the policy every web reply carries in its header
// (gate.h, kDocumentPolicy) goes into the local document itself, as a
// <meta http-equiv="Content-Security-Policy">, before any element that could load:
//
// - HTML: right after its doctype where it has one (so its rendering mode stays),
//   otherwise first;
// - XML (XHTML, drawings, XSLT, any +xml): first inside its root element; a root that
//   would load something itself (an XHTML element other than html, an SVG one other
//   than svg) is refused, and its xml-stylesheet instructions are switched off, since a
//   document made by XSLT leaves the policy behind (CSS ones too: a local document has
//   no style sheet but itself);
// - text loads nothing and goes as plain text (as UTF-8 when it reads so); pictures
//   load nothing and pass as they are when their content is a format the picture
//   checks know; files of any other type are refused.
//
// The policy is only as good as the engine's reading of the bytes around it: a document
// chooses its own encoding, and one that reads ASCII otherwise (EBCDIC) would hide the
// policy. So documents are decoded here, as the engine would, and handed over as UTF-8
// with a byte order mark, which the engine follows before anything the document says.
#include <QByteArray>
#include <QString>
#include <QUrl>

namespace kvweb
{

struct LocalDocument {
    bool ok = false;
    QByteArray data;
    // The Content-Type the engine gets: it decides how the engine reads data.
    QString type;
    QString why; // when refused
};

// The local file at url, whose bytes are data, as the engine is to see it.
LocalDocument localDocument(const QUrl &url, const QByteArray &data);

// Whether an HTML document or a text that declares no encoding (no byte order mark, no
// charset) is to be read as UTF-8 rather than the engine's default, windows-1252: when
// its bytes hold characters past ASCII and are valid UTF-8, as a page written in the
// learner's own script is. Bytes in a single-byte encoding are hardly ever valid UTF-8.
bool readsAsUtf8(const QByteArray &data);

} // namespace kvweb
