// What the findings of the two searches share: her feet, the places that spots form, and the
// builder that gives each finding its play file. Each kind of finding is one member of Findings.
#pragma once

#include "check/finding.h"
#include "check/search.h"
#include "check/terrain_areas.h"
#include "check/world_check.h"
#include "core/chara_geometry.h"

#include <QRect>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pamuri::check {

// Her feet: the row of her feet across the width of her image.
inline QRect footOf(QPoint at) { return QRect(at.x(), at.y() + kFootRow, kCharWidth, 1); }

// A state found with the spot it stands for.
struct Found {
    StateRef state;
    QPoint at;
};

// Spots of one map that lie a step apart belong to one place.
std::vector<std::vector<Found>> places(const WorldSearch& search, const std::vector<Found>& found);
// The state of a group reached by the fewest keys.
const Found& nearest(const WorldSearch& search, const std::vector<Found>& group);
QRect feetOf(const std::vector<Found>& group);

inline const char* directionName(int d) { return d == 1 ? "up" : d == 2 ? "right" : d == 3 ? "down" : "left"; }

std::string pointText(QPoint p);
// "(x,y)" for one point, "(x,y)-(x,y)" for the corners of several.
std::string rangeText(const std::vector<QPoint>& points);
std::string feetText(const QRect& r);

// The move after which the first map is out of her reach, on her way to a state from which it is:
// the first way onto that state's map she can take, followed back over maps that are themselves
// out of reach of the first map. None when she got there without changing maps.
std::optional<MapTry> oneWayMove(const WorldSearch& search, StateRef state);

// Decides, of the ground the game reaches, what the search each question once reaches too, so
// that repeat-only is told only where no combination of levels and answers reaches it once.
void decideRepeatOnly(const WorldSearch& game, WorldSearch& once);

struct Builder {
    const WorldSearch& search;
    const std::string& start;
    std::vector<Finding>& out;
    std::vector<std::pair<std::size_t, std::string>> plays;  // finding, play file text

    void add(Finding f, std::optional<Found> at, const std::string& comment) {
        if (at)
            plays.emplace_back(out.size(),
                               playFile(search, start, search.pathTo(at->state, at->at), comment));
        out.push_back(std::move(f));
    }
    std::string file(std::uint16_t map) const { return search.relativeName(map) + ".bmp"; }
};

// What the checks share: the two searches and the areas of each map's picture.
struct Findings {
    const WorldSearch& game;
    const WorldSearch& once;
    Builder& b;
    std::vector<MapAreas> areas;
    // Gated ground that never opens, by map: the ground only a repeated answer reaches behind it
    // is told by it.
    std::map<std::uint16_t, std::vector<QRect>> closed;

    Findings(const WorldSearch& g, const WorldSearch& o, Builder& builder) : game(g), once(o), b(builder) {
        std::set<std::uint16_t> passages;
        for (const MapChangeSite& site : game.mapChanges())
            if (site.kind == MapChangeSite::Kind::DeadPassage) passages.insert(game.nodes()[site.node].map);
        for (std::uint16_t m = 0; m < game.maps().size(); ++m) {
            // Which area a pixel is part of is asked only of maps with a passage that fails.
            areas.push_back(areasOf(game.maps()[m], passages.count(m) != 0));
        }
    }

    std::optional<Found> nearestAt(std::uint32_t node, QPoint at) const {
        const std::optional<StateRef> state = game.nearestStates()[node];
        if (!state) return std::nullopt;
        return Found{*state, at};
    }
    // The site of a group nearest to the start.
    std::optional<Found> nearestOf(const std::vector<const MapChangeSite*>& sites) const {
        std::optional<Found> best;
        for (const MapChangeSite* s : sites)
            if (const std::optional<Found> f = nearestAt(s->node, s->at);
                f && (!best || game.distance(f->state) < game.distance(best->state)))
                best = f;
        return best;
    }

    void incomplete();
    void stuck();
    void noWayBack();
    void repeatOnly();
    void deadEnds();
    void selfWraps();
    void deadPassages();
    void unreachedGround();
    void neverOpens();
};

}  // namespace pamuri::check
