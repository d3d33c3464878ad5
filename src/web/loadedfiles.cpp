#include "web/loadedfiles.h"

#include "web/webprotocol.h"

namespace kv
{

// The path and the file it led to are kept together: another spelling of the same
// address may lead elsewhere (a link followed by "..").
void LoadedFiles::remember(const LocalFile &file)
{
    for (int i = 0; i < m_files.size(); ++i)
        if (webproto::sameFile(file.url, m_files.at(i).url)) {
            m_files.removeAt(i);
            break;
        }
    m_files << file;
    if (m_files.size() > kMaxFiles)
        m_files.removeFirst();
}

const LocalFile *LoadedFiles::find(const QUrl &address) const
{
    for (const LocalFile &asked : m_files)
        if (webproto::sameFile(address, asked.url))
            return &asked;
    return nullptr;
}

} // namespace kv
