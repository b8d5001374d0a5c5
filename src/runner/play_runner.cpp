// The runner's commands. Keys go to the main window's accelerators and the menu bar's mnemonics
// first, as a user's keys do, so that they are consumed before the view sees them, and then to the
// widget that has the keys.
#include "runner/play_runner.h"

#include "shell/commands.h"
#include "shell/child_mode.h"
#include "shell/edit_tools.h"
#include "shell/paint_recovery.h"
#include "shell/progress_keeper.h"
#include "shell/pamuri_app.h"
#include "shell/speech_controller.h"
#include "runner/state_json.h"
#include "check/question_count.h"
#include "world/picture_file.h"

#include <QElapsedTimer>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRegularExpression>
#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

namespace pamuri {

namespace {

using Failure = std::runtime_error;

// An expect line that does not hold: the run fails with exit code 1.
struct Unexpected : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "FIELD=VALUE" pairs; a value in double quotes may hold blanks.
QList<QPair<QString, QString>> expectations(const QString& text) {
    static const QRegularExpression pair(QStringLiteral("(\\w+)=(\"([^\"]*)\"|\\S*)"));
    QList<QPair<QString, QString>> out;
    QString rest = text;
    for (const auto& m : pair.globalMatch(text)) {
        out.append({m.captured(1), m.captured(3).isNull() ? m.captured(2) : m.captured(3)});
        rest.remove(m.captured(0));
    }
    if (!rest.trimmed().isEmpty()) throw Failure("expect wants FIELD=VALUE pairs, not: " + rest.trimmed().toStdString());
    return out;
}

// A field's value as an expect line writes it: numbers as numbers, texts without the line end
// that a script line keeps, codes as their character.
QString shown(const QJsonValue& v) {
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isNull()) return QStringLiteral("null");
    QString s = v.toString();
    while (s.endsWith(u'\n') || s.endsWith(u'\r')) s.chop(1);
    return s;
}

QString quotedIfText(const QJsonValue& v, const QString& s) { return v.isString() ? '"' + s + '"' : s; }

int toInt(const QString& s) {
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok) throw Failure("not a number: " + s.toStdString());
    return v;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw Failure("cannot write " + path.toStdString() + ": " + f.errorString().toStdString());
}

}  // namespace

int PlayRunner::run(const QString& playFile) {
    QFile f(playFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(playFile), qPrintable(f.errorString()));
        return 2;
    }
    // Read whole first: a play file may come through a pipe, where a stream can seem at its end
    // before the writer has written anything. No play file is anywhere near the limit.
    constexpr qint64 kLongest = 64 << 20;
    const QByteArray bytes = f.read(kLongest + 1);
    if (f.error() != QFileDevice::NoError) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(playFile), qPrintable(f.errorString()));
        return 2;
    }
    if (bytes.size() > kLongest) {
        std::fprintf(stderr, "%s: longer than a play file can be (64 MiB)\n", qPrintable(playFile));
        return 2;
    }
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    int number = 0;
    flush();
    for (const QString& line : std::as_const(lines)) {
        ++number;
        try {
            const bool goOn = runLine(line);
            if (goOn) flush();
            // A dialog the line opened without an answer fails the line once the command is done.
            if (auto failure = app_.queuedDialogs()->takeFailure()) throw Failure(*failure);
            if (!goOn) return 0;
        } catch (const Unexpected& e) {
            std::fprintf(stderr, "line %d: %s\n", number, e.what());
            return 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "line %d: %s\n", number, e.what());
            return 2;
        }
    }
    return 0;
}

