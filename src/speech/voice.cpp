// Finding and checking the voice files and the engine.
#include "speech/voice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>

namespace pamuri {

namespace {

const char* const kInstallHint = "open-jtalk と open-jtalk-mecab-naist-jdic を入れ、声（make で入るMei）を置いてください";
// voiceFileProblem() reads no more than this much of a file, 65536 bytes, so the header with its
// [DATA] line has to end within it; a file whose marker comes later is reported as not being a
// voice file.
constexpr qint64 kLongestHeader = 1 << 16;

// An unset variable and one set to nothing both give an empty string here; callers for whom that
// matters ask qEnvironmentVariableIsSet() as well.
QString env(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// The voice files of one folder: NAME_STYLE.htsvoice by style, any other voice file as normal.
bool voiceIn(const QString& folder, Voice& voice) {
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.htsvoice")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) return false;
    Voice found;
    found.folder = folder.toStdString();
    // The names come sorted, so when two files end in the same style the later name wins.
    for (const QString& f : files)
        for (int st = 0; st < kVoiceStyleCount; ++st)
            if (f.endsWith(QStringLiteral("_%1.htsvoice").arg(QLatin1String(voiceStyleName(static_cast<VoiceStyle>(st))))))
                found.files[static_cast<std::size_t>(st)] = dir.filePath(f).toStdString();
    // Must come before the loop below, which copies the normal file into the empty styles. With
    // a.htsvoice and b_sad.htsvoice, normal becomes a, sad is b_sad, and happy falls back to a.
    if (found.files[0].empty()) found.files[0] = dir.filePath(files.first()).toStdString();
    for (auto& f : found.files)
        if (f.empty()) f = found.files[0];
    // Written only on success: a folder without voice files leaves the caller's voice as it was.
    voice = found;
    return true;
}

}  // namespace

std::vector<std::string> voiceSearchPath(const std::string& programFolder, const std::string& installedData) {
    std::vector<std::string> out;
    // Set but empty counts as set: the list is then empty and no folder is searched at all.
    if (const QString listed = env("PAMURI_VOICE_PATH"); qEnvironmentVariableIsSet("PAMURI_VOICE_PATH")) {
        for (const QString& p : listed.split(u':', Qt::SkipEmptyParts)) out.push_back(p.toStdString());
        return out;
    }
    if (!programFolder.empty()) out.push_back(programFolder + "/voices");
    if (!installedData.empty()) out.push_back(installedData + "/voices");
    QString data = env("XDG_DATA_HOME");
    if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
    out.push_back((data + QStringLiteral("/pamuri/voices")).toStdString());
    out.push_back("/usr/share/hts-voice");
    return out;
}

std::string voiceFileProblem(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return path + " を読めません";
    const QByteArray head = f.read(kLongestHeader);
    const qsizetype dataAt = head.indexOf("[DATA]\n");
    if (!head.startsWith("[GLOBAL]") || dataAt < 0) return path + " は声のファイルではありません";
    const qsizetype positions = head.indexOf("[POSITION]\n");
    if (positions < 0 || positions > dataAt) return path + " は声のファイルではありません";
    // Every block of the voice lies at FROM-TO after the header; the last one must be there.
    qint64 end = 0;
    // Only the lines from [POSITION] up to [DATA] are read. What follows the colon is split at
    // commas, and TO is the last byte of its block, so 0-9,10-29 gives 10, then 30, and end
    // becomes 30.
    for (const QByteArray& line : head.mid(positions, dataAt - positions).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0) continue;
        for (const QByteArray& range : line.mid(colon + 1).split(',')) {
            const qsizetype dash = range.indexOf('-');
            bool ok = false;
            const qint64 to = range.mid(dash + 1).trimmed().toLongLong(&ok);
            // A value without a dash gives dash -1 and would parse whole as a number; dash > 0
            // keeps it out.
            if (dash > 0 && ok) end = std::max(end, to + 1);
        }
    }
    // Offsets count from the byte after the marker line, which is 7 bytes long. With the marker at
    // 1000 and end at 500, the file needs 1507 bytes.
    const qint64 needed = dataAt + static_cast<qint64>(sizeof("[DATA]\n") - 1) + end;
    if (end == 0 || f.size() < needed) return path + " は途中で切れています";
    return {};
}

SpeechSetup findSpeechSetup(const std::vector<std::string>& searchPath) {
    SpeechSetup setup;
    QString engine = env("PAMURI_OPEN_JTALK");
    // A set variable replaces the search on PATH even when it is empty or names something that
    // cannot be run; engine then ends up empty and is reported below.
    if (!qEnvironmentVariableIsSet("PAMURI_OPEN_JTALK")) engine = QStandardPaths::findExecutable(QStringLiteral("open_jtalk"));
    else if (!engine.isEmpty() && !QFileInfo(engine).isExecutable()) engine.clear();
    QString dictionary = env("PAMURI_OPEN_JTALK_DIC");
    if (dictionary.isEmpty()) dictionary = QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic");
    setup.engine = engine.toStdString();
    setup.dictionary = dictionary.toStdString();

    bool found = false;
    for (const std::string& root : searchPath) {
        const QDir dir(QString::fromStdString(root));
        if (!dir.exists()) continue;
        // The folder itself comes before its subfolders, which are tried one level deep in name
        // order. The first folder with any voice file ends the search; its files are checked only
        // afterwards.
        if (voiceIn(dir.path(), setup.voice)) {
            found = true;
            break;
        }
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            if (voiceIn(dir.filePath(sub), setup.voice)) {
                found = true;
                break;
            }
        if (found) break;
    }
    // The first thing missing decides the message: engine, dictionary, then voice. The engine and
    // dictionary paths are filled in even when problem is set, so callers go by usable().
    if (engine.isEmpty()) {
        setup.problem = std::string("読み上げには声の仕組みがいります: ") + kInstallHint;
    } else if (!QFileInfo(dictionary + QStringLiteral("/sys.dic")).isFile()) {
        setup.problem = std::string("読み上げの辞書がありません: ") + kInstallHint;
    } else if (!found) {
        setup.problem = std::string("読み上げの声が見つかりません: ") + kInstallHint;
    } else {
        for (const std::string& f : setup.voice.files)
            if (const std::string why = voiceFileProblem(f); !why.empty()) {
                setup.problem = "読み上げの声が使えません（" + why + "）: " + kInstallHint;
                break;
            }
    }
    return setup;
}

}  // namespace pamuri
