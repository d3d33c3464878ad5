#pragma once
// A DNS server for tests on a loopback address of its own (127.x.y.z, port 53, which
// takes root): it answers every question for one name with one IPv4 address (A), has no
// IPv6 address for it (AAAA answered without an answer) and knows no other name. It
// lives in the thread that makes it and counts the questions it answered.
#include <QHostAddress>
#include <QUdpSocket>

namespace kvtest
{

class LoopbackDns : public QObject
{
public:
    LoopbackDns(const QByteArray &name, const QHostAddress &answer, QObject *parent = nullptr);

    // Whether it listens: false where port 53 cannot be bound (not root).
    bool isListening() const { return m_socket.state() == QAbstractSocket::BoundState; }
    // Its address, for a resolv.conf's nameserver line.
    QHostAddress address() const { return m_socket.localAddress(); }
    int answered() const { return m_answered; }

private:
    void answer();

    QUdpSocket m_socket;
    QByteArray m_name; // in the wire's form: length-prefixed labels, lower case
    QHostAddress m_answer;
    int m_answered = 0;
};

} // namespace kvtest
