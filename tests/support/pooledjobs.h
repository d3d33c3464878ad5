#pragma once
// The jobs started on Qt's thread pools. QtGui cuts an image conversion or smooth
// scaling of 128 KiB or more into such jobs and waits for them on a semaphore on its own
// stack; Qt 5.15's QSemaphore::release() writes to that semaphore after handing over its
// token, so a pool thread that is preempted between the two writes can later change a
// dead stack slot of the thread that waited. The tutor's paints must not go there.
//
// Counted by standing in for QThreadPool::start(std::function<void()>, int), the start
// QtGui calls, and passing each job on to Qt's own. The stand-in is in the executable
// of every test that calls pooledJobs(), and only there.
namespace kvtest
{

// Jobs started since the program began; safe to read from a signal handler.
long pooledJobs();

} // namespace kvtest
