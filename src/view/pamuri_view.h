// CPamuriView: the game's only window and every game operation on the shared game state. It owns
// no platform window: the application's widget turns events into calls of its handlers and shows
// its window surface. The rules of the operations live in the core (core/game_rules.h); the view
// calls them, then draws, plays and sets timers. Each group below names the files that define it.
#pragma once

#include "core/game_rules.h"
#include "core/keys.h"
#include "core/script_reading.h"
#include "gfx/bitmap.h"
#include "gfx/dc.h"
#include "edit/paint_history.h"
#include "platform/services.h"
#include "state/game_state.h"
#include "text/cp932.h"
#include "view/picture_overlay.h"
#include "view/window_surface.h"
#include "world/map_judgement.h"

#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pamuri {

// For small children: the sparkle of ground that opens.
inline constexpr unsigned kSparkleTimer = 21;
// The soft sounds for small children: a step onto opened ground, a bump, a new map, ground
// opening, and the ending's jingle.
inline constexpr int kNewGroundSound = 150;
inline constexpr int kBumpSound = 151;
inline constexpr int kNewMapSound = 152;
inline constexpr int kOpeningSound = 153;
inline constexpr int kEndingSound = 154;

class CPamuriView {
public:
    // screenDepth is the screen's colour depth in bits per pixel; startDirectory the current
    // directory at start-up.
    CPamuriView(GameState& state, const Services& services, std::string startDirectory, int screenDepth);
    ~CPamuriView();
    CPamuriView(const CPamuriView&) = delete;
    CPamuriView& operator=(const CPamuriView&) = delete;

    GameState& state() { return s_; }
    const GameState& state() const { return s_; }

    // The window surface: the retained picture of the view's client area (view/window_surface.h).
    const Bitmap& surface() const { return surface_.bitmap(); }
    QSize clientSize() const { return surface_.size(); }
    // The client area changed size: the surface is made anew at the new size, to be painted whole.
    // The part the scene buffer covers is left for that paint, which copies the scene there.
    void OnSize(int width, int height);
    // A paint of the damaged part of the client area (all of it for an invalid rectangle). The
    // first paint may load the first map, which sizes the window: it then paints all of the
    // client area at its new size.
    void Paint(const QRect& damaged = QRect());
    // What drawing on the window surface has touched since the last call; cleared by the call.
    QRegion takeDamage() { return surface_.takeDamage(); }
    // Clears the whole client area to the window colour, before a paint that asked for it.
    void OnEraseBkgnd();

    // Shell and sound (view/pamuri_view.cpp, view/sound_play.cpp).
    void OnHelpUsage();
    void SoundPlay(int set);
    void OnDestroy();

    // Scene drawing (render/scene_draw.cpp, chara.cpp, status_panel.cpp, message_box.cpp).
    void OnDraw(Dc& target);
    void CharaCompose(Dc& target, int x, int y);
    void CharaDraw(Dc& target, int x, int y, int oldX, int oldY);
    void StatusPanelDraw(MbString tag);
    void MessageBoxDraw();
    void MessageFontCreate(int height);

    // Maps and terrain (world/bmp_read.cpp, terrain.cpp, next_map.cpp, open_picture.cpp,
    // entry_check.cpp).
    // False when the file cannot be read as a picture; the old scene then stays.
    bool BmpRead(std::string path);
    int TerrainCheck(COLORREF colour);
    void NextMLoad(int direction);
    void PassageJump();
    void OnBmpfileOpen();
    int preBmpRead(std::string path);

    // Script and conversation (script/file_read_text.cpp, conversation.cpp, timers.cpp).
    void FileReadText(std::string path);
    // What the last FileReadText read, piece by piece; the game itself never looks at it.
    const ScriptReading& lastScriptReading() const { return rules_.lastScriptReading(); }
    void NextLine();
    void AnswerCheck(char key);
    void OnTimer(unsigned nIDEvent);

