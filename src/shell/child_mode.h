// こどもモード: while it is on, nothing a child can press writes a file, opens a dialog or leaves
// the game. The adult commands are hidden and refused, keys with Ctrl, Alt or Meta, the menu
// bar's keys and the function keys never arrive, and the window does not close. A parent leaves
// it by typing, in digits, a number shown in kanji numerals.
#pragma once

#include <QObject>
#include <QString>
#include <random>

class QAction;

namespace pamuri {

class CMainFrame;
class DialogService;

// The parent's question: a number from 1000 to 9999 and how it is written in kanji numerals.
QString kanjiNumeral(int number);
// What a parent typed, as digits: full-width digits count, blanks around are dropped.
QString typedDigits(const QString& typed);

class ChildMode final : public QObject {
    Q_OBJECT
public:
    // remember: the choice is kept for the next start (the desktop, not the play runner).
    ChildMode(CMainFrame& frame, DialogService& dialogs, bool remember, unsigned seed);

    bool on() const { return on_; }
    // Turns it on or off at once, without a question (start-up, --kiosk).
    void setOn(bool on);
    // The menu command: on after the paint question, off only through the parent's question.
    void toggle();
    // Whether the command may run now.
    bool allows(int commandId) const;
    // Whether the window may close now.
    bool mayClose() const { return !on_; }
    // The setting as kept for the next start.
    static bool remembered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    void remember() const;

    CMainFrame& frame_;
    DialogService& dialogs_;
    bool remember_;
    bool on_ = false;
    std::mt19937 random_;
    QAction* item_ = nullptr;
};

}  // namespace pamuri
