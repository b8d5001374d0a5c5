// CMainFrame: the main window with the menu bar, the accelerators and the view's widget.
#pragma once

#include "shell/view_widget.h"
#include "platform/services.h"

#include <QMainWindow>
#include <functional>

class QAction;

namespace pamuri {

class CPamuriView;
class EditTools;

class CMainFrame final : public QMainWindow, public FrameWindow {
    Q_OBJECT
public:
    CMainFrame();

    ViewWidget* viewWidget() { return viewWidget_; }
    void setView(CPamuriView* view);
    CPamuriView* view() { return view_; }
    EditTools& editTools() { return *editTools_; }
    // Handlers of the commands that are not the view's.
    void setAppCommands(std::function<void(int)> handler) { appCommand_ = std::move(handler); }

    // Runs a command as its menu item or accelerator does.
    void OnCommand(int id);
    // The action that carries a command id (a menu item, or an accelerator when it has no item).
    QAction* actionFor(int id) const;
    // Check marks as the menu shows them.
    bool isChecked(int id) const;
    void setCaption(const QString& documentTitle);
    // The caption again, marked with '*' while the picture has unsaved paint.
    void refreshCaption();
    // Brings the edit mode's tools up to the game's state.
    void syncTools();
    // A family's hooks: whether a command may run now, and whether the window may close now
    // (the paint question, child mode, keeping progress).
    void setCommandFilter(std::function<bool(int)> allowed) { commandAllowed_ = std::move(allowed); }
    void setCloseGuard(std::function<bool()> mayClose) { mayClose_ = std::move(mayClose); }
    void setFamilyCommands(std::function<void(int)> handler) { familyCommand_ = std::move(handler); }
    void setAfterCommand(std::function<void()> after) { afterCommand_ = std::move(after); }

    // The view's zoom factor, 1 to 3: a window not filling the screen takes the client area at
    // factor 1 times the factor. Told to the handler, which remembers it for the next start.
    // A factor whose window would not fit the screen's free area is refused (false); factor 1
    // always fits, through the viewport if need be.
    bool setZoom(int factor);
    int zoom() const { return viewWidget_->zoom(); }
    bool zoomFits(int factor) const;
    void setZoomChanged(std::function<void(int)> handler) { zoomChanged_ = std::move(handler); }
    // Full screen without the menu bar, or back to the window as it was.
    void setFullScreen(bool on);

    void resizeFrame(int width, int height) override;
    // Gives the game a client area of that size at factor 1, as its own sizing does, and fits
    // the window around it (through the viewport where the screen cannot hold it).
    void setClientSize(QSize client);
    void invalidate(Erase erase) override { viewWidget_->invalidateAll(erase == Erase::Yes); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the window holds besides the view's widget: the menu bar.
    QSize chrome();
    // Sizes the window to the client area at factor 1 times the zoom factor, no larger than the
    // screen's free area: beyond it the view shows the client area through its viewport.
    void fitToClient(QSize client);
    // The largest widget the screen's free area holds beside the menu bar and the window's frame.
    QSize roomForView() const;
    void buildMenus();
    void buildAccelerators();
    void giveKeysBackLater();
    QAction* commandAction(const QString& text, int id);

    ViewWidget* viewWidget_;
    CPamuriView* view_ = nullptr;
    std::function<void(int)> appCommand_;
    std::function<void(int)> zoomChanged_;
    bool maximisedBeforeFullScreen_ = false;
    EditTools* editTools_ = nullptr;
    class PaintTools* paintTools_ = nullptr;
    QString documentTitle_;
    std::function<bool(int)> commandAllowed_;
    std::function<bool()> mayClose_;
    std::function<void(int)> familyCommand_;
    std::function<void()> afterCommand_;
    bool destroyed_ = false;
};

}  // namespace pamuri
