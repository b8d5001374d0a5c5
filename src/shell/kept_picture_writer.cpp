#include "shell/kept_picture_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSaveFile>
#include <utility>

namespace pamuri {

namespace {
// Qt's PNG writer takes a quality of 0 to 100 for its compression, 100 the least: this is zlib's
// fastest level, a few times faster than the default for a file about as small on drawn pictures.
constexpr int kFastPng = 85;
}  // namespace

KeptPictureWriter::KeptPictureWriter() : thread_([this] { run(); }) {}

KeptPictureWriter::~KeptPictureWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void KeptPictureWriter::write(QImage image, const QString& file) {
    {
        std::lock_guard lock(mutex_);
        // Only the newest picture of a file is worth writing: one still waiting last in line
        // gives way to it.
        if (!jobs_.empty() && jobs_.back().file == file && !jobs_.back().image.isNull())
            jobs_.back().image = std::move(image);
        else
            jobs_.push_back({file, std::move(image)});
    }
    changed_.notify_all();
}

void KeptPictureWriter::remove(const QString& file) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({file, QImage()});
    }
    changed_.notify_all();
}

void KeptPictureWriter::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void KeptPictureWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with nothing left to do
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        if (job.image.isNull()) {
            QFile::remove(job.file);
        } else {
            QDir().mkpath(QFileInfo(job.file).absolutePath());
            QSaveFile out(job.file);
            if (out.open(QIODevice::WriteOnly) && job.image.save(&out, "PNG", kFastPng)) out.commit();
        }
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace pamuri
