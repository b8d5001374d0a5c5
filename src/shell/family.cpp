// A family's game in the application: child mode, progress between starts, and unsaved paint kept
// aside, wired to the main window's commands, keys and closing.
#include "shell/child_mode.h"
#include "shell/commands.h"
#include "shell/paint_recovery.h"
#include "shell/pamuri_app.h"
#include "shell/progress_keeper.h"

#include <QDir>
#include <QEvent>
#include <random>

namespace pamuri {

namespace {

// Follows every key the view gets, once it has been handled.
class AfterKeys final : public QObject {
public:
    AfterKeys(QObject* parent, std::function<void()> after) : QObject(parent), after_(std::move(after)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) QMetaObject::invokeMethod(this, after_, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> after_;
};

}  // namespace

void CPamuriApp::setUpFamily() {
    const bool desktop = surroundings_ == Surroundings::Desktop;
    // The play runner's parent question is the same each run, so that a play file repeats.
    childMode_ = new ChildMode(*frame_, *dialogs_, desktop, desktop ? std::random_device{}() : 20u);
    progress_ = new ProgressKeeper(*frame_, *dialogs_, QDir::currentPath(), desktop);
    recovery_ = new PaintRecovery(*frame_, *dialogs_);
    recovery_->setOn(desktop);

    auto appCommand = [this](int id) {
        if (id == ID_CHILD_MODE) childMode_->toggle();
        if (id == ID_PLAYER_ADD) progress_->addPlayer();
    };
    frame_->setFamilyCommands(appCommand);
    frame_->setCommandFilter([this](int id) { return childMode_->allows(id); });
    frame_->setCloseGuard([this] {
        if (!childMode_->mayClose()) return false;
        if (!view_->MayDropPaint()) return false;
        recovery_->follow();
        progress_->save();
        return true;
    });
    frame_->setAfterCommand([this] { followFamily(); });
    frame_->viewWidget()->installEventFilter(new AfterKeys(frame_.get(), [this] { followFamily(); }));
}

void CPamuriApp::startFamily() {
    if (kiosk_ || (surroundings_ == Surroundings::Desktop && ChildMode::remembered())) childMode_->setOn(true);
    // The play runner never reads a progress of its own: a play file asks for one.
    if (surroundings_ != Surroundings::Desktop) return;
    progress_->offerAtStart();
    recovery_->offer();
    followFamily();
}

void CPamuriApp::followFamily() {
    progress_->follow();
    recovery_->follow();
    frame_->refreshCaption();
}

}  // namespace pamuri