// The runner's commands by name, each taking the words of its line.
const std::vector<std::pair<QStringView, PlayRunner::Command>>& PlayRunner::commands() {
    static const std::vector<std::pair<QStringView, Command>> table = {
        {u"key", &PlayRunner::keyLine},         {u"menu", &PlayRunner::menuLine},
        {u"dialog", &PlayRunner::dialogLine},   {u"click", &PlayRunner::clickLine},
        {u"tick", &PlayRunner::tickLine},       {u"resize", &PlayRunner::resizeLine},
        {u"windowsize", &PlayRunner::windowSizeLine},
        {u"paint", &PlayRunner::paintLine},     {u"zoom", &PlayRunner::zoomLine},
        {u"screenshot", &PlayRunner::screenshotLine}, {u"windowshot", &PlayRunner::windowshotLine},
        {u"state", &PlayRunner::stateLine},     {u"expect", &PlayRunner::expectLine},
        {u"start", &PlayRunner::startLine},     {u"copy", &PlayRunner::copyLine},
        {u"move", &PlayRunner::copyLine},       {u"progress", &PlayRunner::progressLine},
        {u"recovery", &PlayRunner::recoveryLine}, {u"awaitreload", &PlayRunner::awaitReloadLine},
        {u"option", &PlayRunner::optionLine},   {u"speech", &PlayRunner::speechLine},
        {u"awaitspeech", &PlayRunner::awaitSpeechLine},
    };
    return table;
}

void PlayRunner::Line::need(qsizetype lo, qsizetype hi) const {
    if (args.size() < lo || args.size() > hi) throw Failure("wrong number of arguments for " + word.toStdString());
}

bool PlayRunner::runLine(const QString& raw) {
    const QString text = raw.trimmed();
    if (text.isEmpty() || text.startsWith(u'#')) return true;
    Line line;
    line.word = text.section(u' ', 0, 0);
    line.rest = text.section(u' ', 1).trimmed();
    line.args = line.rest.split(u' ', Qt::SkipEmptyParts);
    for (const auto& [name, command] : commands())
        if (name == line.word) return (this->*command)(line);
    throw Failure("unknown command: " + line.word.toStdString());
}

// Input: keys, menu commands, dialog answers, clicks and the clock.

bool PlayRunner::keyLine(const Line& line) {
    line.need(1, 1);
    key(line.args[0]);
    return true;
}

bool PlayRunner::menuLine(const Line& line) {
    line.need(1, 1);
    const int id = commandByName(line.args[0].toLatin1().constData());
    QAction* action = id ? app_.frame().actionFor(id) : nullptr;
    if (!action) throw Failure("no such command: " + line.args[0].toStdString());
    action->trigger();
    // A close that a question kept back leaves the window open, and the run goes on.
    return !(id == ID_APP_EXIT && !app_.frame().isVisible());
}

bool PlayRunner::dialogLine(const Line& line) {
    if (line.rest.isEmpty()) throw Failure("dialog needs a path or cancel");
    app_.queuedDialogs()->queue(line.rest == u"cancel" ? std::nullopt
                                                       : std::optional<std::string>(line.rest.toStdString()));
    return true;
}

bool PlayRunner::clickLine(const Line& line) {
    line.need(2, 2);
    click(toInt(line.args[0]), toInt(line.args[1]));
    return true;
}

bool PlayRunner::tickLine(const Line& line) {
    line.need(1, 2);
    const int id = toInt(line.args[0]);
    const int count = line.args.size() > 1 ? toInt(line.args[1]) : 1;
    for (int i = 0; i < count; ++i) {
        if (!app_.manualTimers()->period(static_cast<unsigned>(id))) continue;
        app_.view().OnTimer(static_cast<unsigned>(id));
        app_.frame().viewWidget()->showSurface();
        flush();
    }
    return true;
}

// The window: its size, a paint, the zoom, and pictures of the surface and of the screen.

bool PlayRunner::resizeLine(const Line& line) {
    line.need(2, 2);
    resizeClient(toInt(line.args[0]), toInt(line.args[1]));
    return true;
}

bool PlayRunner::windowSizeLine(const Line& line) {
    // The window's view area dragged to a size by the user: the game keeps its client area.
    line.need(2, 2);
    const int width = toInt(line.args[0]), height = toInt(line.args[1]);
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide)
        throw Failure("the window's view area is 1 to " + std::to_string(kMaxPictureSide) + " pixels a side");
    CMainFrame& frame = app_.frame();
    frame.resize(frame.size() + QSize(width, height) - frame.viewWidget()->size());
    return true;
}

