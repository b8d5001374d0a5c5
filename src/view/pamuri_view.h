// CPamuriView: the game's only window and every game operation on the shared game state. It owns
// no platform window: the application's widget turns events into calls of its handlers and shows
// its window surface.
#pragma once

#include "gfx/bitmap.h"
#include "gfx/dc.h"
#include "platform/services.h"
#include "state/game_state.h"
#include "text/cp932.h"

#include <QRect>
#include <QSize>
#include <optional>
#include <string>

namespace pamuri {

// Virtual-key codes the game handles.
inline constexpr unsigned VK_BACK = 0x08;
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_PRIOR = 0x21;
inline constexpr unsigned VK_NEXT = 0x22;
inline constexpr unsigned VK_LEFT = 0x25;
inline constexpr unsigned VK_UP = 0x26;
inline constexpr unsigned VK_RIGHT = 0x27;
inline constexpr unsigned VK_DOWN = 0x28;

// Timer ids: the message box's blink and the idle timer.
inline constexpr unsigned kBlinkTimer = 1;
inline constexpr unsigned kIdleTimer = 2;

class CPamuriView {
public:
    // screenDepth is the screen's colour depth in bits per pixel; startDirectory the current
    // directory at start-up.
    CPamuriView(GameState& state, const Services& services, std::string startDirectory, int screenDepth);

    GameState& state() { return s_; }
    const GameState& state() const { return s_; }

    // The window surface: the retained picture of the view's client area.
    const Bitmap& surface() const { return surface_; }
    QSize clientSize() const { return surface_.image().size(); }
    // The client area changed size: the surface is made anew at the new size, to be painted whole.
    void OnSize(int width, int height);
    // A paint of the damaged part of the client area (all of it for an invalid rectangle).
    void Paint(const QRect& damaged = QRect());
    // Clears the whole client area to the window colour, before a paint that asked for it.
    void OnEraseBkgnd();

    // Shell and sound.
    void OnHelpUsage();
    void SoundPlay(int set);
    void OnDestroy();

    // Scene drawing.
    void OnDraw(Dc& target);
    void CharaCompose(Dc& target, int x, int y);
    void CharaDraw(Dc& target, int x, int y, int oldX, int oldY);
    void StatusPanelDraw(MbString tag);
    void MessageBoxDraw();
    void MessageFontCreate(int height);

    // Maps and terrain.
    // False when the file cannot be read as a picture; the old scene then stays.
    bool BmpRead(std::string path);
    int TerrainCheck(COLORREF colour);
    void NextMLoad(int direction);
    void PassageJump();
    void OnBmpfileOpen();
    int preBmpRead(std::string path);

    // Script and conversation.
    void FileReadText(std::string path);
    void NextLine();
    void AnswerCheck(char key);
    void OnTimer(unsigned nIDEvent);

    // Controls.
    void OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags);
    void StepMove(int direction);
    void OnLevel1();
    void OnLevel2();
    void OnLevel3();
    bool OnUpdateLevel1() const;
    bool OnUpdateLevel2() const;
    bool OnUpdateLevel3() const;

    // Picture edit mode.
    void OnEditmodeToggle();
    bool OnUpdateEditmodeToggle() const;
    void OnLButtonDown(unsigned nFlags, int x, int y);
    void ProbeReport(MbString label, int x, int y, COLORREF colour);
    void OnEditmodeSave();

    // Map pictures are read from their files unless a source is given (kept by the caller).
    void setPictureSource(PictureSource* source) { pictures_ = source; }
    std::optional<Bitmap> loadPicture(const std::string& path) const;

    // A drawing context of the view's window: it draws on the window surface.
    Dc windowDc() { return Dc(surface_); }

private:
    void SetTimer(unsigned id, unsigned periodMs) { services_.timers.setTimer(id, periodMs); }
    void KillTimer(unsigned id) { services_.timers.killTimer(id); }
    void InvalidateAll() { services_.frame.invalidate(FrameWindow::Erase::No); }
    void drawStartScreen();
    void setLevel(int n);

    GameState& s_;
    Services services_;
    Bitmap surface_;

    // Maps: the neighbour's picture preBmpRead decoded, which the next BmpRead of that path takes.
    struct KeptPicture {
        std::string path;
        Bitmap picture;
    };
    std::optional<KeptPicture> keptCandidate_;
    PictureSource* pictures_ = nullptr;
};

}  // namespace pamuri
