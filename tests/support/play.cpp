// The play runner driver for the end-to-end tests.
#include "play.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <stdexcept>

namespace pamuri::testing {

PlayDir::PlayDir() {
    // Throwing here lets the other methods take a usable folder for granted.
    if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
}

QString PlayDir::path(const QString& relative) const {
    return relative.isEmpty() ? dir_.path() : dir_.filePath(relative);
}

// Parent folders are made first because QFile creates none. An existing file is replaced whole,
// and a failed open or short write throws.
void PlayDir::write(const QString& relative, const QByteArray& bytes) const {
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + p.toStdString());
}

PlayResult PlayDir::play(const QString& commands, const QStringList& extraArgs,
                         const QString& startFolder) const {
    const QString start = startFolder.isEmpty() ? dir_.path() : path(startFolder);
    // write() resolves names against the scratch folder and QTemporaryDir::filePath() refuses
    // absolute ones, so the start folder is made relative again: "w" gives w/run.play, an empty
    // one run.play.
    write(QDir(dir_.path()).relativeFilePath(start + QStringLiteral("/run.play")), commands.toUtf8());
    QProcess process;
    process.setWorkingDirectory(start);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform_);
    // Settings, state and cache stay in the scratch folder, so successive plays of one PlayDir
    // share them and the user's own stay out.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), dir_.filePath(QStringLiteral(".state")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir_.filePath(QStringLiteral(".cache")));
    // Inserted last, so values from setEnv() win over those above, the platform included.
    env.insert(env_);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PAMURI_BINARY),
                  QStringList{QStringLiteral("--play"), QStringLiteral("run.play")} + extraArgs);
    process.waitForFinished(120000);
    PlayResult r;
    // QProcess's exit code means nothing after a crash, so that case gives -1.
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.stderrText = QString::fromUtf8(process.readAllStandardError());
    return r;
}

void PlayDir::useScreen(int width, int height) {
    const QString config = path(QStringLiteral("screen.json"));
    write(QStringLiteral("screen.json"),
          QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2,)"
                         R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
              .arg(width)
              .arg(height)
              .toUtf8());
    // The full path keeps the file findable when a play starts in a subfolder. The setting holds
    // for later plays until the next call, which overwrites screen.json.
    platform_ = QStringLiteral("offscreen:configfile=") + config;
}

// An unreadable file, broken JSON or a top level other than an object gives an empty object, not
// an error.
QJsonObject PlayDir::state(const QString& relative) const {
    QFile f(path(relative));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QImage PlayDir::screenshot(const QString& relative) const { return QImage(path(relative)); }

}  // namespace pamuri::testing
