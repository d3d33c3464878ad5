#pragma once
// The helper's share of the machine: before its filter it makes each limit it needs
// hard, at what the engine needs with room and no more, so that code a page got to run
// in the engine cannot raise it again (that takes a capability the helper has dropped).
#include <sys/resource.h>

namespace kvweb
{

// Descriptors: the engine holds some 20 (its pipes, event descriptors and a few files)
// and a socket for each connection, six at most to a host, and for each name lookup under
// way: 18 at most while the web tests ran, 172 for a page of 150 hosts whose pictures all
// loaded at once. Past the limit a load gets no answer and the helper goes on. Each
// socket may hold what it leaves unread in the kernel's memory, a receive buffer's worth
// (net.core.rmem_default: 208 KiB on Debian, for a datagram socket): every descriptor
// left to the helper held 37 MB.
constexpr rlim_t kDescriptors = 192;

// Tasks the helper may start beyond those its user runs when it starts: the engine runs
// 13 threads in the web tests, 28 with name lookups under way on a slow DNS server. The
// rest is room for the learner's other programs to grow by some hundred tasks (a browser
// started after the tutor) before the helper can start no more. A helper started as root
// runs as a user of its own (ownuser.h): its one task at its start and this room are its
// limit, which nothing else of the machine counts against.
constexpr rlim_t kTaskRoom = 128;

// Sets the limits: descriptors, tasks, no real-time priority and no room to raise its
// own. Called while the helper is one thread, once it runs as the user it keeps: the
// task limit counts that user's tasks.
void limitResources();

} // namespace kvweb
