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

// The file at path now, found as open() finds it (through links); not known when there
// is none. It only asks the file system: a named pipe is not opened.
FileId fileIdAt(const QString &path);

// Opens path for reading without waiting, so that a named pipe without a writer cannot
// hold open(), and keeps it only when it is a regular file of at most maxBytes: a pipe
// or a device would hold a reader for good. st gets what fstat said of it. The
// descriptor (close-on-exec), or -1.
int openRegularFile(const QString &path, qint64 maxBytes, struct stat *st);

} // namespace kv
