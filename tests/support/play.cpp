// The play runner driver and a hand-made BMP writer for the tests.
#include "play.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <stdexcept>

namespace pamuri::testing {

PlayDir::PlayDir() {
    if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
}

QString PlayDir::path(const QString& relative) const {
    return relative.isEmpty() ? dir_.path() : dir_.filePath(relative);
}

void PlayDir::write(const QString& relative, const QByteArray& bytes) const {
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + p.toStdString());
}

PlayResult PlayDir::play(const QString& commands, const QStringList& extraArgs) const {
    write(QStringLiteral("run.play"), commands.toUtf8());
    QProcess process;
    process.setWorkingDirectory(dir_.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral(".config")));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PAMURI_BINARY), QStringList{QStringLiteral("--play"), QStringLiteral("run.play")} + extraArgs);
    process.waitForFinished(120000);
    PlayResult r;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.stderrText = QString::fromUtf8(process.readAllStandardError());
    return r;
}

QJsonObject PlayDir::state(const QString& relative) const {
    QFile f(path(relative));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QImage PlayDir::screenshot(const QString& relative) const { return QImage(path(relative)); }

namespace {
void put16(QByteArray& b, int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
void put32(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}
}  // namespace

QByteArray bmpFile(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
                   const std::vector<std::uint32_t>& pixels, bool topDown) {
    const int rowBytes = ((bits * width + 31) / 32) * 4;
    QByteArray rows;
    for (int i = 0; i < height; ++i) {
        const int y = topDown ? i : height - 1 - i;
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = pixels[static_cast<std::size_t>(y * width + x)];
            switch (bits) {
            case 1: row[x / 8] = char(row[x / 8] | (v & 1) << (7 - x % 8)); break;
            case 4: row[x / 2] = char(row[x / 2] | (v & 15) << (x % 2 ? 0 : 4)); break;
            case 8: row[x] = char(v); break;
            case 16: row[2 * x] = char(v & 0xFF); row[2 * x + 1] = char(v >> 8); break;
            case 24: for (int c = 0; c < 3; ++c) row[3 * x + c] = char((v >> (8 * c)) & 0xFF); break;
            case 32: for (int c = 0; c < 4; ++c) row[4 * x + c] = char((v >> (8 * c)) & 0xFF); break;
            default: throw std::runtime_error("bad depth");
            }
        }
        rows += row;
    }
    QByteArray info;
    put32(info, 40);
    put32(info, static_cast<std::uint32_t>(width));
    put32(info, static_cast<std::uint32_t>(topDown ? -height : height));
    put16(info, 1);
    put16(info, bits);
    put32(info, 0);
    put32(info, static_cast<std::uint32_t>(rows.size()));
    put32(info, 2835);
    put32(info, 2835);
    put32(info, static_cast<std::uint32_t>(palette.size()));
    put32(info, 0);
    for (std::uint32_t c : palette) put32(info, c & 0xFFFFFF);  // stored as B, G, R, 0
    QByteArray file("BM");
    put32(file, static_cast<std::uint32_t>(14 + info.size() + rows.size()));
    put32(file, 0);
    put32(file, static_cast<std::uint32_t>(14 + info.size()));
    return file + info + rows;
}

}  // namespace pamuri::testing
