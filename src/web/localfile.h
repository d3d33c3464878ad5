#pragma once
// The tutor's one way to open a learner's file for the web backdrop, for the drag checks
// and for the local pages and pictures it hands the helper.
#include <QString>
#include <sys/stat.h>

namespace kv
{

// Opens path for reading without waiting, so that a named pipe without a writer cannot
// hold open(), and keeps it only when it is a regular file of at most maxBytes: a pipe
// or a device would hold a reader for good. st gets what fstat said of it. The
// descriptor (close-on-exec), or -1.
int openRegularFile(const QString &path, qint64 maxBytes, struct stat *st);

} // namespace kv
