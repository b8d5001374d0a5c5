// The watcher of the current map's files. Editors that save by writing a new file and renaming it
// over the old one end the watch of that file, so it is taken up again after every change; the
// folders are watched too, which sees a file replaced or made anew.
#include "shell/map_watcher.h"

#include <QDateTime>
#include <QFileInfo>

namespace pamuri {

namespace {
constexpr int kQuietMs = 150;
}

MapWatcher::MapWatcher(QObject* parent) : QObject(parent) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &MapWatcher::settled);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { quiet_.start(); });
    // Other files of the folder come and go too; only a change of the map's own files counts.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (signature() != seen_) quiet_.start();
    });
}

void MapWatcher::follow(const QStringList& files) {
    if (files != files_) {
        files_ = files;
        quiet_.stop();
        if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
        if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
        QStringList folders;
        for (const QString& f : files_) folders << QFileInfo(f).absolutePath();
        folders.removeDuplicates();
        if (!folders.isEmpty()) watcher_.addPaths(folders);
        seen_ = signature();
    }
    rewatch();
}

QStringList MapWatcher::signature() const {
    QStringList s;
    for (const QString& f : files_) {
        const QFileInfo info(f);
        s << (info.exists()
                  ? QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch())
                  : QStringLiteral("-"));
    }
    return s;
}

void MapWatcher::rewatch() {
    const QStringList watched = watcher_.files();
    for (const QString& f : files_)
        if (!watched.contains(f) && QFileInfo::exists(f)) watcher_.addPath(f);
}

void MapWatcher::settled() {
    seen_ = signature();
    rewatch();
    emit changed();
}

}  // namespace pamuri
