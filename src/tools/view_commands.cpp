// pamuri --overlay, --atlas and --check --diff: each checks the world as --check does and draws or
// compares what the searches found. Exit 0 when done, 2 when the world cannot be checked or the
// output not written.
#include "tools/view_commands.h"

#include "world/picture_cache.h"
#include "check/world_check.h"
#include "check/world_views.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace pamuri {

namespace {

constexpr int kCannotRun = 2;
// Qt's PNG writer takes a quality of 80 as zlib's fastest level and 100 as no compression. The
// default level spends several times as long on a map of millions of pixels for a file a little
// smaller; a picture whose rows do not compress at all (noise, a photograph) is stored as it is,
// which is as small and twice as fast again. Any PNG reader reads the same pixels either way.
constexpr int kFastPng = 80, kStoredPng = 100;

// Whether a sample of the picture's rows, spread over its height and taken as the red, green and
// blue bytes a PNG holds, shrinks under zlib's fastest level by at least a tenth.
bool compresses(const QImage& image) {
    constexpr int kRows = 32, kMostPixels = (1 << 20) / kRows / 3;
    QByteArray sample;
    const int rows = std::min(kRows, image.height()), width = std::min(kMostPixels, image.width());
    for (int k = 0; k < rows; ++k) {
        const int y = static_cast<int>(static_cast<qint64>(k) * image.height() / rows);
        const QImage row = image.copy(0, y, width, 1).convertToFormat(QImage::Format_RGB888);
        sample.append(reinterpret_cast<const char*>(row.constScanLine(0)), qsizetype{width} * 3);
    }
    return sample.isEmpty() || qCompress(sample, 1).size() < sample.size() * 9 / 10;
}

std::optional<check::CheckResult> checked(const char* mode, const QString& dir, const QString& start) {
    check::CheckOptions o;
    o.dir = std::filesystem::path(dir.toStdString());
    o.start = start.toStdString();
    check::CheckResult r = check::checkWorld(o, {});
    if (!r.error.empty()) {
        std::fprintf(stderr, "pamuri %s: %s\n", mode, r.error.c_str());
        return std::nullopt;
    }
    return r;
}

// Every map of the world drawn with what she reaches of it; maps she never enters are all
// hatched.
std::vector<std::pair<std::string, QImage>> overlays(const QString& dir, const check::CheckResult& r) {
    std::vector<std::pair<std::string, QImage>> out;
    const std::filesystem::path root(dir.toStdString());
    PictureCache pictures;
    for (const std::string& map : check::worldMaps(root)) {
        const std::optional<Bitmap> picture = pictures.read((root / (map + ".bmp")).string());
        if (!picture) continue;
        const check::MapReach* reach = nullptr;
        for (const check::MapReach& m : r.reach)
            if (m.map == map) reach = &m;
        std::vector<check::Finding> findings;
        for (const check::Finding& f : r.findings)
            if (f.file == map + ".bmp") findings.push_back(f);
        out.emplace_back(map, check::mapOverlay(*picture, reach, findings));
    }
    return out;
}

// Writes the picture through a file beside the target that replaces it only when whole, as a saved
// map is written: only a regular file or a new path, never a pipe or a device, which would block or
// be replaced by a plain file. The reason of a failure, or nothing.
std::optional<QString> writePng(const QImage& image, const QString& path) {
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile()) return QStringLiteral("not a regular file");
    if (!QDir().mkpath(existing.path())) return QStringLiteral("cannot make its folder");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    QImageWriter writer(&file, "PNG");
    writer.setQuality(compresses(image) ? kFastPng : kStoredPng);
    if (!writer.write(image)) {
        file.cancelWriting();
        return QStringLiteral("the picture could not be written");
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

}  // namespace

int runOverlay(const QString& dir, const QString& out, const QString& start) {
    const std::optional<check::CheckResult> r = checked("--overlay", dir, start);
    if (!r) return kCannotRun;
    for (const auto& [map, image] : overlays(dir, *r)) {
        const QString file = QDir(out).filePath(QString::fromStdString(map) + QStringLiteral(".png"));
        if (const std::optional<QString> failed = writePng(image, file)) {
            std::fprintf(stderr, "pamuri --overlay: cannot write %s: %s\n", qPrintable(file), qPrintable(*failed));
            return kCannotRun;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}

int runAtlas(const QString& dir, const QString& out, const QString& start) {
    // Refused before the world is checked, which can take a while.
    const QFileInfo target(out);
    if (target.exists() && !target.isFile()) {
        std::fprintf(stderr, "pamuri --atlas: cannot write %s: not a regular file\n", qPrintable(out));
        return kCannotRun;
    }
    const std::optional<check::CheckResult> r = checked("--atlas", dir, start);
    if (!r) return kCannotRun;
    const std::vector<QImage> pages = check::worldAtlas(overlays(dir, *r), r->reach);
    // A world too large for one picture goes on pages beside OUT: OUT-1.png, OUT-2.png, ...
    const QString stem = out.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? out.chopped(4) : out;
    std::vector<QString> files;
    for (std::size_t k = 0; k < pages.size(); ++k)
        files.push_back(pages.size() == 1 ? out : stem + QStringLiteral("-%1.png").arg(k + 1));
    for (std::size_t k = 0; k < pages.size(); ++k)
        if (const std::optional<QString> failed = writePng(pages[k], files[k])) {
            std::fprintf(stderr, "pamuri --atlas: cannot write %s: %s\n", qPrintable(files[k]), qPrintable(*failed));
            return kCannotRun;
        }
    if (pages.size() > 1)
        std::printf("the world is too large for one picture with every map visible: %zu pages, %s to %s\n",
                    pages.size(), qPrintable(files.front()), qPrintable(files.back()));
    return 0;
}

int runDiff(const QString& before, const QString& after, const QString& start) {
    const std::optional<check::CheckResult> a = checked("--check --diff", before, start);
    if (!a) return kCannotRun;
    const std::optional<check::CheckResult> b = checked("--check --diff", after, start);
    if (!b) return kCannotRun;
    const std::vector<std::string> lines =
        check::worldDiff({before.toStdString(), a->findings, a->reach}, {after.toStdString(), b->findings, b->reach});
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    std::printf("%zu change(s)\n", lines.size());
    return 0;
}

}  // namespace pamuri
