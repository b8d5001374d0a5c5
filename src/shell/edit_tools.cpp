// The authoring commands' menu items, keys and check mark, and the file watcher's reloads.
#include "shell/edit_tools.h"

#include "shell/checker_layers.h"
#include "shell/commands.h"
#include "shell/main_frame.h"
#include "view/pamuri_view.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>

namespace pamuri {

EditTools::EditTools(CMainFrame& frame, QMenu& editMenu) : QObject(&frame), frame_(frame) {
    QAction* overlay = command(QStringLiteral("地形を表示\tCtrl+T"), ID_TERRAIN_OVERLAY);
    overlay->setCheckable(true);
    editMenu.addAction(overlay);
    editMenu.addAction(command(QStringLiteral("絵と台詞を読み直す\tF5"), ID_MAP_RELOAD));
    connect(&editMenu, &QMenu::aboutToShow, this, &EditTools::sync);

    // Keys of their own beside the items, like the rest of the accelerator table.
    for (const auto& [keys, id] : {std::pair{"Ctrl+T", ID_TERRAIN_OVERLAY}, std::pair{"F5", ID_MAP_RELOAD}}) {
        QAction* key = command(QString(), id);
        key->setObjectName(QStringLiteral("accel:") + QString::fromLatin1(keys));
        key->setShortcut(QKeySequence(QString::fromLatin1(keys), QKeySequence::PortableText));
        key->setShortcutContext(Qt::WindowShortcut);
        frame.addAction(key);
    }

    connect(&watcher_, &MapWatcher::changed, this, [this] {
        ++watcherReloads_;
        frame_.OnCommand(ID_MAP_RELOAD);
    });
    // A key can take her to another map: the watcher follows once the key has been handled.
    frame.viewWidget()->installEventFilter(this);
    sync();
}

QAction* EditTools::command(const QString& text, int id) {
    auto* action = new QAction(text, &frame_);
    action->setObjectName(QString::fromLatin1(commandName(id)));
    action->setData(id);
    connect(action, &QAction::triggered, &frame_, [this, id] {
        frame_.OnCommand(id);
        if (id == ID_TERRAIN_OVERLAY) addCheckerLayers();
    });
    actions_.push_back(action);
    return action;
}

void EditTools::addCheckerLayers() {
    CPamuriView* view = frame_.view();
    // The view adds its terrain tint the first time the overlay goes on; the checker's layers go
    // over it, once for each view.
    if (!view || !view->overlay().hasLayers() || layered_ == view) return;
    view->overlay().addLayer(std::make_unique<LintMarksLayer>());
    view->overlay().addLayer(std::make_unique<ReachOutlineLayer>());
    layered_ = view;
}

void EditTools::sync() {
    CPamuriView* view = frame_.view();
    const bool editing = view && view->OnUpdateEditmodeToggle();
    for (QAction* a : actions_) {
        a->setEnabled(editing);
        if (a->isCheckable()) a->setChecked(view && view->OnUpdateTerrainOverlay());
    }
    QStringList files;
    if (editing)
        for (const std::string& f : {view->mapPicturePath(), view->state().mapBaseName + ".txt"})
            files << QFileInfo(QString::fromStdString(f)).absoluteFilePath();
    watcher_.follow(files);
}

bool EditTools::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        QMetaObject::invokeMethod(this, &EditTools::sync, Qt::QueuedConnection);
    return false;
}

}  // namespace pamuri
