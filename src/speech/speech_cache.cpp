// The speech cache's files.
#include "speech/speech_cache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace pamuri {

namespace {
// 64 MiB in bytes; get() treats a larger file as a miss instead of reading it into memory.
constexpr qint64 kLongestWave = 64 << 20;

QString defaultFolder() {
    // qgetenv gives an empty value both when the variable is unset and when it is set to nothing,
    // so both cases fall back to ~/.cache.
    QString cache = QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME"));
    if (cache.isEmpty()) cache = QDir::homePath() + QStringLiteral("/.cache");
    return cache + QStringLiteral("/pamuri/speech");
}
}  // namespace

SpeechCache::SpeechCache(std::string folder, std::uint64_t maxBytes)
    : folder_(folder.empty() ? defaultFolder().toStdString() : std::move(folder)), maxBytes_(maxBytes) {}

// Hashing a whole voice file is slow, so each path is hashed once and its result kept for the life
// of this object. The lock is held throughout, so a second caller waits for the first one's hash.
std::string SpeechCache::voiceHash(const std::string& voiceFile) {
    std::lock_guard lock(mutex_);
    if (auto it = voiceHashes_.find(voiceFile); it != voiceHashes_.end()) return it->second;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QFile f(QString::fromStdString(voiceFile));
    if (f.open(QIODevice::ReadOnly)) hash.addData(&f);
    return voiceHashes_[voiceFile] = hash.result().toHex().toStdString();
}

std::string SpeechCache::key(const SpeechRequest& request, const std::string& voiceFile) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The text goes last because it may itself hold line breaks; the fields before it then stay
    // unambiguous. Speed is written with two decimals, so 1.2 and 1.201 both give "1.20" and share
    // a file.
    const std::string parts = voiceHash(voiceFile) + '\n' + voiceStyleName(request.text.style) + '\n' +
                              std::to_string(request.text.halfTones) + '\n' +
                              QString::number(request.speed, 'f', 2).toStdString() + '\n' + request.text.text;
    hash.addData(QByteArrayView(parts.data(), static_cast<qsizetype>(parts.size())));
    return hash.result().toHex().toStdString();
}

std::optional<std::vector<std::uint8_t>> SpeechCache::get(const std::string& key) {
    QFile f(QString::fromStdString(folder_ + "/" + key + ".wav"));
    if (!f.open(QIODevice::ReadOnly) || f.size() > kLongestWave) return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (bytes.isEmpty()) return std::nullopt;
    // Used now: the last to go when the folder is trimmed.
    f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Does not hold mutex_ itself, because trim() takes it and std::mutex cannot be locked twice by
// one thread.
bool SpeechCache::put(const std::string& key, const std::vector<std::uint8_t>& wave, std::string& problem) {
    const QString folder = QString::fromStdString(folder_);
    if (QFileInfo(folder).exists() && !QFileInfo(folder).isDir()) {
        problem = "読み上げのキャッシュ " + folder_ + " がフォルダではありません";
        return false;
    }
    if (!QDir().mkpath(folder)) {
        problem = "読み上げのキャッシュ " + folder_ + " を作れません";
        return false;
    }
    // QSaveFile writes to a temporary file and puts it under the real name only in commit(), so
    // get() never finds a half-written wave, and a failed write leaves an earlier file as it was.
    QSaveFile f(folder + QStringLiteral("/") + QString::fromStdString(key) + QStringLiteral(".wav"));
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(reinterpret_cast<const char*>(wave.data()), static_cast<qint64>(wave.size())) !=
            static_cast<qint64>(wave.size()) ||
        !f.commit()) {
        problem = "読み上げのキャッシュ " + folder_ + " に書けません（" + f.errorString().toStdString() + "）";
        return false;
    }
    trim();
    return true;
}

void SpeechCache::trim() {
    std::lock_guard lock(mutex_);
    QFileInfoList files = QDir(QString::fromStdString(folder_)).entryInfoList({QStringLiteral("*.wav")}, QDir::Files);
    std::uint64_t total = 0;
    for (const QFileInfo& f : files) total += static_cast<std::uint64_t>(f.size());
    if (total <= maxBytes_) return;
    // Oldest modification time first; get() renews that time on a hit.
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    for (const QFileInfo& f : files) {
        if (total <= maxBytes_) break;
        // Only a file really removed lowers the total, so a failed removal moves on to the next
        // oldest. With a limit of 256 MiB and files of 100, 100 and 80, removing the oldest leaves
        // 180 and the loop stops.
        if (QFile::remove(f.filePath())) total -= static_cast<std::uint64_t>(f.size());
    }
}

}  // namespace pamuri
