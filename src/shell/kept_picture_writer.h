// Writes the pictures kept aside for recovery on a thread of its own, so that a paint key on a big
// map does not wait for a PNG to be made. Jobs run in the order given; a write not yet begun gives
// way to a newer write of the same file, so that a run of strokes makes as few writes as the disk
// allows, and the last one always lands.
#pragma once

#include <QImage>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace pamuri {

class KeptPictureWriter {
public:
    KeptPictureWriter();
    // Finishes every job given.
    ~KeptPictureWriter();
    KeptPictureWriter(const KeptPictureWriter&) = delete;
    KeptPictureWriter& operator=(const KeptPictureWriter&) = delete;

    // Writes image to file atomically (nothing half-written is ever under the name).
    void write(QImage image, const QString& file);
    // Removes file, after the writes given before.
    void remove(const QString& file);
    // Returns once every job given so far is done.
    void finish();

private:
    struct Job {
        QString file;
        QImage image;  // none for a removal
    };
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false, stopping_ = false;
    std::thread thread_;
};

}  // namespace pamuri
