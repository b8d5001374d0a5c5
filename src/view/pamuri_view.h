// CPamuriView: the game's only window and every game operation on the shared game state. It owns
// no platform window: the application's widget turns events into calls of its handlers and shows
// its window surface.
#pragma once

#include "gfx/bitmap.h"
#include "gfx/dc.h"
#include "platform/services.h"
#include "script/script_reading.h"
#include "state/game_state.h"
#include "text/cp932.h"
#include "view/picture_overlay.h"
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

struct StepJudgement;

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

    GameState& state() { return s_; }
    const GameState& state() const { return s_; }

    // The window surface: the retained picture of the view's client area.
    const Bitmap& surface() const { return surface_; }
    QSize clientSize() const { return surface_.image().size(); }
    // The client area changed size: the surface is made anew at the new size, to be painted whole.
    // The part the scene buffer covers is left for that paint, which copies the scene there.
    void OnSize(int width, int height);
    // A paint of the damaged part of the client area (all of it for an invalid rectangle). The
    // first paint may load the first map, which sizes the window: it then paints all of the
    // client area at its new size.
    void Paint(const QRect& damaged = QRect());
    // What drawing on the window surface has touched since the last call; cleared by the call.
    QRegion takeDamage() { return std::exchange(damage_.region, QRegion()); }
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
    // What the last FileReadText read, piece by piece; the game itself never looks at it.
    const ScriptReading& lastScriptReading() const { return scriptReading_; }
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
    // Reads the current map's picture and script again in edit mode, where she stands.
    void ReloadMap();
    // The file a reload reads the picture from: the one the last load read.
    std::string mapPicturePath() const { return picturePath_.empty() ? s_.mapBaseName + ".bmp" : picturePath_; }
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
    Dc windowDc() { return Dc(surface_, QRect(), &damage_); }
    // Whatever drew on the window surface other than through a drawing context.
    void surfaceReplaced();

private:
    void SetTimer(unsigned id, unsigned periodMs) { services_.timers.setTimer(id, periodMs); }
    void KillTimer(unsigned id) { services_.timers.killTimer(id); }
    void InvalidateAll() {
        damage_.region = QRegion(surface_.rect());
        services_.frame.invalidate(FrameWindow::Erase::No);
    }
    void firstDraw();
    void drawStartScreen();
    void setLevel(int n);
    // Edit mode: shows why after the message box's text, or takes the explanation away.
    void Explain(MbString text);
    // The overlay is drawn from the level or her place too: when they changed, all is painted anew.
    void followOverlay() {
        if (overlay_.stale(s_) || (!overlay_.on() && childrensPictureStale())) InvalidateAll();
    }

    GameState& s_;
    Services services_;
    Bitmap surface_;
    // What drawing on the surface touched: all of it for the widget, and what it drew over the
    // message box since the box was last drawn.
    struct SurfaceDamage final : DamageSink {
        QRegion region;
        QRect boxArea, overBox;
        void touched(const QRect& area) override {
            region += area;
            overBox |= area & boxArea;
        }
    } damage_;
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

    // Maps: the neighbour's picture preBmpRead decoded, which the next BmpRead of that path takes.
    struct KeptPicture {
        std::string path;
        Bitmap picture;
    };
    std::optional<KeptPicture> keptCandidate_;
    // What the last entry check found, which a dead end explains in edit mode.
    EntryJudgement lastEntry_;

    // Edit mode: the path of the picture the last load read, which a reload reads again, and the
    // overlay over the picture.
    std::string picturePath_;
    PictureOverlay overlay_;
    // Entry checks: what the last checks found in a few neighbours' picture files, known by path,
    // size and modification time. An entry only ever probes four lines of a picture, which are
    // kept, so that walking into a closed edge again decodes nothing.
    struct CheckedPicture {
        std::string path;
        std::uintmax_t fileSize = 0;
        std::int64_t modified = 0;  // nanoseconds of the file's modification time
        bool readable = false;
        int width = 0, height = 0;
        int stepX = 0;  // the step that placed rightColumn
        std::vector<COLORREF> bottomRow, row77, column24, rightColumn;
    };
    std::vector<CheckedPicture> checkedPictures_;
    ScriptReading scriptReading_;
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
};

}  // namespace pamuri
