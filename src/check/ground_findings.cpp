// The ground of each picture: what no step ever probes, answer areas that never speak, and gated
// ground whose level its map never reaches.
#include "check/finding_parts.h"

#include "check/lint_parts.h"
#include "text/cp932.h"

#include <algorithm>

namespace pamuri::check {

namespace {

// Turns the flags and kinds of each map's ground areas into findings. Ground that was never probed
// and answer areas met by only one probe point are judged from the flags alone. Gated ground is
// judged by comparing the level it opens at with the highest level reached on its map, taken from
// both searches. The question count made here only goes into that message and decides nothing. The
// gated areas found shut are also kept in closed, by map.
int questionsOf(const GameState& s) {
    int questions = 0;
    const MbString asked = mb("問");
    const auto count = [&](const ScriptTable& tags, int n) {
        // Tags are read from index 1, and the loop stops at the table's size even when n is
        // larger.
        for (int i = 1; i <= n && i < static_cast<int>(tags.size()); ++i) questions += tags[static_cast<std::size_t>(i)] == asked;
    };
    count(s.talkTag, s.talkCount);
    count(s.blueTag, s.blueCount);
    count(s.redTag, s.redCount);
    count(s.yellowTag, s.yellowCount);
    return questions;
}

}  // namespace

// Ground no step ever probes, and answer areas that never speak.
void Findings::unreachedGround() {
    for (std::uint16_t m = 0; m < game.maps().size(); ++m) {
        if (!game.maps()[m].mayEnter) continue;
        for (const GroundArea& a : areas[m].list) {
            // Areas below kSmallestArea are passed over, here and in neverOpens.
            if (a.pixels < kSmallestArea) continue;
            const bool answer = a.kind == 'R' || a.kind == 'Y' || a.kind == 'B';
            // An area gets at most one of the two findings, because the second is tried only on
            // ground that was probed.
            if (!(a.mayFlags & SearchMap::kProbed)) {
                b.add({"unreachable", Severity::Warning, b.file(m), 0, a.rect,
                       "this " + groundName(a.kind) + " (" + std::to_string(a.pixels) +
                           " pixels) is never reached: she never stands next to it at any level; connect it "
                           "to a path or paint it as a wall",
                       ""},
                      std::nullopt, "");
            } else if (answer && !(a.mayFlags & SearchMap::kSpoke) && (a.flags & SearchMap::kHalfMet)) {
                // A single speaking step is enough to drop this finding, however often the area
                // was half met.
                b.add({"half-met-area", Severity::Warning, b.file(m), 0, a.rect,
                       "no up or down step meets this " + groundName(a.kind) +
                           " with both probe points (she probes at charX and charX + 48), so it never "
                           "speaks; widen it or centre it on the path",
                       ""},
                      std::nullopt, "");
            }
        }
    }
}

// Gated ground she stands next to but whose level her map never reaches, as the author means
// it: each question answered right once.
void Findings::neverOpens() {
    // Both tables are keyed by map name, so all nodes of a map share one entry.
    std::map<std::string, int> mostOnce, most;
    const auto highest = [](const WorldSearch& s, std::map<std::string, int>& out) {
        for (std::uint32_t n = 0; n < s.nodes().size(); ++n)
            if (s.nearestStates()[n]) {
                // try_emplace writes -1 only the first time, so later nodes raise the level
                // already there: levels 0, 2 and 1 leave 2. A map with no reached node gets no
                // entry.
                int& level = out.try_emplace(s.relativeName(s.nodes()[n].map), -1).first->second;
                level = std::max<int>(level, s.nodes()[n].level);
            }
    };
    // The search with each question once decides whether ground is reported; the other only
    // decides whether the message mentions repeated answers.
    highest(once, mostOnce);
    highest(game, most);
    for (std::uint16_t m = 0; m < game.maps().size(); ++m) {
        const auto reached = mostOnce.find(game.relativeName(m));
        // A map that the once search never reaches is skipped, as there is no level to compare
        // with.
        if (reached == mostOnce.end()) continue;
        const int questions = questionsOf(game.maps()[m].loaded);
        for (const GroundArea& a : areas[m].list) {
            const bool gated = a.kind >= 2 && a.kind <= 4;
            // Ground she never stands next to is left out here, so this finding is about a gate
            // she can meet.
            if (!gated || a.pixels < kSmallestArea || !(a.flags & SearchMap::kProbed)) continue;
            // Kinds 2, 3 and 4 open at levels 1, 2 and 3. Kind 3 opens at 2, so it is reported
            // when the map reaches 1 and passed over when it reaches 2.
            const int opens = a.kind - 1;
            if (opens <= reached->second) continue;
            closed[m].push_back(a.rect);
            // A name missing from most would read as level 0, which is below every opening level,
            // so the hint would stay off.
            const bool again = most[game.relativeName(m)] >= opens;
            b.add({"never-opens", Severity::Warning, b.file(m), 0, a.rect,
                   "this " + describeTerrain(a.colour) + " (" + std::to_string(a.pixels) +
                       " pixels) never opens: it opens at level " + std::to_string(opens) +
                       ", but the most this map reaches is level " + std::to_string(reached->second) +
                       ", and its script has " + std::to_string(questions) +
                       (questions == 1 ? " question" : " questions") +
                       " (each right answer raises the level by one, up to 3)" +
                       (again ? "; only answering a question again (after Backspace or leaving the map) opens it"
                              : "") +
                       ". Give the map more questions or paint the ground in a colour that opens at a lower level",
                   ""},
                  std::nullopt, "");
        }
    }
}

}  // namespace pamuri::check
