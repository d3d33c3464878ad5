#pragma once
// SIGTERM (a session's logout, kill), SIGHUP (its terminal closed) and SIGINT (Ctrl+C)
// end the tutor as its Quit does: the event loop ends and every destructor runs, so
// what the tutor made (the web helper and its folder) goes with it, and the lines it
// has queued for stderr get out. Then the process ends by the same signal, as its
// parent expects. A second such signal, or one before the event loop runs, ends it at
// once as before.
namespace kv
{

// Call first in main, before the stderr writer is made: the end by the signal comes
// after the writer has written its lines at exit.
void prepareEndOnSignals();
// Call once the application object exists.
void endOnSignals();

} // namespace kv
