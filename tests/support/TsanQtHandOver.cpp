// Qt is not built with ThreadSanitizer, so the hand-over of a job to a pool thread and of its
// result back happen where the sanitizer cannot see them, and every job would be reported as a
// race with its own setting up. Linked into the test programs of the ThreadSanitizer build only,
// these stand in front of Qt's functions and tell the sanitizer of each hand-over: a job started
// happens before it runs, a job that reported its end happens before anything that waited for it.
// One token for every hand-over, as the pool's own lock orders them all.
#include <QFutureInterfaceBase>
#include <QRunnable>
#include <QThreadPool>

#include <dlfcn.h>

extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);

namespace {

char g_handOver;

template <typename Function> Function Original(const char* symbol) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

// The job as the pool runs it, acquiring what its starter released.
QRunnable* Announced(QRunnable* runnable) {
    __tsan_release(&g_handOver);
    QRunnable* job = QRunnable::create([runnable] {
        __tsan_acquire(&g_handOver);
        const bool bDelete = runnable->autoDelete();
        runnable->run();
        __tsan_release(&g_handOver);
        if (bDelete)
            delete runnable;
    });
    return job;
}

} // namespace

void QThreadPool::start(QRunnable* runnable, int priority) {
    static const auto original =
        Original<void (*)(QThreadPool*, QRunnable*, int)>("_ZN11QThreadPool5startEP9QRunnablei");
    original(this, Announced(runnable), priority);
}

bool QThreadPool::tryStart(QRunnable* runnable) {
    static const auto original =
        Original<bool (*)(QThreadPool*, QRunnable*)>("_ZN11QThreadPool8tryStartEP9QRunnable");
    QRunnable* job = Announced(runnable);
    if (original(this, job))
        return true;
    job->setAutoDelete(false);
    delete job;
    return false;
}

bool QThreadPool::waitForDone(int msecs) {
    static const auto original =
        Original<bool (*)(QThreadPool*, int)>("_ZN11QThreadPool11waitForDoneEi");
    const bool done = original(this, msecs);
    __tsan_acquire(&g_handOver);
    return done;
}

void QFutureInterfaceBase::reportFinished() {
    static const auto original =
        Original<void (*)(QFutureInterfaceBase*)>("_ZN20QFutureInterfaceBase14reportFinishedEv");
    __tsan_release(&g_handOver);
    original(this);
}

void QFutureInterfaceBase::waitForFinished() {
    static const auto original =
        Original<void (*)(QFutureInterfaceBase*)>("_ZN20QFutureInterfaceBase15waitForFinishedEv");
    original(this);
    __tsan_acquire(&g_handOver);
}

void QFutureInterfaceBase::waitForResult(int resultIndex) {
    static const auto original = Original<void (*)(QFutureInterfaceBase*, int)>(
        "_ZN20QFutureInterfaceBase13waitForResultEi");
    original(this, resultIndex);
    __tsan_acquire(&g_handOver);
}
