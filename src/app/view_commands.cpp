// pamuri --overlay, --atlas and --check --diff: each checks the world as --check does and draws or
// compares what the searches found. Exit 0 when done, 2 when the world cannot be checked or the
// output not written.
#include "app/view_commands.h"

#include "check/picture_cache.h"
#include "check/world_check.h"
#include "check/world_views.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <optional>

namespace pamuri {

namespace {

// Tells the caller that no result came out; findings in the world do not lead to it, as a check
// that finds errors still ends in 0.
constexpr int kCannotRun = 2;

// Reports a failed check on stderr under the name in mode, so a caller that gets nullopt has no
// message left to print and just returns kCannotRun. Only a filled error counts as failure: a
// result full of findings is passed on.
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
    check::PictureCache pictures;
    for (const std::string& map : check::worldMaps(root)) {
        const std::optional<Bitmap> picture = pictures.read((root / (map + ".bmp")).string());
        // A picture that cannot be read gets no entry, so the result can be shorter than the list
        // of maps.
        if (!picture) continue;
        // Stays null for a map without a reach entry, and mapOverlay is called all the same.
        // Otherwise it points into r, which must outlive the loop.
        const check::MapReach* reach = nullptr;
        for (const check::MapReach& m : r.reach)
            if (m.map == map) reach = &m;
        std::vector<check::Finding> findings;
        // Only findings on the map's own picture are drawn; those on other files have no place on
        // it.
        for (const check::Finding& f : r.findings)
            if (f.file == map + ".bmp") findings.push_back(f);
        out.emplace_back(map, check::mapOverlay(*picture, reach, findings));
    }
    return out;
}

}  // namespace

// All overlays are drawn before the first is saved, so they are in memory together. The first
// failed write ends the run, and the files saved until then stay.
int runOverlay(const QString& dir, const QString& out, const QString& start) {
    const std::optional<check::CheckResult> r = checked("--overlay", dir, start);
    if (!r) return kCannotRun;
    for (const auto& [map, image] : overlays(dir, *r)) {
        const QString file = QDir(out).filePath(QString::fromStdString(map) + QStringLiteral(".png"));
        // The folder is made from the file's full path, not from out alone, because a map name
        // with a folder in it, such as a/b, ends up as a/b.png below out.
        if (!QDir().mkpath(QFileInfo(file).path()) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "pamuri --overlay: cannot write %s\n", qPrintable(file));
            return kCannotRun;
        }
        // Printed after the save has succeeded, so stdout lists just the files that were written.
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}

// Here out names the picture file itself, not a folder as in runOverlay, and a successful run
// prints nothing.
int runAtlas(const QString& dir, const QString& out, const QString& start) {
    const std::optional<check::CheckResult> r = checked("--atlas", dir, start);
    if (!r) return kCannotRun;
    const QImage atlas = check::worldAtlas(overlays(dir, *r), r->reach);
    if (!atlas.save(out, "PNG")) {
        std::fprintf(stderr, "pamuri --atlas: cannot write %s\n", qPrintable(out));
        return kCannotRun;
    }
    return 0;
}

// Both worlds are searched from the same start, so that differences come from the worlds; when the
// first cannot be checked the second is not tried. Changes do not alter the exit code: 0 means the
// comparison was made, and the last line gives the count, also when it is 0.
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
