// What testbase.h declares: the test support that needs no tutor window (that part is
// in tutorwindow.cpp).
#include "testbase.h"

#include <QFile>
#include <QKeyEvent>
#include <QTextDocument>
#include <QWidget>

namespace kvtest
{

namespace
{
void (*windowRelease)() = nullptr;
QtMessageHandler handlerBefore = nullptr;

void recordHelperMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("helper")))
        helperMessages << text;
    handlerBefore(type, context, text);
}
} // namespace

QStringList helperMessages;

void recordHelperMessages()
{
    handlerBefore = qInstallMessageHandler(recordHelperMessage);
}

void stopRecordingHelperMessages()
{
    qInstallMessageHandler(handlerBefore);
}

void releaseWindow()
{
    if (windowRelease)
        windowRelease();
}

void setWindowRelease(void (*release)())
{
    windowRelease = release;
}

const char kFakeHelperPython[] = "#!/usr/bin/python3\n"
                                 "import fcntl, os, select, struct, sys, time\n"
                                 "\n"
                                 "def message(kind, body):\n"
                                 "    return struct.pack('>IB', len(body) + 1, kind) + body\n"
                                 "\n"
                                 "def send(b):\n"
                                 "    view = memoryview(b)\n"
                                 "    while view:\n"
                                 "        view = view[os.write(1, view):]\n"
                                 "\n"
                                 "pending = b''\n"
                                 "\n"
                                 "def take(block=True):\n"
                                 "    global pending\n"
                                 "    while block or select.select([0], [], [], 0)[0]:\n"
                                 "        got = os.read(0, 65536)\n"
                                 "        if not got:\n"
                                 "            sys.exit(0)\n"
                                 "        pending += got\n"
                                 "        if block:\n"
                                 "            break\n"
                                 "    bodies = []\n"
                                 "    while len(pending) >= 4:\n"
                                 "        n = struct.unpack('>I', pending[:4])[0]\n"
                                 "        if len(pending) < 4 + n:\n"
                                 "            break\n"
                                 "        bodies.append(pending[4:4 + n])\n"
                                 "        pending = pending[4 + n:]\n"
                                 "    return bodies\n"
                                 "\n"
                                 "def pong(ping):\n"
                                 "    return message(4, ping[1:9])\n"
                                 "\n";

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray gifFrameData(qint64 pixels, int colour)
{
    QList<int> codes{4};
    for (qint64 i = 0; i < pixels; ++i) {
        codes << colour;
        if (i % 2 == 1)
            codes << 4;
    }
    codes << 5;
    QByteArray packed;
    quint32 bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= quint32(code) << count;
        for (count += 3; count >= 8; count -= 8, bits >>= 8)
            packed.append(char(bits & 0xff));
    }
    if (count > 0)
        packed.append(char(bits & 0xff));
    return gifSubBlocks(packed);
}

QByteArray gifSubBlocks(const QByteArray &packed)
{
    QByteArray data("\x02", 1);
    for (int i = 0; i < packed.size(); i += 255) {
        const QByteArray block = packed.mid(i, 255);
        data.append(char(block.size())).append(block);
    }
    return data.append('\0');
}

void pressKey(QWidget *target, int key, Qt::KeyboardModifiers mods, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(target, &press);
}

QStringList watchedWidgetNames()
{
    QStringList names;
    for (int n = 1; n <= 122; ++n)
        names << QStringLiteral("label%1").arg(n);
    names << "shift"
          << "alt"
          << "labelShift_right"
          << "labelShift_left"
          << "strict"
          << "soft"
          << "pbQuit"
          << "rcNone"
          << "rcRussian"
          << "rcEnglish"
          << "rcBoth"
          << "bgBlack"
          << "bgWhite"
          << "bgRed"
          << "bgBlue"
          << "bgGreen";
    for (int n = 1; n <= 9; ++n)
        names << QStringLiteral("labelAS%1").arg(n);
    names << "labelAS9_3"
          << "kpColorReciever"
          << "bgCustomReciever"
          << "keyNormalCustomReciever"
          << "kpBGreciever"
          << "Shift_Alt_Sign"
          << "swapBox"
          << "rcFontNormal"
          << "rcFontBig"
          << "engReciever"
          << "korvelinReciever"
          << "kboardReciever"
          << "mainReciever"
          << "tnGlassSwirl";
    for (const char *family : {"kpColor", "keyNormalColor", "kpBGcolor", "engKeyColor", "korvelinKeyColor",
                               "kboardColor", "mainColor"})
        for (int n = 1; n <= 5; ++n)
            names << QStringLiteral("%1%2").arg(QLatin1String(family)).arg(n);
    for (int p = 1; p <= 47; ++p)
        names << QStringLiteral("shield%1").arg(p);
    return names;
}

QStringList sectionShieldNames()
{
    return {"shieldVowels", "shieldConsonants", "shieldVarious", "shieldNumberLine", "shieldEverything"};
}

QHash<QString, QString> sheetSnapshot(const QWidget *root)
{
    QHash<QString, QString> snap;
    const auto widgets = root->findChildren<QWidget *>();
    // Only the root's own window: the help windows are its children too, and their forms
    // reuse names of the main form ("reset", "alt", ...).
    for (const QWidget *w : widgets)
        if (w->window() == root->window())
            snap.insert(w->objectName(), w->styleSheet());
    return snap;
}

QStringList changedSheets(const QHash<QString, QString> &before, const QHash<QString, QString> &after)
{
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            changed << it.key();
    changed.sort();
    return changed;
}

bool isAbove(const QWidget *upper, const QWidget *lower)
{
    Q_ASSERT(upper->parent() && upper->parent() == lower->parent());
    // A parent's children list is kept in stacking order, lowest first.
    const QObjectList &siblings = upper->parent()->children();
    return siblings.indexOf(const_cast<QWidget *>(upper)) > siblings.indexOf(const_cast<QWidget *>(lower));
}

QString nameOnTop(const QWidget *parent, const QPoint &at)
{
    const QWidget *top = parent->childAt(at);
    return (top ? top : parent)->objectName();
}

QString cell(int n)
{
    return QStringLiteral("label%1").arg(n);
}

QString glyph(int n)
{
    return QStringLiteral("label%1_2").arg(n);
}

QString legend(int p)
{
    return QStringLiteral("label%1_3").arg(p);
}

QString background(int p)
{
    return QStringLiteral("bg%1").arg(p);
}

QString picture(int p)
{
    return QStringLiteral("img%1").arg(p);
}

QString shield(int p)
{
    return QStringLiteral("shield%1").arg(p);
}

QString asCell(int k)
{
    return QStringLiteral("labelAS%1").arg(k);
}

QString asGlyph(int k)
{
    return QStringLiteral("labelAS%1_2").arg(k);
}

QStringList asCells(int k)
{
    QStringList names{asCell(k)};
    if (k == 9)
        names << QStringLiteral("labelAS9_3");
    return names;
}

QStringList numbered(QString (*name)(int), int first, int last)
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names << name(n);
    return names;
}

QString plainText(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

} // namespace kvtest