bool PlayRunner::paintLine(const Line& line) {
    line.need(0, 0);
    app_.frame().invalidate(FrameWindow::Erase::Yes);
    return true;
}

bool PlayRunner::zoomLine(const Line& line) {
    line.need(1, 1);
    const int factor = toInt(line.args[0]);
    if (factor < 1 || factor > 3) throw Failure("the zoom factor is 1, 2 or 3");
    if (!app_.frame().setZoom(factor))
        throw Failure("zoom " + std::to_string(factor) + " does not fit the screen: the window would be larger than it");
    return true;
}

bool PlayRunner::screenshotLine(const Line& line) {
    if (line.rest.isEmpty()) throw Failure("screenshot needs a file");
    if (!app_.view().surface().image().save(line.rest, "PNG"))
        throw Failure("cannot write " + line.rest.toStdString());
    return true;
}

bool PlayRunner::windowshotLine(const Line& line) {
    if (line.rest.isEmpty()) throw Failure("windowshot needs a file");
    if (!app_.frame().viewWidget()->grab().toImage().save(line.rest, "PNG"))
        throw Failure("cannot write " + line.rest.toStdString());
    return true;
}

// The game's state, written out or compared.

bool PlayRunner::stateLine(const Line& line) {
    if (line.rest.isEmpty()) throw Failure("state needs a file");
    writeFile(line.rest, QJsonDocument(runStateToJson(app_)).toJson(QJsonDocument::Indented));
    return true;
}

bool PlayRunner::expectLine(const Line& line) {
    const auto pairs = expectations(line.rest);
    if (pairs.isEmpty()) throw Failure("expect needs FIELD=VALUE pairs");
    const QJsonObject state = runStateToJson(app_);
    for (const auto& [field, want] : pairs) {
        if (!state.contains(field)) throw Failure("no such field in the state: " + field.toStdString());
        const QJsonValue v = state[field];
        const QString got = shown(v);
        if (got != want)
            throw Unexpected("expected " + field.toStdString() + "=" + quotedIfText(v, want).toStdString() +
                             ", got " + quotedIfText(v, got).toStdString());
    }
    return true;
}

// The world and the files beside it: where she starts, maps changed under the game, progress and
// kept paint.

bool PlayRunner::startLine(const Line& line) {
    if (line.rest.isEmpty()) throw Failure("start needs a map name");
    start(line.rest);
    return true;
}

bool PlayRunner::copyLine(const Line& line) {
    line.need(2, 2);
    replaceFile(line.args[0], line.args[1], line.word == u"move");
    return true;
}

bool PlayRunner::progressLine(const Line& line) {
    // A family's progress, from or to a file of the play file's choosing.
    line.need(2, 2);
    if (line.args[0] == u"save") {
        if (!app_.progress().save(line.args[1]))
            throw Failure("cannot write the progress to " + line.args[1].toStdString());
    } else if (line.args[0] == u"load") {
        app_.progress().load(line.args[1]);
    } else {
        throw Failure("progress load FILE or progress save FILE");
    }
    return true;
}

bool PlayRunner::recoveryLine(const Line& line) {
    // Unsaved paint kept aside from now on, as on the desktop, and what was kept offered.
    line.need(1, 1);
    if (line.args[0] != u"on") throw Failure("recovery on");
    app_.recovery().setOn(true);
    app_.recovery().offer();
    return true;
}

bool PlayRunner::awaitReloadLine(const Line& line) {
    line.need(0, 1);
    awaitReload(line.args.isEmpty() ? 3000 : toInt(line.args[0]));
    return true;
}

// The options for families and read-aloud, off at the start of every run.

