// Taking paint back and making it again in the edit mode's menu, with their keys, and the
// caption's mark of unsaved paint.
#pragma once

#include <QObject>
#include <vector>

class QAction;
class QMenu;

namespace pamuri {

class CMainFrame;

class PaintTools final : public QObject {
    Q_OBJECT
public:
    PaintTools(CMainFrame& frame, QMenu& editMenu);
    // The items work only in edit mode, with something to take back or make again; outside edit
    // mode Ctrl+Y and Ctrl+Shift+Z reach the game as any key does.
    void sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CMainFrame& frame_;
    QAction* undoItem_;
    QAction* redoItem_;
    std::vector<QAction*> redoKeys_;
};

}  // namespace pamuri
