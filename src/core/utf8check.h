#pragma once
// Whether bytes that name no encoding are to be read as UTF-8: the web helper reads a
// page or text that declares none so, when its bytes allow, for a page written in the
// learner's own script would otherwise show as windows-1252.
#include <QByteArray>

namespace kv
{

// Whether data is well-formed UTF-8 and holds at least one character past ASCII. Well
// formed as Unicode defines it: no overlong form, no surrogate, nothing past U+10FFFF,
// no sequence cut short, at the end or elsewhere. Reads up to the first byte that
// breaks it and allocates nothing: a document may hold tens of megabytes.
bool isUtf8PastAscii(const QByteArray &data);

} // namespace kv
