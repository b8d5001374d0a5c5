// こどもモード and the parent's question that leaves it.
#include "shell/child_mode.h"

#include "shell/commands.h"
#include "shell/main_frame.h"
#include "platform/services.h"
#include "view/pamuri_view.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <algorithm>
#include <array>

namespace pamuri {

namespace {

const QString kSettingKey = QStringLiteral("childMode");

// Commands of the grown-ups: files, edit mode, levels, the help file, players.
constexpr std::array kAdultCommands = {
    ID_BMPFILE_OPEN, ID_APP_EXIT,     ID_EDITMODE_TOGGLE, ID_EDITMODE_SAVE, ID_LEVEL_1,
    ID_LEVEL_2,      ID_LEVEL_3,      ID_HELP_USAGE,      ID_TERRAIN_OVERLAY, ID_MAP_RELOAD,
    ID_EDIT_UNDO,    ID_EDIT_REDO,    ID_PLAYER_ADD,      ID_FILE_NEW,
};

bool adult(int id) { return std::find(kAdultCommands.begin(), kAdultCommands.end(), id) != kAdultCommands.end(); }

// Keys that never arrive in child mode: chords with Ctrl, Alt or Meta (every accelerator and the
// menu bar's letters), the keys that give the menu bar the keyboard, and the function keys but
// F11 (full screen).
bool heldBack(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return true;
    switch (key.key()) {
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_Menu:
        case Qt::Key_Control: return true;
        default: break;
    }
    return key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35 && key.key() != Qt::Key_F11;
}

}  // namespace

QString kanjiNumeral(int number) {
    static const QString digits = QStringLiteral("〇一二三四五六七八九");
    static const QString units[] = {QString(), QStringLiteral("十"), QStringLiteral("百"), QStringLiteral("千")};
    QString out;
    for (int place = 3; place >= 0; --place) {
        int power = 1;
        for (int i = 0; i < place; ++i) power *= 10;
        const int d = number / power % 10;
        if (d == 0) continue;
        // 千, 百 and 十 alone stand for one of them; the ones always show their digit.
        if (d != 1 || place == 0) out += digits[d];
        out += units[place];
    }
    return out;
}

QString typedDigits(const QString& typed) {
    QString out;
    for (QChar c : typed.trimmed()) {
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19)) c = QChar(c.unicode() - 0xFF10 + '0');
        out += c;
    }
    return out;
}

ChildMode::ChildMode(CMainFrame& frame, DialogService& dialogs, bool remember, unsigned seed)
    : QObject(&frame), frame_(frame), dialogs_(dialogs), remember_(remember), random_(seed) {
    // The item sits in the help menu, which stays in child mode: only a mouse opens it then.
    QMenu* help = nullptr;
    for (QAction* top : frame.menuBar()->actions())
        if (top->menu() && top->text().startsWith(QStringLiteral("ﾍﾙﾌﾟ"))) help = top->menu();
    item_ = new QAction(QStringLiteral("こどもモード"), &frame);
    item_->setObjectName(QString::fromLatin1(commandName(ID_CHILD_MODE)));
    item_->setData(ID_CHILD_MODE);
    item_->setCheckable(true);
    connect(item_, &QAction::triggered, &frame, [this] { frame_.OnCommand(ID_CHILD_MODE); });
    if (help) {
        help->addSeparator();
        help->addAction(item_);
        connect(help, &QMenu::aboutToShow, this, [this] { item_->setChecked(on_); });
    }
    qApp->installEventFilter(this);
}

bool ChildMode::remembered() { return QSettings().value(kSettingKey, false).toBool(); }

void ChildMode::remember() const {
    if (remember_) QSettings().setValue(kSettingKey, on_);
}

void ChildMode::setOn(bool on) {
    on_ = on;
    CPamuriView* view = frame_.view();
    if (on_ && view && view->OnUpdateEditmodeToggle()) view->OnEditmodeToggle();
    apply();
}

void ChildMode::toggle() {
    if (!on_) {
        // Paint not saved is asked about first: a child could not answer later.
        CPamuriView* view = frame_.view();
        if (view && !view->MayDropPaint()) return;
        setOn(true);
        remember();
        return;
    }
    const int number = std::uniform_int_distribution<int>(1000, 9999)(random_);
    TextQuestion question;
    question.title = "こどもモード";
    question.text = QStringLiteral("おうちの方へ：こどもモードを終わるには、\nこの数を数字で入力してください。\n\n%1")
                        .arg(kanjiNumeral(number))
                        .toStdString();
    question.expected = std::to_string(number);
    const std::optional<std::string> typed = dialogs_.askText(question);
    // One try for each time the question is opened.
    if (!typed || typedDigits(QString::fromStdString(*typed)) != QString::number(number)) return;
    setOn(false);
    remember();
}

bool ChildMode::allows(int commandId) const { return !on_ || !adult(commandId); }

void ChildMode::apply() {
    item_->setChecked(on_);
    for (QAction* action : frame_.findChildren<QAction*>()) {
        const int id = action->data().toInt();
        if (!adult(id)) continue;
        // Hidden items in the menus, and keys refused; the edit mode's tools follow edit mode.
        if (on_) action->setEnabled(false);
        else if (id != ID_TERRAIN_OVERLAY && id != ID_MAP_RELOAD && id != ID_EDIT_UNDO && id != ID_EDIT_REDO)
            action->setEnabled(true);
        if (!action->text().isEmpty()) action->setVisible(!on_);
    }
    // The menus that hold only grown-ups' commands go from the menu bar.
    for (QMenu* menu : frame_.menuBar()->findChildren<QMenu*>()) {
        const QString title = menu->title();
        if (title.startsWith(QStringLiteral("ﾌｧｲﾙ")) || title == QStringLiteral("絵修正モード") ||
            title == QStringLiteral("Ｌｅｖ．変更"))
            menu->menuAction()->setVisible(!on_);
    }
    frame_.syncTools();
}

bool ChildMode::eventFilter(QObject*, QEvent* event) {
    if (!on_) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    if (!heldBack(*static_cast<QKeyEvent*>(event))) return false;
    // Taken as a key of its own, so that no shortcut runs, and then dropped.
    event->accept();
    return true;
}

}  // namespace pamuri
