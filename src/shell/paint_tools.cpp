// The undo and redo items and keys of the edit mode.
#include "shell/paint_tools.h"

#include "shell/commands.h"
#include "shell/main_frame.h"
#include "view/pamuri_view.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

namespace pamuri {

// Builds the undo and redo menu items and the redo keys, all of which send their command id to the
// frame's OnCommand. sync() then decides which of them are enabled from the view's edit mode and
// paint history. It runs once here, each time the menu is about to open, and after key presses on
// the view widget.
PaintTools::PaintTools(CMainFrame& frame, QMenu& editMenu) : QObject(&frame), frame_(frame) {
    auto make = [&](const QString& text, int id) {
        auto* action = new QAction(text, &frame_);
        action->setObjectName(QString::fromLatin1(commandName(id)));
        action->setData(id);
        connect(action, &QAction::triggered, &frame_, [this, id] { frame_.OnCommand(id); });
        return action;
    };
    editMenu.addSeparator();
    // Ctrl+Z is the accelerator table's undo key already; the item only names it.
    undoItem_ = make(QStringLiteral("元に戻す\tCtrl+Z"), ID_EDIT_UNDO);
    redoItem_ = make(QStringLiteral("やり直す\tCtrl+Y"), ID_EDIT_REDO);
    editMenu.addAction(undoItem_);
    editMenu.addAction(redoItem_);
    // The text after the tab in the menu item is only shown; these separate actions hold the real
    // shortcuts, so they can follow a different enabling rule from the item.
    for (const char* keys : {"Ctrl+Y", "Ctrl+Shift+Z"}) {
        QAction* key = make(QString(), ID_EDIT_REDO);
        key->setObjectName(QStringLiteral("accel:") + QString::fromLatin1(keys));
        key->setShortcut(QKeySequence(QString::fromLatin1(keys), QKeySequence::PortableText));
        key->setShortcutContext(Qt::WindowShortcut);
        frame.addAction(key);
        redoKeys_.push_back(key);
    }
    connect(&editMenu, &QMenu::aboutToShow, this, &PaintTools::sync);
    frame.viewWidget()->installEventFilter(this);
    sync();
}

void PaintTools::sync() {
    CPamuriView* view = frame_.view();
    const bool editing = view && view->OnUpdateEditmodeToggle();
    undoItem_->setEnabled(editing && view->paintHistory().canUndo());
    redoItem_->setEnabled(editing && view->paintHistory().canRedo());
    // Keys stay enabled throughout edit mode, even with nothing to redo, so an idle Ctrl+Y is
    // still taken as a shortcut there.
    for (QAction* key : redoKeys_) key->setEnabled(editing);
    frame_.refreshCaption();
}

// The filter sees a key before the widget does. Queuing sync() lets the key take effect first, and
// returning false passes it on.
bool PaintTools::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        QMetaObject::invokeMethod(this, &PaintTools::sync, Qt::QueuedConnection);
    return false;
}

}  // namespace pamuri
