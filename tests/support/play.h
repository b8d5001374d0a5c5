// Runs the game's play runner in a scratch start directory, for end-to-end tests.
#pragma once

#include "bmp_writer.h"

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QProcessEnvironment>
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
    // Runs `pamuri --play` with the given commands, started in this directory or in a folder of it.
    PlayResult play(const QString& commands, const QStringList& extraArgs = {},
                    const QString& startFolder = QString()) const;
    // Runs the next plays on an offscreen screen of this size instead of the platform's default.
    void useScreen(int width, int height);
    // Sets a variable of the environment the next plays run in.
    void setEnv(const QString& name, const QString& value) { env_.insert(name, value); }
    // The JSON a `state` command wrote, and the picture a `screenshot` command wrote.
    QJsonObject state(const QString& relative) const;
    QImage screenshot(const QString& relative) const;

private:
    QTemporaryDir dir_;
    QString platform_ = QStringLiteral("offscreen");
    QProcessEnvironment env_;
};

}  // namespace pamuri::testing
