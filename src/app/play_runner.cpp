// The runner's commands. Keys go through Qt's shortcut map first, as a user's keys do, so that the
// accelerators are consumed before the view sees them, and then to the widget that has the keys.
#include "app/play_runner.h"

#include "app/commands.h"
#include "app/pamuri_app.h"
#include "app/state_json.h"
#include "world/picture_file.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTextStream>
#include <cstdio>
#include <stdexcept>

// Qt's own entry to its shortcut map, exported for synthesised key events.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace pamuri {

namespace {

using Failure = std::runtime_error;

// The whole word must be a number, so "12px" throws rather than counting as 12, and run reports
// the reason with the line number.
int toInt(const QString& s) {
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok) throw Failure("not a number: " + s.toStdString());
    return v;
}

// Replaces a file that is already there. Taking fewer bytes than were handed over counts as a
// failure, just as failing to open does.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw Failure("cannot write " + path.toStdString() + ": " + f.errorString().toStdString());
}

}  // namespace

// Stops at the first line that fails, so later commands never run on a state the play file did not
// expect. Failures arrive as exceptions from runLine and its helpers and become exit code 2 here.
int PlayRunner::run(const QString& playFile) {
    QFile f(playFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(playFile), qPrintable(f.errorString()));
        return 2;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    int number = 0;
    // Events left over from starting the window are handled before the first command acts on it.
    flush();
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Counted before the line runs, blank and comment lines included, so the reported number
        // matches an editor's.
        ++number;
        try {
            // The exit command skips the flush but not the dialog check below, so a dialog left
            // unanswered while closing still gives 2 instead of 0.
            const bool goOn = runLine(line);
            if (goOn) flush();
            // A dialog the line opened without an answer fails the line once the command is done.
            if (auto failure = app_.queuedDialogs()->takeFailure()) throw Failure(*failure);
            if (!goOn) return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "line %d: %s\n", number, e.what());
            return 2;
        }
    }
    return 0;
}

// The first space ends the command word. Commands that take a path use rest, which keeps inner
// spaces: "dialog my map.bmp" queues "my map.bmp". The others use args, so "tick 5 3" gives "5"
// and "3".
bool PlayRunner::runLine(const QString& raw) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) return true;
    const QString word = line.section(u' ', 0, 0);
    const QString rest = line.section(u' ', 1).trimmed();
    const QStringList args = rest.split(u' ', Qt::SkipEmptyParts);
    auto need = [&](qsizetype lo, qsizetype hi) {
        if (args.size() < lo || args.size() > hi)
            throw Failure("wrong number of arguments for " + word.toStdString());
    };

    if (word == u"key") {
        need(1, 1);
        key(args[0]);
    } else if (word == u"menu") {
        need(1, 1);
        const int id = commandByName(args[0].toLatin1().constData());
        // An id of 0 stands for an unknown name. A known command can still lack an action, and
        // both cases fail the line.
        QAction* action = id ? app_.frame().actionFor(id) : nullptr;
        if (!action) throw Failure("no such command: " + args[0].toStdString());
        // Triggering the action takes the same route as a user's choice, through
        // CMainFrame::OnCommand.
        action->trigger();
        if (id == ID_APP_EXIT) return false;
    } else if (word == u"dialog") {
        if (rest.isEmpty()) throw Failure("dialog needs a path or cancel");
        // The answer is queued ahead, so this line must come before the one that opens the dialog.
        // The bare word cancel is reserved; a file of that name needs a path such as ./cancel.
        app_.queuedDialogs()->queue(rest == u"cancel" ? std::nullopt
                                                      : std::optional<std::string>(rest.toStdString()));
    } else if (word == u"click") {
        need(2, 2);
        click(toInt(args[0]), toInt(args[1]));
    } else if (word == u"tick") {
        need(1, 2);
        const int id = toInt(args[0]);
        const int count = args.size() > 1 ? toInt(args[1]) : 1;
        for (int i = 0; i < count; ++i) {
            // Asked anew each round, because the handler may stop its own timer. If the first of
            // three ticks stops it, the other two do nothing, and the line still succeeds.
            if (!app_.manualTimers()->period(static_cast<unsigned>(id))) continue;
            app_.view().OnTimer(static_cast<unsigned>(id));
            app_.frame().viewWidget()->showSurface();
            flush();
        }
    } else if (word == u"resize") {
        need(2, 2);
        resizeClient(toInt(args[0]), toInt(args[1]));
    } else if (word == u"paint") {
        need(0, 0);
        app_.frame().invalidate(FrameWindow::Erase::Yes);
    } else if (word == u"state") {
        if (rest.isEmpty()) throw Failure("state needs a file");
        writeFile(rest, QJsonDocument(runStateToJson(app_)).toJson(QJsonDocument::Indented));
    } else if (word == u"screenshot") {
        if (rest.isEmpty()) throw Failure("screenshot needs a file");
        // The format is fixed to PNG, whatever the file name ends in.
        if (!app_.view().surface().image().save(rest, "PNG"))
            throw Failure("cannot write " + rest.toStdString());
    } else {
        throw Failure("unknown command: " + word.toStdString());
    }
    return true;
}