bool PlayRunner::optionLine(const Line& line) {
    line.need(2, 2);
    if (line.args[1] != u"on" && line.args[1] != u"off") throw Failure("an option is on or off");
    if (line.args[0] != u"kind") throw Failure("no such option: " + line.args[0].toStdString());
    // The world's questions are counted here at once, so that a run is the same each time.
    if (line.args[1] == u"on" && !countedQuestions_) {
        countedQuestions_ = true;
        if (const auto n = check::reachableQuestions(QDir::currentPath().toStdString(), GameState().mapBaseName))
            app_.view().setReachableQuestions(*n);
    }
    app_.view().setForSmallChildren(line.args[1] == u"on");
    app_.frame().viewWidget()->showSurface();
    return true;
}

bool PlayRunner::speechLine(const Line& line) {
    line.need(1, 1);
    if (line.args[0] != u"on" && line.args[0] != u"off") throw Failure("speech is on or off");
    if (line.args[0] == u"on" && !app_.speech().available()) throw Failure("no speech: " + app_.speech().problem());
    app_.speech().setEnabled(line.args[0] == u"on");
    return true;
}

bool PlayRunner::awaitSpeechLine(const Line& line) {
    line.need(0, 1);
    awaitSpeech(line.args.isEmpty() ? 20000 : toInt(line.args[0]));
    return true;
}

// As the shortcut map takes a key: the widget with the keys may claim it first, by accepting the
// ShortcutOverride event; then the main window's accelerators and the menu bar's mnemonics take
// it, while the main window is the active one and no menu is open. A menu opened by its mnemonic
// starts at its first item, as from the keyboard.
bool PlayRunner::shortcut(QWidget* target, int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent override(QEvent::ShortcutOverride, qtKey, mods, text);
    override.ignore();
    QCoreApplication::sendEvent(target, &override);
    if (override.isAccepted() || QApplication::activePopupWidget()) return false;
    if (QWidget* active = QApplication::activeWindow(); active && active != &app_.frame()) return false;
    const QKeySequence pressed(QKeyCombination(mods, static_cast<Qt::Key>(qtKey)));
    for (QAction* a : app_.frame().actions()) {
        if (!a->isEnabled() || !a->shortcuts().contains(pressed)) continue;
        a->trigger();
        return true;
    }
    QMenuBar* bar = app_.frame().menuBar();
    if (!bar || mods != Qt::AltModifier) return false;
    for (QAction* a : bar->actions()) {
        if (!a->isEnabled() || !a->isVisible() || QKeySequence::mnemonic(a->text()) != pressed) continue;
        bar->setActiveAction(a);
        if (QMenu* menu = a->menu(); menu && menu->isVisible()) {
            QKeyEvent first(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &first);
        }
        return true;
    }
    return false;
}

