#pragma once
// The local files the tutor asked the helper to show in one view: the only ones it hands
// over for that view (Back and Forward ask for them again), each by the path asked and
// only while that path leads to the file it led to when loaded (localfile.h, FileId).
#include "web/localfile.h"

#include <QList>
#include <QUrl>

namespace kv
{

// A local file the tutor asked the helper to show.
struct LocalFile {
    QUrl url;    // as the tutor had it: its path is the one opened
    FileId seen; // the file that path led to when it was loaded, held
};

class LoadedFiles
{
public:
    // Each file is held open (FileId). A view keeps the files of its last local loads, as
    // far back as a learner steps with Back, and forgets and closes an older one (Back to
    // it shows nothing; GO loads it again): the tutor holds a few descriptors for each
    // view, however many files the learner loads in it.
    static constexpr int kMaxFiles = 16;

    // A file the tutor asks the view to show. A page loaded again may have been saved
    // anew, as editors save, in a new file: the one there now takes the place of the one
    // loaded before, which the view lets go (and closes, unless a mirror was given it).
    void remember(const LocalFile &file);
    // The file asked for that address names, however the engine spells it; null for none.
    const LocalFile *find(const QUrl &address) const;
    int size() const { return m_files.size(); }

private:
    // Where the file of that address stands in the list; -1 where none.
    int indexOf(const QUrl &address) const;
    QList<LocalFile> m_files; // the newest load last
};

} // namespace kv
