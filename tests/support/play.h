// Runs the game's play runner in a scratch start directory, for end-to-end tests.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

namespace pamuri::testing {

struct PlayResult {
    int exitCode = -1;
    QString stderrText;
};

class PlayDir {
public:
    PlayDir();
    QString path(const QString& relative = QString()) const;
    // Writes a file (folders made as needed).
    void write(const QString& relative, const QByteArray& bytes) const;
    // Runs `pamuri --play` with the given commands in this directory.
    PlayResult play(const QString& commands, const QStringList& extraArgs = {}) const;
    // The JSON a `state` command wrote, and the picture a `screenshot` command wrote.
    QJsonObject state(const QString& relative) const;
    QImage screenshot(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

// A BMP file of the given pixels, written by hand so that the tests control every header field.
// bits is 1, 4, 8, 16, 24 or 32; palette colours as 0xRRGGBB; topDown stores the rows first to last.
QByteArray bmpFile(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
                   const std::vector<std::uint32_t>& indicesOrColours, bool topDown = false);

}  // namespace pamuri::testing
