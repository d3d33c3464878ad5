#pragma once
// The helper confines itself before it reads a message of the tutor's, so that whoever
// starts it gets it confined. Code that a page gets to run in the engine then finds no
// program to start, no process to create, trace, read, signal or change, no unix-domain
// socket to reach (the X server, the session bus, an ssh agent), no file to write,
// rename, remove or change, no folder to watch, no key, no shared memory, no terminal
// and no capability, on any kernel (the system call filter); where the kernel has
// Landlock it reads only the files the engine itself reads. It makes no socket of any
// kind: the tutor fetches web pages for it (web/webfetches.h), and where the kernel lets
// it, it has no network besides, in a network namespace of its own.
#include <cstdint>

namespace kvweb
{

// Ends the helper with the tutor, the process that started it: at once where that is no
// longer its parent (it ended), else by the kernel's signal when it ends.
void endWithTutor(long tutor);

// Closes every descriptor but standard input, output and error: whatever the tutor's
// process held without close-on-exec is none of the engine's business. Called while
// the helper is still one thread.
void closeInheritedDescriptors();

// Leaves the tutor's session and folder, drops any capabilities, then applies what the
// kernel offers, each mechanism whatever became of the others, and returns the ones it
// could not (kv::webproto::ConfinementGap bits). Called while the helper is still one
// thread: Landlock binds the calling thread and the threads it starts later.
std::uint32_t confine();

} // namespace kvweb
