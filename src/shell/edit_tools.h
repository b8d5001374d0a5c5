// The edit mode's authoring commands in the main window: "地形を表示" (Ctrl+T) and reloading the
// map (F5), and the watcher that reloads when the map's files are saved from outside.
#pragma once

#include "shell/map_watcher.h"

#include <QObject>
#include <vector>

class QAction;
class QMenu;

namespace pamuri {

class CMainFrame;
class CPamuriView;

class EditTools final : public QObject {
    Q_OBJECT
public:
    // Adds the commands' items to the edit mode's menu and their keys to the frame.
    EditTools(CMainFrame& frame, QMenu& editMenu);

    // Brings the commands and the watcher up to the game's state: both only work while edit mode
    // is on, and outside it their keys reach the game as any key does.
    void sync();
    // Reloads made because the watcher saw the files change.
    int watcherReloads() const { return watcherReloads_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* command(const QString& text, int id);
    void addCheckerLayers();

    CMainFrame& frame_;
    MapWatcher watcher_;
    std::vector<QAction*> actions_;
    int watcherReloads_ = 0;
    CPamuriView* layered_ = nullptr;  // the view whose overlay has the checker's layers
};

}  // namespace pamuri
