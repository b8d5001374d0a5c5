// The places that spots form and the texts of positions, for the findings of the searches.
#include "check/finding_parts.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace pamuri::check {

// Groups found spots into places and turns positions into the rectangles and texts that findings
// print. The grouping is a flood fill: spots are keyed by map, x and y, and each round takes the
// smallest key left and gathers the spots linked to it by steps. States on one spot share a key,
// so they stay in one group. A group can then go to nearest for its representative state or to
// feetOf for its rectangle.
std::vector<std::vector<Found>> places(const WorldSearch& search, const std::vector<Found>& found) {
    std::map<std::tuple<int, int, int>, std::vector<Found>> at;
    for (const Found& f : found) at[{search.nodes()[f.state.node].map, f.at.x(), f.at.y()}].push_back(f);
    std::set<std::tuple<int, int, int>> left;
    for (const auto& [k, v] : at) left.insert(k);
    std::vector<std::vector<Found>> out;
    while (!left.empty()) {
        std::vector<std::tuple<int, int, int>> queue{*left.begin()};
        left.erase(left.begin());
        std::vector<Found> group;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            // The key is copied because push_back below may move the queue's elements while this
            // spot is still in use.
            const auto [m, x, y] = queue[i];
            const auto& fs = at[queue[i]];
            group.insert(group.end(), fs.begin(), fs.end());
            // The spots a step away on the same map, up to the next that is not.
            for (auto it = left.lower_bound({m, x - 18, INT_MIN});
                 it != left.end() && std::get<0>(*it) == m && std::get<1>(*it) <= x + 18;) {
                // From (100,50) the spot (118,62) joins, but (119,50) and (100,63) do not, unless
                // another spot links them.
                if (std::abs(std::get<2>(*it) - y) <= 12) {
                    queue.push_back(*it);
                    // Erasing at once keeps a spot from being queued twice; erase also returns the
                    // next spot to look at.
                    it = left.erase(it);
                } else {
                    ++it;
                }
            }
        }
        out.push_back(std::move(group));
    }
    return out;
}

const Found& nearest(const WorldSearch& search, const std::vector<Found>& group) {
    // The group must not be empty, since the result is dereferenced; on a tie the first state
    // wins.
    return *std::min_element(group.begin(), group.end(), [&](const Found& a, const Found& b) {
        return search.distance(a.state) < search.distance(b.state);
    });
}

QRect feetOf(const std::vector<Found>& group) {
    QRect r;
    // A null QRect united with another gives that other, so the first feet set the start.
    for (const Found& f : group) r = r.united(footOf(f.at));
    return r;
}

std::string pointText(QPoint p) { return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")"; }

std::string rangeText(const std::vector<QPoint>& points) {
    QRect r;
    for (QPoint p : points) r = r.united(QRect(p, QSize(1, 1)));
    // bottomRight is inclusive: (5,7) and (8,7) print as "(5,7)-(8,7)".
    return r.width() == 1 && r.height() == 1 ? pointText(r.topLeft())
                                             : pointText(r.topLeft()) + "-" + pointText(r.bottomRight());
}

std::string feetText(const QRect& r) { return rangeText({r.topLeft(), r.bottomRight()}); }

}  // namespace pamuri::check
