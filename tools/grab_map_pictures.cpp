// Makes the two pictures of the Instructions window's clickable maps from the tutor
// itself: builds the main window offscreen, puts it in each state, grabs it, adds a
// plain title bar and scales it to the picture's size.
//
// Run by hand from the source tree after a change to the main window's look:
//   build/dev/grab_map_pictures resources/images
// and commit the two PNG files it writes.
#include "fonts.h"
#include "korvelin.h"
#include "mappictures.h"
#include "openingwindow.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

namespace
{

// A plain title bar: grey, the window icon and title on the left, a darker edge below.
QImage withTitleBar(const QWidget &window, const QImage &grab)
{
    const int bar = kv::kMapTitleBarHeight;
    QImage out(grab.width(), grab.height() + bar, QImage::Format_RGB32);
    out.fill(QColor(0xdc, 0xdc, 0xdc));
    QPainter p(&out);
    p.setPen(QColor(0xa0, 0xa0, 0xa0));
    p.drawLine(0, bar - 1, out.width() - 1, bar - 1);
    p.drawPixmap(5, (bar - 16) / 2, window.windowIcon().pixmap(16, 16));
    QFont font(QStringLiteral("MS Shell Dlg 2"));
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(27, 0, out.width() - 32, bar - 1), Qt::AlignLeft | Qt::AlignVCenter,
               window.windowTitle());
    p.drawImage(0, bar, grab);
    return out;
}

bool save(QWidget &window, const kv::MapPicture &picture, const QDir &dir)
{
    QApplication::processEvents();
    const QImage grab = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage scaled =
        withTitleBar(window, grab).scaled(picture.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString path = dir.filePath(QString::fromLatin1(picture.file));
    if (!scaled.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s (%d x %d)\n", qPrintable(path), scaled.width(), scaled.height());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    kv::installFonts();
    korvelin w;
    w.finishConstruction();
    w.ow->hide();
    w.show();
    bool ok = save(w, kv::kMainSmallPicture, dir);
    w.showFrame();
    w.showDragAndDrop();
    ok = save(w, kv::kDragAndDropPicture, dir) && ok;
    return ok ? 0 : 1;
}
