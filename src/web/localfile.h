#pragma once
// The tutor's one way to open a learner's file for the web backdrop, for the drag checks
// and for the local pages and pictures it hands the helper.
#include <QString>
#include <memory>
#include <sys/stat.h>

namespace kv
{

// Which file a path led to when the learner loaded it: a file renamed over it, or written
// anew in its place, is another, though its name is the same. Device and inode number
// alone do not say so: the file system hands a freed number to the next file made (ext4
// does at once), so a file removed and saved anew at that path may get the number of the
// one loaded. So the file is held open while a copy of this lasts: an inode that is open
// is never freed, and its number is given to no other file while it is held. It is held
// by path alone (O_PATH): nothing is read, no device or pipe is opened, and the learner's
// removed file costs its space only until its load is forgotten (loadedfiles.h bounds
// how many are held). Birth and change times would need no descriptor, but not every
// file system keeps a birth time, and an edit in place changes the change time.
class FileId
{
public:
    FileId() = default; // no file there
    // The file at path now, held; not known when there is none.
    static FileId heldAt(const QString &path);

    bool known() const { return bool(m_held); }
    // Whether st (of a file opened since) is the file held.
    bool sameAs(const struct stat &st) const;

private:
    struct Held;
    std::shared_ptr<const Held> m_held;
};

// The file at path as open() would find it (through links), asking only the file
// system: a named pipe is not opened. False when there is none.
bool statPath(const QString &path, struct stat *st);

// What keeps a file, as stat saw it, from the backdrop: only a regular file of at most
// maxBytes is read, since a pipe or a device would hold a reader for good.
enum class FileFault { None, NotRegular, TooLarge };
FileFault fileFault(const struct stat &st, qint64 maxBytes);

// Opens path for reading without waiting, so that a named pipe without a writer cannot
// hold open(), and keeps it only when what fstat says of it has no fileFault. st gets
// what fstat said. The descriptor (close-on-exec), or -1.
int openRegularFile(const QString &path, qint64 maxBytes, struct stat *st);

} // namespace kv
