// Watches the current map's picture and script while edit mode is on, and says when a paint
// program or an editor has saved them.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace pamuri {

class MapWatcher final : public QObject {
    Q_OBJECT
public:
    explicit MapWatcher(QObject* parent = nullptr);

    // Watches these files from now on; none when the list is empty. A file that does not exist yet
    // is noticed when it appears.
    void follow(const QStringList& files);
    const QStringList& files() const { return files_; }

signals:
    // The files have changed and then stayed as they are for a moment.
    void changed();

private:
    // What the files are now: whether they exist, their sizes and times of change.
    QStringList signature() const;
    void rewatch();
    void settled();

    QFileSystemWatcher watcher_;
    QTimer quiet_;  // a save is often several writes, or a write and a rename
    QStringList files_;
    QStringList seen_;
};

}  // namespace pamuri
