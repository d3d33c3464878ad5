#include "web/messagedecoder.h"

#include "web/fileserver.h"
#include "web/helperlaunch.h"
#include "web/remoteview.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <ctime>
#include <memory>
#include <utility>

namespace kv
{

using webproto::ToTutor;

namespace
{
// A frame's fields before its pixels: kind, view, size, rectangle, pixel count.
constexpr quint32 kFrameHead = 1 + 4 + 2 * 4 + 4 * 4 + 4;
// A state's fields besides the address's and title's characters.
constexpr quint32 kStateHead = 1 + 4 + 4 + 4 + 4 + 2 * 4;

// An address as QDataStream reads a QUrl, once it is known to be one the helper sends.
bool readAddress(QDataStream &in, QUrl &url)
{
    QByteArray encoded;
    in >> encoded;
    if (in.status() != QDataStream::Ok || !plainAddress(encoded))
        return false;
    url.setUrl(QString::fromLatin1(encoded));
    return true;
}
} // namespace

// Whether an address is as the helper sends one, encoded: within kMaxAddress, printable
// ASCII, its host in its ASCII form, without percent escapes (an IP literal in brackets
// may carry a zone).
// Anything else no helper sends, and a host of escaped combining marks costs the parser
// time that grows with the square of its length, many milliseconds for 8 KiB: such an
// address is refused before it is parsed. The host is found as the parser finds it:
// after the first "//", before the next '/', '?' or '#', after the first '@'.
bool plainAddress(const QByteArray &encoded)
{
    if (encoded.size() > webproto::kMaxAddress)
        return false;
    for (const char c : encoded)
        if (uchar(c) <= ' ' || uchar(c) > '~')
            return false;
    const int start = encoded.indexOf("//");
    if (start < 0)
        return true;
    int end = start + 2;
    while (end < encoded.size() && encoded[end] != '/' && encoded[end] != '?' && encoded[end] != '#')
        ++end;
    const QByteArray authority = encoded.mid(start + 2, end - start - 2);
    const QByteArray host = authority.mid(authority.indexOf('@') + 1);
    return host.startsWith('[') || !host.contains('%');
}

MessageDecoder::MessageDecoder(const ViewTable &views, std::function<bool(quint64)> answered,
                               FileServer &files)
    : m_views(views), m_answered(std::move(answered)), m_input([this](quint8 kind) { return bound(kind); }),
      m_files(files)
{
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    m_clock = [steady] { return steady->nsecsElapsed(); };
}

qint64 MessageDecoder::threadCpuNs()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void MessageDecoder::reset()
{
    m_input.clear();
    m_fault.clear();
    m_frames.clear();
    m_chargedNs = 0; // an ended helper's frames are not the next one's
    m_costStart = m_clock();
    m_costNs = 0;
    m_backlog = 0;
    m_confinementHeard = false;
}

quint32 MessageDecoder::bound(quint8 kind) const
{
    switch (ToTutor(kind)) {
    case ToTutor::Frame:
        return kFrameHead + quint32(4 * m_views.largestArea);
    case ToTutor::State:
        return kStateHead + webproto::kMaxAddress + 2 * webproto::kMaxTitle;
    case ToTutor::Loaded:
        return 1 + 4 + 4 + 1 + 1;
    case ToTutor::Pong:
        return 1 + 8;
    case ToTutor::Confinement:
    case ToTutor::ReadFileCancel:
        return 1 + 4;
    case ToTutor::ReadFile:
        return 1 + 4 + 4 + 4 + webproto::kMaxAddress;
    case ToTutor::Fetch:
        return 1 + 4 + 4 + 1 + 4 + webproto::kMaxAddress + 4 + webproto::kMaxFetchHeaders + 4 +
               webproto::kMaxFetchBody;
    case ToTutor::FetchCancel:
    case ToTutor::FetchTaken:
        return 1 + 4;
    default:
        return 0;
    }
}

void MessageDecoder::charge(qint64 ns, qint64 cpuNs)
{
    m_chargedNs += ns;
    cost(cpuNs);
}

// Counted in the thread's processor time, not on the clock: on a busy machine the turns
// take longer while the tutor waits for a processor, which costs it nothing.
void MessageDecoder::cost(qint64 cpuNs)
{
    const qint64 now = m_clock();
    if (now - m_costStart >= kCostWindowNs) {
        m_costStart = now;
        m_costNs = 0;
    }
    m_costNs += cpuNs;
    m_costedNs += cpuNs;
}

MessageDecoder::Outcome MessageDecoder::decode(int maxMessages, qint64 maxBytes, qint64 maxNs)
{
    const qint64 cpuBegan = m_cpuClock();
    const Outcome outcome = take(maxMessages, maxBytes, maxNs);
    cost(m_cpuClock() - cpuBegan);
    if (outcome == Outcome::Malformed || m_costNs <= kCostWindowNs / 100 * kMaxCostPercent)
        return outcome;
    m_fault = QStringLiteral("cost the tutor more than %1 % of a core over %2 s")
                  .arg(kMaxCostPercent)
                  .arg(kCostWindowNs / 1'000'000'000);
    return Outcome::Malformed;
}

MessageDecoder::Outcome MessageDecoder::take(int maxMessages, qint64 maxBytes, qint64 maxNs)
{
    int &messages = m_decoded;
    messages = 0;
    qint64 bytes = 0;
    webproto::Body body;
    const qint64 began = m_clock() - std::exchange(m_chargedNs, 0);
    while (messages < maxMessages && bytes < maxBytes && m_clock() - began < maxNs) {
        switch (m_input.next(body)) {
        case webproto::MessageReader::Next::Incomplete:
            return Outcome::Done;
        case webproto::MessageReader::Next::Malformed:
            m_fault = QStringLiteral("sent a malformed message (kind %1, %2 bytes)")
                          .arg(m_input.badKind())
                          .arg(m_input.badLength());
            return Outcome::Malformed;
        case webproto::MessageReader::Next::Message: {
            // Taken before handle(): the views' signals it emits may reach a slot that
            // ends or restarts the helper, which frees the bytes the body points into.
            const quint8 kind = quint8(body.data[0]);
            const int size = body.size;
            m_late = m_backlog > 0;
            m_backlog -= 4 + size;
            if (!handle(body)) {
                if (m_fault.isEmpty())
                    m_fault = QStringLiteral("sent a malformed message (kind %1, %2 bytes)")
                                  .arg(int(kind))
                                  .arg(size);
                return Outcome::Malformed;
            }
            ++messages;
            ++m_applied[kind % kKinds];
            bytes += 4 + size;
            break;
        }
        }
    }
    return m_input.ready() ? Outcome::More : Outcome::Done;
}

bool MessageDecoder::handle(const webproto::Body &body)
{
    QBuffer device;
    device.setData(QByteArray::fromRawData(body.data, body.size));
    device.open(QIODevice::ReadOnly);
    QDataStream in(&device);
    in.setVersion(webproto::kStreamVersion);
    quint8 kind = 0;
    in >> kind;
    if (ToTutor(kind) == ToTutor::Pong) {
        quint64 challenge = 0;
        in >> challenge;
        return in.status() == QDataStream::Ok && in.atEnd() && m_answered(challenge);
    }
    if (ToTutor(kind) == ToTutor::Confinement)
        return confinement(in);
    if (ToTutor(kind) == ToTutor::ReadFileCancel) {
        quint32 request = 0;
        in >> request;
        if (in.status() != QDataStream::Ok || !in.atEnd())
            return false;
        m_files.cancel(request);
        return true;
    }
    if (ToTutor(kind) == ToTutor::Fetch || ToTutor(kind) == ToTutor::FetchCancel ||
        ToTutor(kind) == ToTutor::FetchTaken)
        return m_fetch && m_fetch(ToTutor(kind), in, &m_fault);
    qint32 id = 0;
    in >> id;
    if (in.status() != QDataStream::Ok || id <= 0 || id >= m_views.next)
        return false;
    // A view the tutor made may be gone while the helper still speaks of it.
    RemoteWebView *view = m_views.byId.value(id);
    switch (ToTutor(kind)) {
    case ToTutor::Frame:
        return frame(in, body, id);
    case ToTutor::State: {
        quint32 load = 0;
        QUrl url;
        QString title;
        qint32 count = 0, index = 0;
        in >> load;
        if (!givenLoad(in, load) || !readAddress(in, url))
            return false;
        in >> title >> count >> index;
        if (in.status() != QDataStream::Ok || !in.atEnd() || title.size() > webproto::kMaxTitle ||
            count < 0 || index < -1 || index > count)
            return false;
        if (view)
            view->reported(load, url, title, count, index);
        return true;
    }
    case ToTutor::ReadFile:
        return readFile(view, in);
    case ToTutor::Loaded: {
        quint32 load = 0;
        bool ok = false;
        quint8 failure = 0;
        in >> load >> ok >> failure;
        if (!givenLoad(in, load) || in.status() != QDataStream::Ok || !in.atEnd() ||
            failure > webproto::kLastLoadFailure || (ok && failure))
            return false;
        if (view)
            view->loaded(load, ok, webproto::LoadFailure(failure));
        return true;
    }
    default:
        return false;
    }
}

// A load number is one the tutor gave, or 0 (before any): a helper that names one the
// tutor never gave speaks of a load nobody asked, and is taken as malformed.
bool MessageDecoder::givenLoad(const QDataStream &in, quint32 load) const
{
    return in.status() == QDataStream::Ok && load <= m_views.loads;
}

// Every field is checked before a width or a count is worked out from it; the view
// takes the pixels (RemoteWebView::takeFrame) straight from the message.
bool MessageDecoder::frame(QDataStream &in, const webproto::Body &body, qint32 id)
{
    QSize size;
    QRect rect;
    quint32 count = 0;
    in >> size >> rect >> count;
    if (in.status() != QDataStream::Ok || size.width() < 0 || size.height() < 0 ||
        size.width() > webproto::kMaxViewSide || size.height() > webproto::kMaxViewSide || rect.left() < 0 ||
        rect.top() < 0 || rect.left() > rect.right() || rect.top() > rect.bottom() ||
        rect.right() >= size.width() || rect.bottom() >= size.height())
        return false;
    const qint64 at = in.device()->pos();
    const qint64 rowBytes = 4 * qint64(rect.width());
    if (count != quint64(rowBytes) * quint64(rect.height()) || quint64(at) + count != quint64(body.size))
        return false;
    if (!m_late && !withinFrameRate(id)) {
        m_fault =
            QStringLiteral("sent more than %1 frames in a second for one view").arg(kMaxFramesPerSecond);
        return false;
    }
    RemoteWebView *view = m_views.byId.value(id);
    return !view || view->takeFrame(size, rect, body.data + at);
}

bool MessageDecoder::withinFrameRate(qint32 id)
{
    const qint64 now = m_clock();
    FrameSecond &second = m_frames[id];
    if (second.frames == 0 || now - second.start >= 1'000'000'000)
        second = {now, 0};
    return ++second.frames <= kMaxFramesPerSecond;
}

// Said once a run for each mechanism missing, not at every new helper: the kernel
// stays as it is.
bool MessageDecoder::confinement(QDataStream &in)
{
    quint32 gaps = 0;
    in >> gaps;
    if (in.status() != QDataStream::Ok || !in.atEnd() || m_confinementHeard ||
        (gaps & ~webproto::kAllConfinementGaps))
        return false;
    m_confinementHeard = true;
    if (gaps & ~m_gapsSaid)
        qWarning("%s", qPrintable(confinementLine(gaps)));
    m_gapsSaid |= gaps;
    return true;
}

// Only a local file the tutor asked the view to show, and only while the view exists.
// The helper's address only names which: the path opened is the tutor's own, as the
// helper's spelling may lead elsewhere (a link followed by "..").
bool MessageDecoder::readFile(RemoteWebView *view, QDataStream &in)
{
    quint32 request = 0;
    QUrl url;
    in >> request;
    if (!readAddress(in, url) || !in.atEnd() || m_files.serving(request))
        return false;
    const RemoteWebView::LocalFile *file =
        view && url.isLocalFile() && url.host().isEmpty() ? view->askedFile(url) : nullptr;
    if (file)
        m_files.serve(request, file->url.toLocalFile(), file->seen);
    else
        m_files.refuse(request);
    return true;
}

} // namespace kv
