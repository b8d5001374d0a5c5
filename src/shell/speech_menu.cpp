// The read-aloud menu items.
#include "shell/speech_menu.h"

#include "shell/commands.h"
#include "shell/main_frame.h"
#include "shell/speech_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>

namespace pamuri {

namespace {
const QString kSpeechKey = QStringLiteral("Settings/ReadAloud");
const QString kSpeedKey = QStringLiteral("Settings/ReadAloudSpeed");
constexpr int kStatusMs = 20000;

// Matches on the start of the title, so whatever follows 表示 in it doesn't matter. With no such
// menu the result is null, and addSpeechMenu returns before it touches the controller or makes the
// accelerator.
QMenu* viewMenu(CMainFrame& frame) {
    for (QAction* a : frame.menuBar()->actions())
        if (a->menu() && a->text().startsWith(QStringLiteral("表示"))) return a->menu();
    return nullptr;
}

QAction* item(CMainFrame& frame, const QString& text, int id) {
    auto* action = new QAction(text, &frame);
    action->setObjectName(QString::fromLatin1(commandName(id)));
    action->setData(id);
    return action;
}
}  // namespace

// With nothing stored yet the default is true, so read-aloud starts on at the first start.
bool rememberedSpeechOn() { return QSettings().value(kSpeechKey, true).toBool(); }
bool rememberedSpeechSlow() { return QSettings().value(kSpeedKey).toString() == QStringLiteral("slow"); }

void addSpeechMenu(CMainFrame& frame, SpeechController& speech, SpeechStart start) {
    QMenu* menu = viewMenu(frame);
    if (!menu) return;
    const bool desktop = start == SpeechStart::Desktop;
    menu->addSeparator();
    QAction* toggle = item(frame, QStringLiteral("読み上げ(&Y)\tCtrl+R"), ID_SPEECH_TOGGLE);
    toggle->setCheckable(true);
    QAction* slow = item(frame, QStringLiteral("ゆっくり"), ID_SPEECH_SLOW);
    QAction* normal = item(frame, QStringLiteral("ふつう"), ID_SPEECH_NORMAL);
    QAction* again = item(frame, QStringLiteral("もう一度読む\tSpace"), ID_SPEECH_REPEAT);
    auto* speeds = new QActionGroup(&frame);
    for (QAction* a : {slow, normal}) {
        a->setCheckable(true);
        speeds->addAction(a);
    }
    for (QAction* a : {toggle, slow, normal, again}) menu->addAction(a);
    // The accelerator, window-wide like the others.
    auto* accel = item(frame, QString(), ID_SPEECH_TOGGLE);
    // item() has given this action the same object name as the menu item, since both carry one
    // command id; the new name keeps lookups by name apart. The Ctrl+R in the menu item's text is
    // only a label, and this action holds the real shortcut.
    accel->setObjectName(QStringLiteral("accel:Ctrl+R"));
    accel->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    accel->setShortcutContext(Qt::WindowShortcut);
    frame.addAction(accel);

    // In the play runner the test stops at desktop, so the player's settings are not read.
    const bool slowChosen = desktop && rememberedSpeechSlow();
    speech.setSpeed(slowChosen ? kSpeechSlow : kSpeechNormal);
    (slowChosen ? slow : normal)->setChecked(true);
    speech.setEnabled(desktop && rememberedSpeechOn());
    // The mark is read back from the controller, not from the setting, because without a voice it
    // stays off whatever was remembered.
    toggle->setChecked(speech.enabled());

    if (!speech.available()) {
        const QString why = QString::fromStdString(speech.problem());
        for (QAction* a : {toggle, slow, normal, again, accel}) {
            a->setEnabled(false);
            a->setToolTip(why);
        }
        menu->setToolTipsVisible(true);
        // A time of 0 leaves the message up until another replaces it; the desktop's goes after 20
        // seconds.
        frame.statusBar()->showMessage(why, desktop ? kStatusMs : 0);
    }

    // Holds the controller by reference, so the controller must outlive the frame's actions. It
    // turns round the controller's own state and ignores the item's mark: from off, a click marks
    // the item, the flip switches on, and the mark is set again to match.
    auto flip = [&speech, toggle, desktop] {
        speech.setEnabled(!speech.enabled());
        toggle->setChecked(speech.enabled());
        if (desktop) QSettings().setValue(kSpeechKey, speech.enabled());
    };
    // The menu item and the accelerator both flip it; a checkable item has changed its own mark
    // already, which the flip puts right.
    QObject::connect(toggle, &QAction::triggered, &frame, flip);
    QObject::connect(accel, &QAction::triggered, &frame, flip);
    auto speed = [&speech, desktop](bool isSlow) {
        speech.setSpeed(isSlow ? kSpeechSlow : kSpeechNormal);
        if (desktop) QSettings().setValue(kSpeedKey, isSlow ? QStringLiteral("slow") : QStringLiteral("normal"));
        speech.repeat();
    };
    QObject::connect(slow, &QAction::triggered, &frame, [speed] { speed(true); });
    QObject::connect(normal, &QAction::triggered, &frame, [speed] { speed(false); });
    QObject::connect(again, &QAction::triggered, &frame, [&speech] { speech.repeat(); });
    // Marks the item afresh at each opening, in case read-aloud was switched by some other way
    // than flip.
    QObject::connect(menu, &QMenu::aboutToShow, &frame, [&speech, toggle] { toggle->setChecked(speech.enabled()); });
}

}  // namespace pamuri
