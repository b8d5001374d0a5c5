// The game's operations as rules over the rules' state: a key press, a step, the edges and the
// passages, the map loads with their entry checks, the script reading and the conversation. They
// decide; what is to be shown, heard or timed they hand to their host, at the moment the game
// shows it, so that the window draws exactly what it drew and a tool that plays the game draws
// nothing.
#pragma once

#include "core/map_judgement.h"
#include "core/pixel_view.h"
#include "core/play_state.h"
#include "core/script_reading.h"
#include "core/step_judgement.h"
#include "text/cp932.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pamuri {

// What the rules need of their surroundings and tell them.
class RulesHost {
public:
    virtual ~RulesHost() = default;

    // The scene buffer as the rules read it.
    virtual const PixelView& scene() const = 0;
    // A map picture from its file, or from a source that read it before; null when it does not
    // read as a picture.
    virtual std::shared_ptr<const PixelView> readPicture(const std::string& path) = 0;
    // A picture that readPicture gave becomes the scene buffer; the state has its size already.
    virtual void setScene(std::shared_ptr<const PixelView> picture) = 0;

    virtual void setTimer(unsigned id, unsigned periodMs) = 0;
    virtual void killTimer(unsigned id) = 0;
    // One of the sound sets: 1 right, 2 wrong, 3 no answer, 4 goodbye.
    virtual void soundPlay(int set) = 0;

    // Where the game shows what changed; a host that shows nothing ignores them.
    virtual void messageChanged() {}  // the message box
    virtual void panelChanged() {}    // the status panel: the speaker's face, the place, the level
    virtual void sceneLoaded() {}     // a new picture: the window takes its size and shows it
    virtual void charaPlaced() {}     // she is shown at her place, with nothing of her erased
    virtual void startScreen() {}     // no first map: the start screen becomes the scene buffer
    // The end of a key in answer mode, and of any other key: what the window shows of it.
    virtual void answerKeyDone() {}
    virtual void keyDone(unsigned /*vk*/) {}

    // The map is about to be left for another picture: false keeps her where she is, on this map,
    // as it is (its author keeps unsaved paint).
    virtual bool mayLeaveMap() { return true; }

    // Edit mode: the author's explanations of a refused step and of a dead end.
    virtual MbString explainStep(const StepJudgement&) { return {}; }
    virtual MbString explainDeadEnd(const EdgeJudgement&, const EntryJudgement&, int /*entryLevel*/) { return {}; }
};

class GameRules {
public:
    // Both are kept by the caller and outlive the rules.
    GameRules(PlayState& state, RulesHost& host) : s_(state), host_(host) {}

    // The operations under the game's own names.
    void keyDown(unsigned vk);
    void stepMove(int direction);
    void nextLine();
    void answerCheck(char key);
    void nextMLoad(int direction);
    void passageJump();
    bool bmpRead(const std::string& path);
    int preBmpRead(const std::string& path);
    void fileReadText(const std::string& path);
    int terrainCheck(COLORREF colour);
    void probeReport(const MbString& label, int x, int y, COLORREF colour);
    // Edit mode: shows why after the message box's text, or takes the explanation away.
    void explain(MbString text);
    // The first paint's choice between the first map and the start screen.
    void firstDraw();

    const ScriptReading& lastScriptReading() const { return scriptReading_; }
    // The path of the picture the last load read, empty before the first.
    const std::string& picturePath() const { return picturePath_; }
    // A reload reads the picture afresh, never the neighbour a map change decoded.
    void forgetKeptPicture() { keptCandidate_.reset(); }

private:
    bool leaveRefused_ = false;  // the last map change was refused by the host
    PlayState& s_;
    RulesHost& host_;

    // The neighbour's picture preBmpRead decoded, which the next bmpRead of that path takes.
    struct KeptPicture {
        std::string path;
        std::shared_ptr<const PixelView> picture;
    };
    std::optional<KeptPicture> keptCandidate_;
    // What the last entry check found, which a dead end explains in edit mode.
    EntryJudgement lastEntry_;
    std::string picturePath_;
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
};

}  // namespace pamuri
