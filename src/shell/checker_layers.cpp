// The checker's overlay layers: the picture checks' findings and the flood of her steps.
#include "shell/checker_layers.h"

#include "check/lint_parts.h"
#include "check/world_views.h"
#include "input/step_judgement.h"

#include <QPainter>
#include <vector>

namespace pamuri {

namespace {

void plot(Bitmap& shown, const QRect& area, int x, int y, QRgb colour) {
    if (area.contains(x, y)) reinterpret_cast<QRgb*>(shown.image().scanLine(y))[x] = colour;
}

}  // namespace

void LintMarksLayer::draw(Bitmap& shown, const Bitmap& scene, const GameState&, const QRect& area) const {
    check::PictureSummary summary;
    // Every rectangle is outlined just outside it, so that the pixels it names stay visible:
    // near misses in yellow and black, soft edges in cyan and black, dashed.
    for (const check::Finding& f : check::lintPicture(scene, std::string(), summary)) {
        if (!f.rect) continue;
        const QRgb mark = f.code == "near-miss" ? 0xFFFFFF00u : 0xFF00FFFFu;
        const QRect r = f.rect->adjusted(-1, -1, 1, 1);
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y : {r.top(), r.bottom()}) plot(shown, area, x, y, (x / 3) % 2 ? mark : 0xFF000000u);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x : {r.left(), r.right()}) plot(shown, area, x, y, (y / 3) % 2 ? mark : 0xFF000000u);
    }
}

const ReachOutlineLayer::Flood& ReachOutlineLayer::flood(const GameState& state) const {
    const qint64 scene = state.sceneBitmap.image().cacheKey();
    if (flood_.scene == scene && flood_.level == state.level && flood_.width == state.sceneWidth &&
        flood_.height == state.sceneHeight && flood_.spots.count({state.charX, state.charY}))
        return flood_;
    // Her steps over a copy of the state: the judgement reads her place, the level and the picture.
    GameState at = state;
    Flood f{scene, state.level, state.sceneWidth, state.sceneHeight, {}, ++floods_};
    std::vector<std::pair<int, int>> queue{{state.charX, state.charY}};
    f.spots.insert(queue.front());
    for (std::size_t i = 0; i < queue.size(); ++i) {
        at.charX = queue[i].first;
        at.charY = queue[i].second;
        for (int direction : {kUp, kRight, kDown, kLeft}) {
            const StepJudgement j = judgeStep(at, direction);
            if (j.outcome != StepOutcome::Completed || j.passage) continue;
            if (f.spots.insert({j.to.x(), j.to.y()}).second) queue.emplace_back(j.to.x(), j.to.y());
        }
    }
    flood_ = std::move(f);
    return flood_;
}

std::uint64_t ReachOutlineLayer::stateKey(const GameState& state) const {
    if (state.sceneBitmap.empty()) return 0;
    return flood(state).key;
}

void ReachOutlineLayer::draw(Bitmap& shown, const Bitmap& scene, const GameState& state, const QRect& area) const {
    if (scene.empty()) return;
    const Flood& f = flood(state);
    const int w = scene.width(), h = scene.height();
    std::vector<bool> covered(std::size_t(w) * h, false);
    for (const auto& [x, y] : f.spots) {
        const QRect under = check::groundUnderFeet(x, y) & scene.rect();
        for (int py = under.top(); py <= under.bottom(); ++py)
            for (int px = under.left(); px <= under.right(); ++px) covered[std::size_t(py) * w + px] = true;
    }
    const auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && covered[std::size_t(y) * w + x]; };
    // The outline: covered pixels with a side neighbour outside, in white and black by turns.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (in(x, y) && !(in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1)))
                plot(shown, area, x, y, ((x + y) / 4) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
}

}  // namespace pamuri
