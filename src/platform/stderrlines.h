#pragma once
// Every line the tutor writes to stderr goes through one writer, and a thread of the
// writer's own writes it: a reader that stops reading (a terminal held with Ctrl-S, a
// log that falls behind) holds that thread, never the tutor's. What cannot wait within a
// bound is dropped, and one line says how many lines were, in their place, once writing
// works again. The writer writes to a copy of the descriptor made when the writer is:
// the open file, which a shell shares with the tutor, is never made non-blocking, and a
// later dup2 onto 2 (screenscale reads libxcb's words that way) does not take its lines.
#include <QByteArray>
#include <QtGlobal>
#include <memory>

namespace kv
{

class LineWriter
{
public:
    // Writes to a copy of fd; at most boundBytes wait, the lines being written among them.
    LineWriter(int fd, qsizetype boundBytes);
    // The thread writes on what waits, as far as the reader takes it, then ends.
    ~LineWriter();
    LineWriter(const LineWriter &) = delete;
    LineWriter &operator=(const LineWriter &) = delete;

    // Queues line and a newline, or drops it when the bound is reached. It never waits
    // for the reader; any thread may call it.
    void write(const QByteArray &line);
    // Waits at most ms until every line queued, and the count of those dropped, is
    // written; true when it is.
    bool flush(int ms);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

// The tutor's stderr: 64 KiB may wait besides what the pipe or terminal holds.
constexpr qsizetype kStderrWaitingBytes = 64 * 1024;
// At exit, what waits is given this long to be written; a reader stopped longer loses it.
constexpr int kStderrExitWaitMs = 1000;

// The line in the place of count lines dropped.
QByteArray droppedLinesLine(qint64 count);

// Writes line on the tutor's stderr, through the writer made at the first line.
void sayOnStderr(const QByteArray &line);
// Qt's messages go to the same writer, formatted as Qt formats them (QT_MESSAGE_PATTERN
// applies); a fatal one is waited for, within kStderrExitWaitMs. Call before anything
// else is said: the writer is made here, and from then on flushed at exit.
void sendQtMessagesToStderr();

} // namespace kv
