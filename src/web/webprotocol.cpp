#include "web/webprotocol.h"

#include <cstring>

namespace kv::webproto
{

void MessageReader::append(const char *data, int size)
{
    fill(size, [data](char *to, qint64 max) {
        std::memcpy(to, data, size_t(max));
        return max;
    });
}

MessageReader::Next MessageReader::peek(quint32 &length) const
{
    const int left = pending();
    if (left < 4)
        return Next::Incomplete;
    const auto *p = reinterpret_cast<const uchar *>(m_buffer.constData()) + m_offset;
    length = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
    if (length == 0)
        return Next::Malformed; // not even a kind
    if (left < 5)
        return Next::Incomplete;
    if (length > m_bound(p[4]))
        return Next::Malformed;
    return quint32(left - 4) < length ? Next::Incomplete : Next::Message;
}

MessageReader::Next MessageReader::next(Body &body)
{
    quint32 length = 0;
    const Next found = peek(length);
    if (found == Next::Malformed) {
        m_badLength = length;
        m_badKind = length == 0 ? 0 : quint8(m_buffer.at(m_offset + 4));
    } else if (found == Next::Message) {
        body.data = m_buffer.constData() + m_offset + 4;
        body.size = int(length);
        m_offset += 4 + int(length);
    }
    return found;
}

bool MessageReader::ready() const
{
    quint32 length = 0;
    return peek(length) != Next::Incomplete;
}

void MessageReader::compact()
{
    if (m_offset == 0)
        return;
    m_moved += pending();
    m_buffer.remove(0, m_offset);
    m_offset = 0;
}

void MessageReader::clear()
{
    m_buffer.clear();
    m_offset = 0;
}

} // namespace kv::webproto
