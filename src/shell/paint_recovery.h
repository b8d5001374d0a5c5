// Unsaved paint kept aside: after each stroke the painted picture is written atomically, on a
// thread of its own, under $XDG_STATE_HOME/pamuri/recovery/, so that a crash or a power cut loses
// at most the strokes since.
// The next start offers it again; a save, a "保存しない" or taking every stroke back removes it.
#pragma once

#include "shell/kept_picture_writer.h"

#include <QObject>
#include <QString>
#include <cstdint>

namespace pamuri {

class CMainFrame;
class DialogService;

class PaintRecovery final : public QObject {
    Q_OBJECT
public:
    PaintRecovery(CMainFrame& frame, DialogService& dialogs);

    // Off until switched on: the play runner keeps nothing aside unless its play file asks.
    void setOn(bool on) { on_ = on; }
    bool on() const { return on_; }
    static QString folder();

    // After every event: writes the picture when its paint changed, removes the copy once the
    // paint is saved or let go.
    void follow();
    // At a start: offers each kept picture, one question each (restore, let go, or later).
    void offer();

private:
    CMainFrame& frame_;
    DialogService& dialogs_;
    bool on_ = false;
    QString written_;  // the copy of the picture now kept aside, if any
    std::uint64_t generation_ = 0;
    KeptPictureWriter writer_;
};

}  // namespace pamuri