// Takes one key with its modifiers, such as Ctrl+O. A sequence of several keys, such as
// Ctrl+K,Ctrl+C, is refused.
void PlayRunner::key(const QString& keys) {
    const QKeySequence sequence(keys, QKeySequence::PortableText);
    if (sequence.isEmpty() || sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        throw Failure("not a key: " + keys.toStdString());
    const int qtKey = sequence[0].key();
    const Qt::KeyboardModifiers mods = sequence[0].keyboardModifiers();
    // Where a keyboard would send the key: to an open menu, to the menu bar while it has the keys
    // (after Alt, or Esc out of one of its menus), else to the view.
    QWidget* target = QApplication::activePopupWidget();
    // Focus in another window, such as the help window, does not count; the key then goes to the
    // view.
    if (QWidget* focus = QApplication::focusWidget(); !target && focus && focus->window() == &app_.frame())
        target = focus;
    if (!target) target = app_.frame().viewWidget();
    // Only printable ASCII keys carry text, and only without Ctrl, Alt or Meta. Qt's letter codes
    // are the capitals, so A gives "A" even without Shift, while Ctrl+A gives none.
    const QString text = (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde &&
                          !(mods & ~Qt::ShiftModifier & ~Qt::KeypadModifier))
                             ? QString(QChar(qtKey))
                             : QString();
    // A key taken as a shortcut ends here; sending the press as well would let the widget act on
    // it a second time.
    if (qt_sendShortcutOverrideEvent(target, 0, qtKey, mods, text, false, 1)) return;
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QCoreApplication::sendEvent(target, &release);
}

// Coordinates are relative to the view's widget, not to the window or screen.
void PlayRunner::click(int x, int y) {
    QWidget* target = app_.frame().viewWidget();
    const QPointF local(x, y);
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    // Qt reports the buttons held after the event, hence the left button for the press and none
    // for the release.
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
    CMainFrame& frame = app_.frame();
    const QSize client = frame.viewWidget()->size();
    // Adds whatever the frame has beyond the view. With a frame of 800 x 600 around a view of 800
    // x 578, asking for 640 x 480 makes the frame 640 x 502.
    frame.resize(frame.size() + QSize(width, height) - client);
    // The layout passes the new size on through events, so they must run before the view's size is
    // read.
    flush();
    // The window has a smallest size (its menu bar, the window manager's rules).
    const QSize now = app_.view().clientSize();
    if (now != QSize(width, height))
        throw Failure("the view cannot be " + std::to_string(width) + " x " + std::to_string(height) +
                      "; it is " + std::to_string(now.width()) + " x " + std::to_string(now.height()));
}

// Handling one event may post others, such as the delayed focus change after a menu closes, so one
// round is not enough. The fixed number of rounds keeps events that repost themselves from holding
// the runner forever.
void PlayRunner::flush() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

}  // namespace pamuri
