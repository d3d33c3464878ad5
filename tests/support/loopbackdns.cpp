#include "loopbackdns.h"

#include <QRandomGenerator>
#include <QtEndian>

namespace kvtest
{

namespace
{
constexpr quint16 kTypeA = 1;
constexpr int kHeader = 12;

QByteArray wireName(const QByteArray &name)
{
    QByteArray wire;
    for (const QByteArray &label : name.toLower().split('.'))
        if (!label.isEmpty())
            wire += char(label.size()) + label;
    return wire + '\0';
}
} // namespace

LoopbackDns::LoopbackDns(const QByteArray &name, const QHostAddress &answer, QObject *parent)
    : QObject(parent), m_name(wireName(name)), m_answer(answer)
{
    // An address of 127/8 that no other test run beside this one has taken.
    for (int attempt = 0; attempt < 16 && !isListening(); ++attempt) {
        const quint32 host = 0x7f000000u | (QRandomGenerator::global()->bounded(1u, 0xfffeu) << 8) | 1u;
        m_socket.bind(QHostAddress(host), 53);
    }
    connect(&m_socket, &QUdpSocket::readyRead, this, &LoopbackDns::answer);
}

void LoopbackDns::answer()
{
    while (m_socket.hasPendingDatagrams()) {
        QHostAddress peer;
        quint16 port = 0;
        QByteArray query(int(m_socket.pendingDatagramSize()), '\0');
        query.resize(int(m_socket.readDatagram(query.data(), query.size(), &peer, &port)));
        // One question: its name, then its type and class.
        const int end = query.indexOf('\0', kHeader);
        if (query.size() < kHeader || end < 0 || query.size() < end + 5)
            continue;
        const QByteArray name = query.mid(kHeader, end + 1 - kHeader).toLower();
        const quint16 type = qFromBigEndian<quint16>(query.constData() + end + 1);
        const bool known = name == m_name;
        const bool withAnswer = known && type == kTypeA;
        QByteArray reply = query.left(end + 5);
        // A response, recursion desired and available; no such name when unknown.
        reply[2] = char(0x81);
        reply[3] = char(known ? 0x80 : 0x83);
        const char counts[] = {0, 1, 0, char(withAnswer ? 1 : 0), 0, 0, 0, 0};
        reply.replace(4, 8, QByteArray(counts, sizeof counts));
        if (withAnswer) {
            // The name by a pointer to the question's, type A, class IN, 60 s, 4 bytes.
            const char head[] = {char(0xc0), kHeader, 0, char(kTypeA), 0, 1, 0, 0, 0, 60, 0, 4};
            reply += QByteArray(head, sizeof head);
            char address[4];
            qToBigEndian<quint32>(m_answer.toIPv4Address(), address);
            reply += QByteArray(address, sizeof address);
        }
        m_socket.writeDatagram(reply, peer, port);
        ++m_answered;
    }
}

} // namespace kvtest
