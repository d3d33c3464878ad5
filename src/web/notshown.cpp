#include "web/notshown.h"

#include "core/escapedline.h"
#include "core/picturecheck.h"
#include "web/backdropdrops.h"
#include "web/localfile.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <sys/stat.h>

namespace kv
{

using webproto::LoadFailure;

namespace
{

// What a local file is now, where the tutor would not hand it over; empty when it would.
QString fileRefusal(const QString &path)
{
    struct stat st;
    if (!statPath(path, &st))
        return QStringLiteral("not found");
    switch (fileFault(st, kMaxPictureBytes)) {
    case FileFault::NotRegular:
        return QStringLiteral("not a file");
    case FileFault::TooLarge:
        return QStringLiteral("too large: more than %1 MiB").arg(kMaxPictureBytes / (1024 * 1024));
    case FileFault::None:
        break;
    }
    if (!QFileInfo(path).isReadable())
        return QStringLiteral("not readable");
    return {};
}

// A local file by its path, anything else by its address, decoded so that the learner
// reads their own script; what the page, the helper or the dragging program put in it
// reaches the terminal and the tooltip escaped and bounded.
QString shown(const QUrl &url)
{
    return escapedLine(url.isLocalFile() && url.host().isEmpty() ? url.toLocalFile() : url.toString());
}

} // namespace

QString whyNotShown(const QUrl &url, LoadFailure failure)
{
    if (url.isLocalFile() && url.host().isEmpty()) {
        const QString refusal = fileRefusal(url.toLocalFile());
        if (!refusal.isEmpty())
            return refusal;
    }
    switch (failure) {
    case LoadFailure::NoAnswer:
        return QStringLiteral("no answer from the network");
    case LoadFailure::TooLarge:
        return QStringLiteral("too large");
    case LoadFailure::NotShown:
        return QStringLiteral("not a picture or a page the backdrop shows");
    case LoadFailure::PictureRefused:
        return QStringLiteral("a picture of too many pixels, or damaged");
    case LoadFailure::FileRefused:
    case LoadFailure::Failed:
    case LoadFailure::None:
        break;
    }
    return QStringLiteral("it could not be loaded");
}

QString whyHelperEnded(const QString &why)
{
    return QStringLiteral("the backdrop's helper %1").arg(why);
}

QString whyNotLoaded()
{
    return QStringLiteral("not an address the backdrop loads (http://..., https://... or file:///...)");
}

QString whyDropRefused(const QList<QUrl> &urls, const QString &thisHost)
{
    if (urls.isEmpty())
        return QStringLiteral("no file");
    const QUrl url = localDropUrl(urls.first(), thisHost);
    if (!url.isLocalFile() || !url.host().isEmpty())
        return QStringLiteral("not a file on this computer");
    const QString path = url.toLocalFile();
    const QString refusal = fileRefusal(path);
    if (!refusal.isEmpty())
        return refusal;
    const QString type =
        QMimeDatabase().mimeTypeForFile(QFileInfo(path), QMimeDatabase::MatchExtension).name();
    if (!type.startsWith(QLatin1String("image/")) || type == QLatin1String("image/svg+xml"))
        return QStringLiteral("not a picture");
    return QStringLiteral(
               "a picture the backdrop refuses: of more than %1 megapixels, damaged, or not a PNG, "
               "JPEG, GIF, BMP, icon or WebP")
        .arg(kMaxPicturePixels / 1000000);
}

QString notShownTip(const QUrl &url, const QString &why)
{
    return QStringLiteral("not shown: %1: %2").arg(shown(url), why);
}

QString notShownLine(const QUrl &url, const QString &why)
{
    return QStringLiteral("korvelin: the backdrop did not show %1: %2").arg(shown(url), why);
}

QString dropRefusedLine(const QUrl &url, const QString &why)
{
    return QStringLiteral("korvelin: the backdrop did not take the dropped %1: %2").arg(shown(url), why);
}

} // namespace kv
