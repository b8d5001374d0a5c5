// "ちいさい こ むけ": everything the game does for small children. The words come from the table of
// the game's texts; here are the pictures over the window's copy of the map (closed ground
// hatched, the sparkle of ground that opens, the ending), the soft sounds, and the count of the
// questions answered right that leads to the ending.
#include "core/game_texts.h"
#include "core/step_judgement.h"
#include "view/child_layers.h"
#include "view/pamuri_view.h"

#include <set>
#include <tuple>

namespace pamuri {

namespace {
constexpr unsigned kSparklePeriodMs = 125;  // eight frames: about a second
}  // namespace

struct CPamuriView::ForChildren {
    PictureOverlay overlay;
    OpenedGround opened;
    bool ending = false, ended = false;
    int questions = -1;  // how many questions she can reach, -1 until known
    std::set<std::tuple<std::string, char, int>> answered;
    bool onOpenedGround = false;
    StepJudgement lastStep;
    std::string mapBeforeStep;
    bool stepped = false;
};

CPamuriView::ForChildren& CPamuriView::children() {
    if (!children_) {
        children_ = std::make_shared<ForChildren>();
        children_->overlay.addLayer(std::make_unique<ClosedGroundLayer>());
        children_->overlay.addLayer(std::make_unique<SparkleLayer>(children_->opened));
        children_->overlay.addLayer(std::make_unique<EndingLayer>(children_->ending));
    }
    return *children_;
}

void CPamuriView::setForSmallChildren(bool on) {
    if (on == kind_) return;
    // The message the game starts with, while nothing has replaced it yet.
    if (s_.messageText == gameText(GameText::StartMessage, kind_)) s_.messageText = gameText(GameText::StartMessage, on);
    kind_ = on;
    children().overlay.setOn(on);
    if (!on) {
        children().opened = {};
        children().ending = false;
        KillTimer(kSparkleTimer);
    }
    // The start screen and closed ground look different: everything is painted anew.
    InvalidateAll();
}

const Bitmap& CPamuriView::childrensPicture() {
    if (!kind_) return s_.sceneBitmap;
    return children().overlay.shown(s_.sceneBitmap, s_);
}

bool CPamuriView::childrensPictureStale() { return kind_ && children().overlay.stale(s_); }

void CPamuriView::setReachableQuestions(int count) {
    children().questions = count;
    maybeEnd();
}

void CPamuriView::playEffect(int id) { services_.sound.play(services_.resources.wave(id)); }

// Puts the window's copy of the picture back on the window in area, with her over it.
void CPamuriView::showChildrensArea(const QRect& area) {
    ForChildren& c = children();
    const QRect inside = area & s_.sceneBitmap.rect();
    if (inside.isEmpty()) return;
    c.overlay.refresh(s_.sceneBitmap, s_, inside);
    Dc window = windowDc();
    window.bitBlt(inside.x(), inside.y(), inside.width(), inside.height(), childrensPicture(), inside.x(),
                  inside.y(), BlitOp::Copy);
    if (inside.intersects(QRect(s_.charX, s_.charY, kCharWidth, s_.sceneHeight))) {
        CharaCompose(window, s_.charX, s_.charY);
        CharaDraw(window, s_.charX, s_.charY, -100, -100);
    }
}

void CPamuriView::answeredRight(int levelBefore, int questionLine) {
    ForChildren& c = children();
    c.answered.emplace(s_.mapBaseName, s_.terrainCode, questionLine);
    if (!kind_) return;
    if (s_.level != levelBefore) {
        c.opened = OpenedGround::between(s_.sceneBitmap, levelBefore, s_.level);
        if (c.opened.sparkling(s_.sceneBitmap)) {
            showChildrensArea(c.opened.area);
            SetTimer(kSparkleTimer, kSparklePeriodMs);
            playEffect(kOpeningSound);
        }
    }
    maybeEnd();
}

void CPamuriView::maybeEnd() {
    ForChildren& c = children();
    if (!kind_ || c.ended || c.questions <= 0 || static_cast<int>(c.answered.size()) < c.questions) return;
    c.ended = c.ending = true;
    showChildrensArea(EndingLayer::box(s_.sceneBitmap.image().size()));
    s_.messageText = gameText(GameText::AllDone, true);
    // Her laughing face is in the ending; the panel shows the map she stands on, with its stars.
    s_.speakerTag.clear();
    StatusPanelDraw(s_.speakerTag);
    MessageBoxDraw();
    playEffect(kEndingSound);
}

void CPamuriView::SparkleTick() {
    ForChildren& c = children();
    // A new map ends the sparkle of the old one.
    if (!c.opened.sparkling(s_.sceneBitmap)) {
        c.opened = {};
        KillTimer(kSparkleTimer);
        return;
    }
    if (++c.opened.frame >= OpenedGround::kFrames) {
        c.opened.frame = -1;
        KillTimer(kSparkleTimer);
    }
    showChildrensArea(c.opened.area);
}

void CPamuriView::keyForChildren() {
    if (!kind_) return;
    ForChildren& c = children();
    // Any key after the ending takes it away; the picture is painted anew.
    c.ending = false;
}

void CPamuriView::noteStep(const StepJudgement& j) {
    if (!kind_) return;
    ForChildren& c = children();
    c.lastStep = j;
    c.mapBeforeStep = s_.mapBaseName;
    c.stepped = true;
}

// After a step key, when she has been drawn at her new place: the Enter that a new map's talk or
// a bumped answer area runs inside the step is no step of its own.
void CPamuriView::afterKeyForChildren(bool stepKey) {
    if (!kind_ || !stepKey) return;
    ForChildren& c = children();
    if (!c.stepped) return;
    c.stepped = false;
    const StepJudgement& j = c.lastStep;
    if (s_.mapBaseName != c.mapBeforeStep) {
        c.onOpenedGround = false;
        playEffect(kNewMapSound);
    } else if (j.outcome == StepOutcome::Completed) {
        // A step from other ground onto ground a right answer opened.
        bool opened = true;
        for (int i = 0; i < j.probeCount; ++i)
            opened = opened && j.probes[static_cast<std::size_t>(i)].verdict.rule == terrain::Rule::Opened;
        if (opened && !c.onOpenedGround) playEffect(kNewGroundSound);
        c.onOpenedGround = opened;
    } else if (j.outcome == StepOutcome::Refused && j.code == 0 && !j.mixed && s_.spriteRowY == s_.prevSpriteRowY) {
        // A bump into a wall or closed ground she was already facing; answer areas speak instead.
        playEffect(kBumpSound);
    }
}

}  // namespace pamuri
