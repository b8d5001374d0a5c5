// The menu bar and accelerator table, and the routing of commands to their handlers.
#include "shell/main_frame.h"

#include "shell/commands.h"
#include "shell/edit_tools.h"
#include "shell/paint_tools.h"
#include "view/pamuri_view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace pamuri {

CMainFrame::CMainFrame() : viewWidget_(new ViewWidget(this)) {
    setObjectName(QStringLiteral("CMainFrame"));
    setCentralWidget(viewWidget_);
    buildMenus();
    buildAccelerators();
    resize(800, 600);  // until the first picture gives the window its size
    viewWidget_->setFocus();
    viewWidget_->installEventFilter(this);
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
    file->addAction(commandAction(QStringLiteral("あそぶ ひとを ふやす..."), ID_PLAYER_ADD));
    file->addSeparator();
    file->addAction(commandAction(QStringLiteral(" 終了(&X)"), ID_APP_EXIT));

    QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    view->addAction(commandAction(QStringLiteral("等倍(&1)\tCtrl+1"), ID_VIEW_ZOOM_1));
    view->addAction(commandAction(QStringLiteral("2倍(&2)\tCtrl+2"), ID_VIEW_ZOOM_2));
    view->addAction(commandAction(QStringLiteral("3倍(&3)\tCtrl+3"), ID_VIEW_ZOOM_3));
    view->addSeparator();
    view->addAction(commandAction(QStringLiteral("全画面(&F)\tF11"), ID_VIEW_FULLSCREEN));
    // For small children.
    view->addSeparator();
    view->addAction(commandAction(QStringLiteral("ちいさい こ むけ(&K)"), ID_VIEW_FOR_CHILDREN));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ！(&H)"));
    QMenu* edit = help->addMenu(QStringLiteral("絵修正モード"));
    edit->addAction(commandAction(QStringLiteral("On/Off (&D)"), ID_EDITMODE_TOGGLE));
    edit->addAction(commandAction(QStringLiteral("修正ふぁいるセーブ(&S)..."), ID_EDITMODE_SAVE));
    editTools_ = new EditTools(*this, *edit);
    paintTools_ = new PaintTools(*this, *edit);
    QMenu* level = help->addMenu(QStringLiteral("Ｌｅｖ．変更"));
    level->addAction(commandAction(QStringLiteral("Ｌｅｖ．１"), ID_LEVEL_1));
    level->addAction(commandAction(QStringLiteral("Ｌｅｖ．２"), ID_LEVEL_2));
    level->addAction(commandAction(QStringLiteral("Ｌｅｖ．３"), ID_LEVEL_3));
    help->addAction(commandAction(QStringLiteral("Pamuri の使い方"), ID_HELP_USAGE));
    help->addAction(commandAction(QStringLiteral("Pamuri のﾊﾞｰｼﾞｮﾝ情報(&A)..."), ID_APP_ABOUT));

    constexpr int kChecked[] = {ID_EDITMODE_TOGGLE, ID_LEVEL_1,     ID_LEVEL_2,     ID_LEVEL_3,
                                ID_VIEW_ZOOM_1,     ID_VIEW_ZOOM_2, ID_VIEW_ZOOM_3, ID_VIEW_FULLSCREEN};
    for (int id : kChecked) actionFor(id)->setCheckable(true);
    actionFor(ID_VIEW_FOR_CHILDREN)->setCheckable(true);
    // Check marks are brought up to date whenever a menu opens.
    auto refresh = [this, kChecked] {
        for (int id : kChecked) actionFor(id)->setChecked(isChecked(id));
        actionFor(ID_VIEW_FOR_CHILDREN)->setChecked(isChecked(ID_VIEW_FOR_CHILDREN));
        // A factor whose window the screen cannot hold is not offered.
        for (int factor = 1; factor <= 3; ++factor)
            actionFor(ID_VIEW_ZOOM_1 + factor - 1)->setEnabled(zoomFits(factor));
    };
    connect(edit, &QMenu::aboutToShow, this, refresh);
    connect(level, &QMenu::aboutToShow, this, refresh);
    connect(view, &QMenu::aboutToShow, this, refresh);
    for (QMenu* menu : {file, view, help})
        connect(menu, &QMenu::aboutToHide, this, &CMainFrame::giveKeysBackLater);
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
        {"Ctrl+C", ID_EDIT_COPY},
        {"Ctrl+D", ID_EDITMODE_TOGGLE},
        {"Ctrl+N", ID_FILE_NEW},
        {"Ctrl+O", ID_BMPFILE_OPEN},
        {"Ctrl+P", ID_FILE_PRINT},
        {"Ctrl+S", ID_EDITMODE_SAVE},
        {"Ctrl+V", ID_EDIT_PASTE},
        {"Alt+Backspace", ID_EDIT_UNDO},
        {"Shift+Del", ID_EDIT_CUT},
        {"F6", ID_NEXT_PANE},
        {"Shift+F6", ID_PREV_PANE},
        {"Ctrl+Ins", ID_EDIT_COPY},
        {"Shift+Ins", ID_EDIT_PASTE},
        {"Ctrl+X", ID_EDIT_CUT},
        {"Ctrl+Z", ID_EDIT_UNDO},
        // The view menu's keys.
        {"Ctrl+1", ID_VIEW_ZOOM_1},
        {"Ctrl+2", ID_VIEW_ZOOM_2},
        {"Ctrl+3", ID_VIEW_ZOOM_3},
        {"F11", ID_VIEW_FULLSCREEN},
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
    switch (id) {
        case ID_VIEW_ZOOM_1: return zoom() == 1;
        case ID_VIEW_ZOOM_2: return zoom() == 2;
        case ID_VIEW_ZOOM_3: return zoom() == 3;
        case ID_VIEW_FULLSCREEN: return isFullScreen();
        default: break;
    }
    if (!view_) return false;
    switch (id) {
        case ID_EDITMODE_TOGGLE: return view_->OnUpdateEditmodeToggle();
        case ID_LEVEL_1: return view_->OnUpdateLevel1();
        case ID_LEVEL_2: return view_->OnUpdateLevel2();
        case ID_LEVEL_3: return view_->OnUpdateLevel3();
        case ID_TERRAIN_OVERLAY: return view_->OnUpdateTerrainOverlay();
        case ID_VIEW_FOR_CHILDREN: return view_->forSmallChildren();
        default: return false;
    }
}

