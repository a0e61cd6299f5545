/*
 * Decodes frames one at a time on a single worker thread and reports new texts from the scanner's
 * own thread. A frame goes from offer through the one waiting slot to the worker, whose texts are
 * queued back to done, which then starts the next frame. The mutex guards the slot and the reading
 * flag, which together keep a single chain of readings going.
 */
#include "classroom/code_scanner.h"

#include "classroom/code_reader.h"

#include <QMetaObject>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>

#include <optional>

namespace classroom {

// What the worker and the scanner share: the frame waiting, and whether one is being read.
// It outlives the scanner while a reading is still running.
struct CodeScanner::Shared {
    QMutex mutex;
    std::optional<QImage> waiting;
    bool reading = false;
    QThreadPool pool;
    Shared() { pool.setMaxThreadCount(1); }
};

CodeScanner::CodeScanner(QObject* parent) : QObject(parent), shared_(std::make_shared<Shared>()) {}

CodeScanner::~CodeScanner() {
    {
        QMutexLocker lock(&shared_->mutex);
        shared_->waiting.reset();
    }
    shared_->pool.waitForDone();
}

void CodeScanner::offer(const QImage& frame) {
    {
        QMutexLocker lock(&shared_->mutex);
        shared_->waiting = frame;
        // The chain already running will pick this frame up when done calls startNext; starting
        // another here would run two chains.
        if (shared_->reading) return;
        shared_->reading = true;
    }
    startNext();
}

bool CodeScanner::busy() const {
    QMutexLocker lock(&shared_->mutex);
    return shared_->reading;
}

void CodeScanner::reset() {
    // given_ is not under the mutex. done uses it on the scanner's thread, so call this there too.
    given_.clear();
}

void CodeScanner::startNext() {
    QImage frame;
    {
        QMutexLocker lock(&shared_->mutex);
        if (!shared_->waiting) {
            // Cleared under the same lock that found the slot empty. Otherwise a frame offered in
            // between would see a reading in progress and be left waiting.
            shared_->reading = false;
            return;
        }
        frame = std::move(*shared_->waiting);
        shared_->waiting.reset();
    }
    QPointer<CodeScanner> self(this);
    shared_->pool.start([self, frame] {
        const QStringList texts = readCodes(frame);
        QMetaObject::invokeMethod(
            self.data(),
            [self, texts] {
                if (self) self->done(texts);
            },
            Qt::QueuedConnection);
    });
}

void CodeScanner::done(const QStringList& texts) {
    ++framesRead_;
    for (const QString& t : texts) {
        if (given_.contains(t)) continue;
        given_.insert(t);
        emit codeSeen(t);
    }
    startNext();
}

} // namespace classroom
