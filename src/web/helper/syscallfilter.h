#pragma once
// The helper's system call filter: a list of what the engine is allowed, each call with
// its arguments judged as the kernel reads them; everything else is refused. It holds
// by itself, on a kernel with Landlock or without, except for reading files: a path
// lies in memory the filter cannot read.
#include <sys/types.h>

namespace kvweb
{

// Loads the filter for every thread of the process; self is the helper's own process
// id, the one process that the calls acting on a process may name. False when the
// kernel took no filter.
bool applySyscallFilter(pid_t self);

} // namespace kvweb
