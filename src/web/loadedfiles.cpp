#include "web/loadedfiles.h"

#include "web/webprotocol.h"

namespace kv
{

// The path and the file it led to are kept together: another spelling of the same
// address may lead elsewhere (a link followed by "..").
void LoadedFiles::remember(const LocalFile &file)
{
    const int known = indexOf(file.url);
    if (known >= 0)
        m_files.removeAt(known);
    m_files << file;
    if (m_files.size() > kMaxFiles)
        m_files.removeFirst();
}

const LocalFile *LoadedFiles::find(const QUrl &address) const
{
    const int known = indexOf(address);
    return known >= 0 ? &m_files.at(known) : nullptr;
}

int LoadedFiles::indexOf(const QUrl &address) const
{
    for (int i = 0; i < m_files.size(); ++i)
        if (webproto::sameFile(address, m_files.at(i).url))
            return i;
    return -1;
}

} // namespace kv
