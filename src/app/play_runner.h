// The play runner: runs a file of commands through the real application, one a line, for
// end-to-end tests and for map authors' playtests.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

namespace pamuri {

class CPamuriApp;

class PlayRunner {
public:
    explicit PlayRunner(CPamuriApp& app) : app_(app) {}
    // Runs the commands of the file; returns the process exit code: 0 after the last line or the
    // exit command, 1 for an expect line that does not hold, 2 for a line that cannot be taken
    // (both reported as "line N: reason" on stderr).
    int run(const QString& playFile);

private:
    // Throws std::runtime_error with the reason when the line cannot be taken; returns false
    // when the run ends here.
    bool runLine(const QString& line);
    void key(const QString& keys);
    bool shortcut(QWidget* target, int qtKey, Qt::KeyboardModifiers mods, const QString& text);
    void start(const QString& name);
    void click(int x, int y);
    void resizeClient(int width, int height);
    void replaceFile(const QString& from, const QString& to, bool move);
    void awaitReload(int ms);
    void awaitSpeech(int ms);
    void flush();

    CPamuriApp& app_;
};

}  // namespace pamuri