void CMainFrame::OnCommand(int id) {
    if (!view_) return;
    if (commandAllowed_ && !commandAllowed_(id)) return;
    switch (id) {
        case ID_BMPFILE_OPEN: view_->OnBmpfileOpen(); break;
        case ID_EDITMODE_TOGGLE: view_->OnEditmodeToggle(); break;
        case ID_EDITMODE_SAVE: view_->OnEditmodeSave(); break;
        case ID_LEVEL_1: view_->OnLevel1(); break;
        case ID_LEVEL_2: view_->OnLevel2(); break;
        case ID_LEVEL_3: view_->OnLevel3(); break;
        case ID_HELP_USAGE: view_->OnHelpUsage(); break;
        case ID_TERRAIN_OVERLAY: view_->OnTerrainOverlay(); break;
        case ID_MAP_RELOAD: view_->ReloadMap(); break;
        case ID_VIEW_FOR_CHILDREN: view_->setForSmallChildren(!view_->forSmallChildren()); break;
        case ID_EDIT_UNDO: view_->OnPaintUndo(); break;
        case ID_EDIT_REDO: view_->OnPaintRedo(); break;
        case ID_APP_EXIT: close(); return;
        case ID_VIEW_ZOOM_1: setZoom(1); break;
        case ID_VIEW_ZOOM_2: setZoom(2); break;
        case ID_VIEW_ZOOM_3: setZoom(3); break;
        case ID_VIEW_FULLSCREEN: setFullScreen(!isFullScreen()); break;
        case ID_APP_ABOUT:
        case ID_FILE_NEW:
            if (appCommand_) appCommand_(id);
            break;
        case ID_CHILD_MODE:
        case ID_PLAYER_ADD:
            if (familyCommand_) familyCommand_(id);
            break;
        default: break;  // copy, cut, paste, undo, panes, print: no handler
    }
    editTools_->sync();
    paintTools_->sync();
    if (afterCommand_) afterCommand_();
    viewWidget_->showSurface();
}

