// Small map pictures and scripts written into a scratch folder, for the tests of the map changes.
#pragma once

#include "../support/bmp_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace pamuri::testing {

// Colours as the BMP writer takes them, 0xRRGGBB.
inline constexpr std::uint32_t kOlive = 0x808000;  // a path
inline constexpr std::uint32_t kGrey = 0x404040;   // not in the terrain table: a wall
inline constexpr std::uint32_t kRed = 0xFF0000;    // the red answer colour

struct Dot {
    int x, y;
    std::uint32_t rgb;
};

inline void writeBytes(const std::string& path, const QByteArray& bytes) {
    const QString p = QString::fromStdString(path);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path);
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    writeBytes(path, QByteArray::fromStdString(bytes));
}

// A 24-bit picture of one colour with a few dots of others.
inline QByteArray picture(int w, int h, std::uint32_t ground, std::initializer_list<Dot> dots = {}) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, ground);
    for (const Dot& d : dots) pixels[static_cast<std::size_t>(d.y) * w + d.x] = d.rgb;
    return bmpFile(w, h, 24, {}, pixels);
}

// A scratch folder of maps, named by their stem and grid cell: map("1-2") is <folder>/m1-2.
class MapFolder {
public:
    MapFolder() {
        if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
    }
    std::string map(const std::string& cell) const { return (dir_.path() + "/m").toStdString() + cell; }
    std::string file(const std::string& name) const {
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }
    // The picture of map(cell), w by h in one colour.
    void picture(const std::string& cell, int w, int h, std::uint32_t ground,
                 std::initializer_list<Dot> dots = {}) const {
        writeBytes(map(cell) + ".bmp", testing::picture(w, h, ground, dots));
    }

private:
    QTemporaryDir dir_;
};

}  // namespace pamuri::testing
