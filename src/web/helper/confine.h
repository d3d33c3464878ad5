#pragma once
// The helper confines itself before it reads a message of the tutor's, so that whoever
// starts it gets it confined. Code that a page gets to run in the engine then finds no
// program to start, no process to create, trace or read, no unix-domain socket to reach
// (the X server, the session bus, an ssh agent) and, where the kernel has Landlock, only
// the files the engine itself reads and none to write. The network stays: the gate
// fetches web pages over TCP.
#include <cstdint>

namespace kvweb
{

// Closes every descriptor but standard input, output and error: whatever the tutor's
// process held without close-on-exec is none of the engine's business. Called while
// the helper is still one thread.
void closeInheritedDescriptors();

// Applies what the kernel offers, each mechanism whatever became of the others, and
// returns the ones it could not (kv::webproto::ConfinementGap bits). Called while the helper is still one
// thread: Landlock binds the calling thread and the threads it starts later.
std::uint32_t confine();

} // namespace kvweb