    // Controls (input/key_down.cpp, step_move.cpp, level_commands.cpp).
    void OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags);
    void StepMove(int direction);
    void OnLevel1();
    void OnLevel2();
    void OnLevel3();
    bool OnUpdateLevel1() const;
    bool OnUpdateLevel2() const;
    bool OnUpdateLevel3() const;

    // Picture edit mode (edit/edit_mode.cpp, probe_report.cpp, save_picture.cpp, reload_map.cpp,
    // terrain_overlay.cpp).
    void OnEditmodeToggle();
    bool OnUpdateEditmodeToggle() const;
    void OnLButtonDown(unsigned nFlags, int x, int y);
    void ProbeReport(MbString label, int x, int y, COLORREF colour);
    void OnEditmodeSave();
    // Paint not in a file yet: taken back and made again stroke by stroke in edit mode, and asked
    // about before anything drops it.
    void OnPaintUndo();
    void OnPaintRedo();
    const PaintHistory& paintHistory() const { return paintHistory_; }
    // Before whatever would drop unsaved paint: true when it may go on (nothing unsaved, saved,
    // or let go), false when the author keeps it and nothing is to change.
    bool MayDropPaint();
    // Puts a kept copy of the picture (the same size) into the scene as one stroke; false when the
    // sizes differ.
    bool RestorePaint(const QImage& picture);
    // Reads the current map's picture and script again in edit mode, where she stands.
    void ReloadMap();
    // The file a reload reads the picture from: the one the last load read.
    std::string mapPicturePath() const {
        return rules_.picturePath().empty() ? s_.mapBaseName + ".bmp" : rules_.picturePath();
    }
    // "地形を表示": the terrain overlay on the window, in edit mode only.
    void OnTerrainOverlay();
    bool OnUpdateTerrainOverlay() const;
    // The overlay's layers; the checker's layers are added here.
    PictureOverlay& overlay() { return overlay_; }
    // The picture as the window shows it: the scene buffer, or with the overlay on its shown
    // picture. Whatever puts the picture on the window copies from here.
    const Bitmap& shownPicture() { return overlay_.on() ? overlay_.shown(s_.sceneBitmap, s_) : childrensPicture(); }

    // "ちいさい こ むけ", for small children: kind words in kana, closed ground shown closed, a
    // sparkle where ground opens, soft sounds and an ending. Off unless the player turns it on.
    void setForSmallChildren(bool on);
    bool forSmallChildren() const { return kind_; }
    // How many questions of the world she can reach (worked out elsewhere); when every one has been
    // answered right once, the ending shows.
    void setReachableQuestions(int count);

    // Map pictures are read from their files unless a source is given (kept by the caller).
    void setPictureSource(PictureSource* source) { pictures_ = source; }
    std::optional<Bitmap> loadPicture(const std::string& path) const;

    // A drawing context of the view's window: it draws on the window surface and records there what
    // it touched.
    Dc windowDc() { return surface_.dc(); }
    // Whatever drew on the window surface other than through a drawing context.
    void surfaceReplaced();

private:
    void SetTimer(unsigned id, unsigned periodMs) { services_.timers.setTimer(id, periodMs); }
    void KillTimer(unsigned id) { services_.timers.killTimer(id); }
    void InvalidateAll() {
        surface_.damageAll();
        services_.frame.invalidate(FrameWindow::Erase::No);
    }
    void firstDraw();
    void keyShown(unsigned nChar);
    void drawStartScreen();
    void setLevel(int n);
    // Edit mode: shows why after the message box's text, or takes the explanation away.
    void Explain(MbString text);
    // The overlay is drawn from the level or her place too: when they changed, all is painted anew.
    void followOverlay() {
        if (overlay_.stale(s_) || (!overlay_.on() && childrensPictureStale())) InvalidateAll();
    }

    // The save dialog and the file; true when the picture was written.
    bool SavePictureAs();
    // Sets the stroke's pixels to their colours before or after, in the scene and on the window.
    void applyStroke(const PaintStroke& stroke, bool after);

    GameState& s_;
    Services services_;
    PaintHistory paintHistory_;
    WindowSurface surface_;
    // What the message box shows, while the surface holds it as drawn: the box is a picture of
    // these alone, so drawing it again changes only what was drawn over it since.
    struct BoxLook {
        MbString text, explanation;
        int answerMark, textSizeStep, sceneHeight;
        QSize client;
        COLORREF window;
        bool operator==(const BoxLook&) const = default;
    };
    std::optional<BoxLook> boxShown_;
    // Set while a paint of the whole client area runs: what it draws over needs no drawing before.
    bool paintingAll_ = false;

    // Edit mode: the overlay over the picture.
    PictureOverlay overlay_;
    PictureSource* pictures_ = nullptr;

    // For small children (for_children.cpp).
    bool kind_ = false;
    struct ForChildren;
    std::shared_ptr<ForChildren> children_;
    ForChildren& children();
    const Bitmap& childrensPicture();
    bool childrensPictureStale();
    void showChildrensArea(const QRect& area);
    void playEffect(int id);
    void maybeEnd();
    void SparkleTick();
    // Hooks of the conversation and the key handler.
    void answeredRight(int levelBefore, int questionLine);
    void keyForChildren();
    void noteStep(const StepJudgement& j);
    void afterKeyForChildren(bool stepKey);
    // The rules, and what they hand the view to show, hear and time (view/rules_host.cpp).
    struct Host;
    static std::unique_ptr<RulesHost> makeRulesHost(CPamuriView& view);
    std::unique_ptr<RulesHost> host_;
    GameRules rules_;
};

}  // namespace pamuri
