// CMainFrame: the main window with the menu bar, the accelerators and the view's widget.
#pragma once

#include "app/view_widget.h"
#include "platform/services.h"

#include <QMainWindow>
#include <functional>

class QAction;

namespace pamuri {

class CPamuriView;

class CMainFrame final : public QMainWindow, public FrameWindow {
    Q_OBJECT
public:
    CMainFrame();

    ViewWidget* viewWidget() { return viewWidget_; }
    void setView(CPamuriView* view);
    // Handlers of the commands that are not the view's.
    void setAppCommands(std::function<void(int)> handler) { appCommand_ = std::move(handler); }

    // Runs a command as its menu item or accelerator does.
    void OnCommand(int id);
    // The action that carries a command id (a menu item, or an accelerator when it has no item).
    QAction* actionFor(int id) const;
    // Check marks as the menu shows them.
    bool isChecked(int id) const;
    void setCaption(const QString& documentTitle);

    void resizeFrame(int width, int height) override;
    void invalidate(Erase erase) override { viewWidget_->invalidateAll(erase == Erase::Yes); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildAccelerators();
    void giveKeysBackLater();
    QAction* commandAction(const QString& text, int id);

    ViewWidget* viewWidget_;
    CPamuriView* view_ = nullptr;
    std::function<void(int)> appCommand_;
    bool destroyed_ = false;
};

}  // namespace pamuri
