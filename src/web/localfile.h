#pragma once
// The tutor's one way to open a learner's file for the web backdrop, for the drag checks
// and for the local pages and pictures it hands the helper.
#include <QString>
#include <sys/stat.h>

namespace kv
{

// Which file a path led to when the tutor looked: a file renamed over it, or written
// anew in its place, is another, though its name is the same.
struct FileId {
    bool known = false; // there was a file there
    dev_t device = 0;
    ino_t inode = 0;

    bool sameAs(const struct stat &st) const { return known && st.st_dev == device && st.st_ino == inode; }
};

// The file at path as open() would find it (through links), asking only the file
// system: a named pipe is not opened. False when there is none.
bool statPath(const QString &path, struct stat *st);

// The file at path now; not known when there is none.
FileId fileIdAt(const QString &path);

// What keeps a file, as stat saw it, from the backdrop: only a regular file of at most
// maxBytes is read, since a pipe or a device would hold a reader for good.
enum class FileFault { None, NotRegular, TooLarge };
FileFault fileFault(const struct stat &st, qint64 maxBytes);

// Opens path for reading without waiting, so that a named pipe without a writer cannot
// hold open(), and keeps it only when what fstat says of it has no fileFault. st gets
// what fstat said. The descriptor (close-on-exec), or -1.
int openRegularFile(const QString &path, qint64 maxBytes, struct stat *st);

} // namespace kv
