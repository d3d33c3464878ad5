#pragma once
// What the web helper sends the tutor, cut into messages, checked and applied to the
// views they are for. The tutor trusts none of it: every length, view, size and
// rectangle is checked, and a helper that sends anything malformed is ended.
#include <QByteArray>

namespace kv
{

class HelperProcess;
struct ViewTable;

class MessageDecoder
{
public:
    MessageDecoder(HelperProcess &process, const ViewTable &views);

    // Takes what the helper sent and applies each whole message.
    void read();
    // Forgets what is left of a helper that ended.
    void reset();

private:
    bool handle(const QByteArray &body);

    HelperProcess &m_process;
    const ViewTable &m_views;
    QByteArray m_buffer;
};

} // namespace kv