void PlayRunner::key(const QString& keys) {
    const QKeySequence sequence(keys, QKeySequence::PortableText);
    if (sequence.isEmpty() || sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        throw Failure("not a key: " + keys.toStdString());
    const int qtKey = sequence[0].key();
    const Qt::KeyboardModifiers mods = sequence[0].keyboardModifiers();
    // Where a keyboard would send the key: to an open menu, to the menu bar while it has the keys
    // (after Alt, or Esc out of one of its menus), else to the view.
    QWidget* target = QApplication::activePopupWidget();
    if (QWidget* focus = QApplication::focusWidget(); !target && focus && focus->window() == &app_.frame())
        target = focus;
    if (!target) target = app_.frame().viewWidget();
    const QString text = (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde &&
                          !(mods & ~Qt::ShiftModifier & ~Qt::KeypadModifier))
                             ? QString(QChar(qtKey))
                             : QString();
    if (shortcut(target, qtKey, mods, text)) return;
    // A menu command's shortcut that another window kept from its command would reach the view as a
    // plain key: the run cannot go on as the player's would.
    if (QWidget* active = QApplication::activeWindow();
        active && active != &app_.frame() && !QApplication::activePopupWidget()) {
        const QKeySequence pressed(QKeyCombination(mods, static_cast<Qt::Key>(qtKey)));
        for (const QAction* action : app_.frame().actions())
            if (action->isEnabled() && action->shortcuts().contains(pressed))
                throw Failure("the key " + keys.toStdString() +
                              " is a menu shortcut, but the window did not take it (another window is active)");
    }
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QCoreApplication::sendEvent(target, &release);
}

void PlayRunner::start(const QString& name) {
    // As the game starts its first map: the next paint reads the picture and the script, and the
    // talk begins.
    GameState& s = app_.view().state();
    s.mapBaseName = name.toStdString();
    s.firstDrawDone = 0;
    s.placeOnLoad = 1;
    app_.frame().invalidate(FrameWindow::Erase::Yes);
    flush();
    if (s.firstDrawDone < 1) app_.view().Paint();
    flush();
    if (s.mapBaseName != name.toStdString() || s.sceneWidth <= 0)
        throw Failure("cannot start " + name.toStdString());
}

void PlayRunner::click(int x, int y) {
    QWidget* target = app_.frame().viewWidget();
    const QPointF local(x, y);
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

void PlayRunner::resizeClient(int width, int height) {
    if (width < 0 || height < 0) throw Failure("a size cannot be negative");
    // The limits of a picture: no picture needs a larger window, and the surfaces follow its size.
    if (!sizeWithinLimits(width, height))
        throw Failure("the view cannot be " + std::to_string(width) + " x " + std::to_string(height) +
                      ": more than " + std::to_string(kMaxPictureSide) + " pixels a side or " +
                      std::to_string(kMaxPicturePixels) + " pixels");
    // The size is the game's client area; the widget shows it zoomed.
    app_.frame().setClientSize(QSize(width, height));
    flush();
    // The window has a smallest size (its menu bar, the window manager's rules).
    const QSize now = app_.view().clientSize();
    if (now != QSize(width, height))
        throw Failure("the view cannot be " + std::to_string(width) + " x " + std::to_string(height) +
                      "; it is " + std::to_string(now.width()) + " x " + std::to_string(now.height()));
}

// What a paint program or an editor does when it saves: copy writes into the file as it is, move
// puts a new file in its place.
// Only regular files are copied, and none larger than the largest picture's file: a device or a
// pipe could be read for ever.
constexpr qint64 kLargestCopy = 320LL * 1024 * 1024;

void PlayRunner::replaceFile(const QString& from, const QString& to, bool move) {
    const QFileInfo info(from);
    if (!info.exists()) throw Failure("cannot read " + from.toStdString());
    if (!info.isFile()) throw Failure("cannot copy " + from.toStdString() + ": not a regular file");
    if (info.size() > kLargestCopy)
        throw Failure("cannot copy " + from.toStdString() + ": larger than " +
                      std::to_string(kLargestCopy / (1024 * 1024)) + " MiB");
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) throw Failure("cannot read " + from.toStdString());
    // The size is read again: the file may have grown since.
    const QByteArray bytes = source.read(kLargestCopy + 1);
    if (bytes.size() > kLargestCopy)
        throw Failure("cannot copy " + from.toStdString() + ": larger than " +
                      std::to_string(kLargestCopy / (1024 * 1024)) + " MiB");
    if (!move) {
        writeFile(to, bytes);
        return;
    }
    const QString fresh = to + QStringLiteral(".new");
    writeFile(fresh, bytes);
    if (!QFile::remove(to) || !QFile::rename(fresh, to)) throw Failure("cannot replace " + to.toStdString());
}

// Waits, handling events, until the file watcher has reloaded the map once more.
void PlayRunner::awaitReload(int ms) {
    EditTools& tools = app_.frame().editTools();
    const int before = tools.watcherReloads();
    QElapsedTimer clock;
    clock.start();
    while (tools.watcherReloads() == before) {
        if (clock.elapsed() > ms) throw Failure("no reload within " + std::to_string(ms) + " ms");
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    flush();
}

// Waits, handling events, until every line asked for has been made and heard to its end.
void PlayRunner::awaitSpeech(int ms) {
    QElapsedTimer clock;
    clock.start();
    flush();
    while (!app_.speech().idle()) {
        if (clock.elapsed() > ms) throw Failure("still speaking after " + std::to_string(ms) + " ms");
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    flush();
}

void PlayRunner::flush() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

}  // namespace pamuri