void CMainFrame::setCaption(const QString& documentTitle) {
    documentTitle_ = documentTitle;
    refreshCaption();
}

void CMainFrame::syncTools() {
    editTools_->sync();
    paintTools_->sync();
}

void CMainFrame::refreshCaption() {
    const bool unsaved = view_ && view_->paintHistory().unsaved();
    const QString caption = (unsaved ? QStringLiteral("*") : QString()) + documentTitle_ + QStringLiteral(" - Pamuri ♪");
    if (windowTitle() != caption) setWindowTitle(caption);
}

void CMainFrame::resizeFrame(int width, int height) {
    // The size is the whole window's at factor 1, caption and borders included, as far as the
    // window manager has told us how wide they are. The client area in it is what the zoom
    // enlarges; a window filling the screen keeps its size and shows that client area whole.
    const QSize decoration = frameGeometry().size() - size();
    const QSize client = (QSize(width, height) - decoration - chrome()).expandedTo(QSize(1, 1));
    viewWidget_->setNaturalSize(client);
    // A picture too large for the chosen factor on this screen is shown at the largest factor
    // that fits (the profile keeps the player's choice for the next start).
    int factor = zoom();
    while (factor > 1 && !zoomFits(factor)) --factor;
    if (factor != zoom()) viewWidget_->setZoom(factor);
    if (!viewWidget_->filling()) fitToClient(client);
    raise();
}

void CMainFrame::setClientSize(QSize client) {
    viewWidget_->setNaturalSize(client);
    if (!viewWidget_->filling()) fitToClient(client);
}

QSize CMainFrame::chrome() {
    if (layout()) layout()->activate();
    return size() - viewWidget_->size();
}

void CMainFrame::fitToClient(QSize client) {
    const QSize wanted = client * zoom();
    const QSize widget = wanted.boundedTo(roomForView());
    viewWidget_->setCapped(widget != wanted);
    resize(widget + chrome());
}

QSize CMainFrame::roomForView() const {
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn) return QSize(1 << 15, 1 << 15);
    const QSize decoration = frameGeometry().size() - size();
    const QSize menus = size() - viewWidget_->size();
    return (shownOn->availableGeometry().size() - decoration - menus).expandedTo(QSize(1, 1));
}

bool CMainFrame::zoomFits(int factor) const {
    if (factor <= 1) return true;
    const QSize wanted = viewWidget_->naturalSize() * factor;
    const QSize room = roomForView();
    return wanted.width() <= room.width() && wanted.height() <= room.height();
}

bool CMainFrame::setZoom(int factor) {
    factor = std::clamp(factor, 1, 3);
    if (factor == zoom()) return true;
    if (!zoomFits(factor)) return false;
    // The game keeps its client area; the window grows or shrinks around it.
    const QSize client = viewWidget_->clientSize();
    viewWidget_->setZoom(factor);
    // Before the first picture has sized the window there is no client area to keep yet.
    if (!viewWidget_->filling() && client.isValid() && !client.isEmpty()) fitToClient(client);
    if (zoomChanged_) zoomChanged_(factor);
    return true;
}

void CMainFrame::setFullScreen(bool on) {
    if (on == isFullScreen()) return;
    if (on) {
        maximisedBeforeFullScreen_ = isMaximized();
        menuBar()->hide();
        showFullScreen();
    } else {
        menuBar()->show();
        if (maximisedBeforeFullScreen_)
            showMaximized();
        else
            showNormal();
    }
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const bool filling = isMaximized() || isFullScreen();
    if (filling == viewWidget_->filling()) return;
    viewWidget_->setFilling(filling);
    // Back in a window, the window takes the client area at the factor chosen meanwhile.
    if (!filling) fitToClient(viewWidget_->naturalSize());
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // Esc leaves full screen and still goes on to the game's key handler, as every key does.
    if (watched == viewWidget_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && isFullScreen())
        setFullScreen(false);
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (view_ && !destroyed_ && mayClose_ && !mayClose_()) {
        event->ignore();
        viewWidget_->showSurface();
        return;
    }
    // The window goes at once; the farewell is heard to its end after it.
    if (view_ && !destroyed_) {
        destroyed_ = true;
        hide();
        view_->OnDestroy();
    }
    event->accept();
}

}  // namespace pamuri
