// The menu bar and accelerator table, and the routing of commands to their handlers.
#include "app/main_frame.h"

#include "app/commands.h"
#include "view/pamuri_view.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

namespace pamuri {

CMainFrame::CMainFrame() : viewWidget_(new ViewWidget(this)) {
    setObjectName(QStringLiteral("CMainFrame"));
    setCentralWidget(viewWidget_);
    buildMenus();
    buildAccelerators();
    resize(800, 600);  // until the first picture gives the window its size
    viewWidget_->setFocus();
}

void CMainFrame::setView(CPamuriView* view) {
    view_ = view;
    viewWidget_->setView(view);
}

QAction* CMainFrame::commandAction(const QString& text, int id) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(commandName(id)));
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    return action;
}

void CMainFrame::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->addAction(commandAction(QStringLiteral("Pamuri用の絵を開く(&O)\tCtrl+O"), ID_BMPFILE_OPEN));
    file->addSeparator();
    file->addAction(commandAction(QStringLiteral(" 終了(&X)"), ID_APP_EXIT));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ！(&H)"));
    QMenu* edit = help->addMenu(QStringLiteral("絵修正モード"));
    edit->addAction(commandAction(QStringLiteral("On/Off (&D)"), ID_EDITMODE_TOGGLE));
    edit->addAction(commandAction(QStringLiteral("修正ふぁいるセーブ(&S)..."), ID_EDITMODE_SAVE));
    QMenu* level = help->addMenu(QStringLiteral("Ｌｅｖ．変更"));
    level->addAction(commandAction(QStringLiteral("Ｌｅｖ．１"), ID_LEVEL_1));
    level->addAction(commandAction(QStringLiteral("Ｌｅｖ．２"), ID_LEVEL_2));
    level->addAction(commandAction(QStringLiteral("Ｌｅｖ．３"), ID_LEVEL_3));
    help->addAction(commandAction(QStringLiteral("Pamuri の使い方"), ID_HELP_USAGE));
    help->addAction(commandAction(QStringLiteral("Pamuri のﾊﾞｰｼﾞｮﾝ情報(&A)..."), ID_APP_ABOUT));

    for (int id : {ID_EDITMODE_TOGGLE, ID_LEVEL_1, ID_LEVEL_2, ID_LEVEL_3}) actionFor(id)->setCheckable(true);
    // Check marks are brought up to date whenever a menu opens.
    auto refresh = [this] {
        for (int id : {ID_EDITMODE_TOGGLE, ID_LEVEL_1, ID_LEVEL_2, ID_LEVEL_3})
            actionFor(id)->setChecked(isChecked(id));
    };
    connect(edit, &QMenu::aboutToShow, this, refresh);
    connect(level, &QMenu::aboutToShow, this, refresh);
    for (QMenu* menu : {file, help}) connect(menu, &QMenu::aboutToHide, this, &CMainFrame::giveKeysBackLater);
}

// A menu closed with Esc leaves the menu bar holding the keyboard, so that Enter would open the
// menu again and the arrows would walk the menu bar. Once no menu is open any more (moving from
// one menu to the next closes one and opens another), the keyboard goes back to the game.
void CMainFrame::giveKeysBackLater() {
    QTimer::singleShot(0, this, [this] {
        if (QApplication::activePopupWidget()) return;
        viewWidget_->setFocus(Qt::OtherFocusReason);
    });
}

// The accelerator table: window-wide shortcuts, separate from the menu items as on the original
// platform, so that the items show only the texts of the menu. Keys without a handler are consumed.
void CMainFrame::buildAccelerators() {
    const struct {
        const char* keys;
        int id;
    } table[] = {
        {"Ctrl+C", ID_EDIT_COPY},     {"Ctrl+D", ID_EDITMODE_TOGGLE},  {"Ctrl+N", ID_FILE_NEW},
        {"Ctrl+O", ID_BMPFILE_OPEN},  {"Ctrl+P", ID_FILE_PRINT},       {"Ctrl+S", ID_EDITMODE_SAVE},
        {"Ctrl+V", ID_EDIT_PASTE},    {"Alt+Backspace", ID_EDIT_UNDO}, {"Shift+Del", ID_EDIT_CUT},
        {"F6", ID_NEXT_PANE},         {"Shift+F6", ID_PREV_PANE},      {"Ctrl+Ins", ID_EDIT_COPY},
        {"Shift+Ins", ID_EDIT_PASTE}, {"Ctrl+X", ID_EDIT_CUT},         {"Ctrl+Z", ID_EDIT_UNDO},
    };
    for (const auto& entry : table) {
        QAction* action = commandAction(QString(), entry.id);
        action->setObjectName(QStringLiteral("accel:") + QString::fromLatin1(entry.keys));
        action->setShortcut(QKeySequence(QString::fromLatin1(entry.keys), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
}

QAction* CMainFrame::actionFor(int id) const {
    QAction* fallback = nullptr;
    for (QAction* a : findChildren<QAction*>()) {
        if (a->data().toInt() != id) continue;
        if (!a->text().isEmpty()) return a;
        if (!fallback) fallback = a;
    }
    return fallback;
}

bool CMainFrame::isChecked(int id) const {
    if (!view_) return false;
    switch (id) {
        case ID_EDITMODE_TOGGLE: return view_->OnUpdateEditmodeToggle();
        case ID_LEVEL_1: return view_->OnUpdateLevel1();
        case ID_LEVEL_2: return view_->OnUpdateLevel2();
        case ID_LEVEL_3: return view_->OnUpdateLevel3();
        default: return false;
    }
}

void CMainFrame::OnCommand(int id) {
    if (!view_) return;
    switch (id) {
        case ID_BMPFILE_OPEN: view_->OnBmpfileOpen(); break;
        case ID_EDITMODE_TOGGLE: view_->OnEditmodeToggle(); break;
        case ID_EDITMODE_SAVE: view_->OnEditmodeSave(); break;
        case ID_LEVEL_1: view_->OnLevel1(); break;
        case ID_LEVEL_2: view_->OnLevel2(); break;
        case ID_LEVEL_3: view_->OnLevel3(); break;
        case ID_HELP_USAGE: view_->OnHelpUsage(); break;
        case ID_APP_EXIT: close(); return;
        case ID_APP_ABOUT:
        case ID_FILE_NEW:
            if (appCommand_) appCommand_(id);
            break;
        default: break;  // copy, cut, paste, undo, panes, print: no handler
    }
    viewWidget_->showSurface();
}

void CMainFrame::setCaption(const QString& documentTitle) {
    setWindowTitle(documentTitle + QStringLiteral(" - Pamuri ♪"));
}

void CMainFrame::resizeFrame(int width, int height) {
    // The size is the whole window's, caption and borders included, as far as the window manager
    // has told us how wide they are.
    const QSize decoration = frameGeometry().size() - size();
    resize(std::max(width - decoration.width(), 1), std::max(height - decoration.height(), 1));
    raise();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The farewell is heard to its end before the window goes.
    if (view_ && !destroyed_) {
        destroyed_ = true;
        view_->OnDestroy();
    }
    event->accept();
}

}  // namespace pamuri
