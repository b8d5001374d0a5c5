// The explanations' texts, each built from what a judgement found.
#include "edit/explanation.h"

#include "core/chara_geometry.h"

#include "world/colour_match.h"
#include "core/terrain.h"

#include <array>
#include <string>
#include <utility>

namespace pamuri {

namespace {

std::string rgb(COLORREF c) { return terrain::rgbText(c); }

std::string point(QPoint p) { return '(' + std::to_string(p.x()) + ',' + std::to_string(p.y()) + ')'; }

const char* nameOf(COLORREF colour) { return terrain::colourName(colour).japanese; }

// Looked up in the table first, so nameOf is asked here only about colours the table holds; a wall
// colour is given by its numbers alone.
std::string nameJa(COLORREF colour) {
    if (!terrain::find(colour)) return rgb(colour);
    return std::string(nameOf(colour)) + ' ' + rgb(colour);
}

// A hint at how a wall colour came to be: a blend along an edge that anti-aliasing left, or a
// colour a few steps from the one meant.
std::string hintFor(QPoint at, const terrain::Nearest& near, const Bitmap* picture) {
    // explainDeadEnd passes no picture, so there the neighbours can't be looked at and only the
    // colour distance below can give a hint.
    if (picture && !picture->empty()) {
        const auto colour = [picture](int x, int y) { return picture->pixel(x, y); };
        const auto isTerrain = [picture](int x, int y) {
            return terrain::find(picture->pixel(x, y)) != nullptr;
        };
        // Tested before the distance, so a wall pixel that is both a blend and close to a terrain
        // colour gets the blend hint alone.
        if (terrain::blendAcross(at.x(), at.y(), picture->width(), picture->height(), colour, isTerrain) >= 0)
            return "（にじみ？）";
    }
    if (near.steps <= terrain::kNearSteps) return "（色ずれ？ 色は完全に同じでないと壁です）";
    return {};
}

// Why one colour does not let her on, or nothing for an answer colour, which speaks for itself.
std::string whyRefused(QPoint at, COLORREF colour, const terrain::Verdict& v, const Bitmap* picture,
                       int level) {
    // A passable verdict (Path, Opened) also falls to the default and gives no text.
    switch (v.rule) {
        case terrain::Rule::Wall: {
            // Must come before the nearest search: CLR_INVALID marks a point outside the picture,
            // not a colour that could be near another.
            if (colour == CLR_INVALID) return point(at) + " は絵の外です。";
            const terrain::Nearest near = terrain::nearest(colour);
            std::string text = point(at) + ' ' + rgb(colour) + " は地形の色ではありません。";
            if (near.entry) text += "近いのは " + nameJa(near.entry->colour) + hintFor(at, near, picture);
            return text;
        }
        case terrain::Rule::Closed:
            return point(at) + ' ' + nameJa(colour) + " はレベル" + std::to_string(v.openFrom) +
                   "から通れます（この地図はいまレベル" + std::to_string(level) + "）。";
        default: return {};
    }
}

void addLine(std::string& text, const std::string& line) {
    // A refused up or down step can hand in one point twice. With path at the first point and wall
    // at the second, judgeStep keeps the second both as probes[1] and as reprobe; the repeated
    // sentence is dropped here.
    if (line.empty() || text.find(line) != std::string::npos) return;
    if (!text.empty()) text += '\n';
    text += line;
}

// -1 for a code without an answer section keeps "no zone" apart from a section with no lines,
// since explainStep tests for exactly 0.
int sectionCount(const GameState& s, char code) {
    switch (code) {
        case 'R': return s.redCount;
        case 'Y': return s.yellowCount;
        case 'B': return s.blueCount;
        default: return -1;
    }
}

// Every code but 'R' and 'Y' reads as blue, so call it only once sectionCount has known the code.
const char* sectionHead(char code) { return code == 'R' ? "赤" : code == 'Y' ? "黄" : "青"; }

// Cuts at the last slash of either kind: "maps/a" and "maps\a" both give "a", and a bare name
// stays whole.
std::string baseName(const std::string& mapName) {
    const std::size_t slash = mapName.find_last_of("/\\");
    return slash == std::string::npos ? mapName : mapName.substr(slash + 1);
}

}  // namespace

MbString colourNameJa(COLORREF colour) { return mb(nameJa(colour).c_str()); }

MbString explainStep(const GameState& s, const StepJudgement& j) {
    if (j.outcome != StepOutcome::Refused) return {};
    std::string text;
    // Answered first because judgeStep has already set the code to 0, so the section test below
    // would stay silent. Path beside red is mixed (0 against 'R'); path beside wall is not, as
    // both count as 0.
    if (j.mixed) {
        const Probe& a = j.probes[0];
        const Probe& b = j.reprobe;
        text = "上下の一歩は2点で調べます: " + point(a.at) + ' ' + nameJa(a.colour) + " と " + point(b.at) +
               ' ' + nameJa(b.colour) + "。色がちがうので止まり、何も話しません。";
        return mb(text.c_str());
    }
    for (int i = 0; i < j.probeCount; ++i) {
        const Probe& p = j.probes[static_cast<std::size_t>(i)];
        if (!p.verdict.passable)
            addLine(text, whyRefused(p.at, p.colour, p.verdict, &s.sceneBitmap, s.level));
    }
    // When the first point refused, the second was never among the probes, so its reason can come
    // only from the reprobe.
    if (j.reprobes && !j.reprobe.verdict.passable)
        addLine(text, whyRefused(j.reprobe.at, j.reprobe.colour, j.reprobe.verdict, &s.sceneBitmap, s.level));
    // A code other than 0 that is not mixed means the first point holds it too, so probes[0] is a
    // right place to name.
    if (sectionCount(s, j.code) == 0) {
        const Probe& p = j.probes[0];
        addLine(text, point(p.at) + ' ' + nameJa(p.colour) + " の答えの場所ですが、台詞ファイルに「" +
                          sectionHead(j.code) + "：」の部分がないので何も話しません。");
    }
    return mb(text.c_str());
}

MbString explainDeadEnd(const EdgeJudgement& edge, const EntryJudgement& entry, const GameState& s,
                        int entryLevel) {
    std::string searched;
    for (const std::string& name : edge.searched) searched += (searched.empty() ? "" : "→") + baseName(name);
    std::string text = "探した地図: " + searched + "\n";
    const std::string target = baseName(edge.target);
    switch (entry.kind) {
        case EntryJudgement::Kind::Unreadable: text += target + ".bmp は絵として読めません。"; break;
        case EntryJudgement::Kind::TooNarrow:
            // The least width is her present column plus her own width, since the text is about
            // coming in from above or below.
            text +=
                target + " は幅がたりません（上下に入るには幅 " + std::to_string(s.charX + kCharWidth) + " 以上）。";
            break;
        case EntryJudgement::Kind::NoFacing: text += "向きがありません。"; break;
        case EntryJudgement::Kind::Refused:
            // whyRefused gives nothing for an answer colour, which would leave the entrance
            // without a reason, so it has its own sentence.
            if (entry.verdict.rule == terrain::Rule::Answer)
                text += target + " の入口 " + point(entry.probe) + " は " + nameJa(entry.colour) +
                        " の答えの場所です。";
            else
                text += target + " の入口: " +
                        whyRefused(entry.probe, entry.colour, entry.verdict, nullptr, entryLevel);
            break;
        // Drops the list of searched maps built above: an accepted entry is no dead end.
        case EntryJudgement::Kind::Accepted: return {};
    }
    return mb(text.c_str());
}

}  // namespace pamuri
