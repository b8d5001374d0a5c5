// The play runner: runs a file of commands through the real application, one a line, for
// end-to-end tests and for map authors' playtests.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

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
    // A line of the file: its command word, the rest of it, and the rest in words.
    struct Line {
        QString word, rest;
        QStringList args;
        // Throws unless the line has from lo to hi arguments.
        void need(qsizetype lo, qsizetype hi) const;
    };
    // A command throws std::runtime_error with the reason when its line cannot be taken, and
    // returns false when the run ends here.
    using Command = bool (PlayRunner::*)(const Line&);
    static const std::vector<std::pair<QStringView, Command>>& commands();
    bool runLine(const QString& line);
    bool keyLine(const Line& line);
    bool menuLine(const Line& line);
    bool dialogLine(const Line& line);
    bool clickLine(const Line& line);
    bool tickLine(const Line& line);
    bool resizeLine(const Line& line);
    bool windowSizeLine(const Line& line);
    bool paintLine(const Line& line);
    bool zoomLine(const Line& line);
    bool screenshotLine(const Line& line);
    bool windowshotLine(const Line& line);
    bool stateLine(const Line& line);
    bool expectLine(const Line& line);
    bool startLine(const Line& line);
    bool copyLine(const Line& line);
    bool progressLine(const Line& line);
    bool recoveryLine(const Line& line);
    bool awaitReloadLine(const Line& line);
    bool optionLine(const Line& line);
    bool speechLine(const Line& line);
    bool awaitSpeechLine(const Line& line);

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
    bool countedQuestions_ = false;  // for small children: the world's questions were counted
};

}  // namespace pamuri
