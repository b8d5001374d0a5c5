// How many questions of a world she can reach: the questions the route that answers every question
// she can reach answers right, each once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pamuri::check {

// dir is the world's folder, start its first map (as "tekku/tekku1-1"). Nothing when the first
// map does not read or the search stopped at its guard before it knew the whole world.
std::optional<int> reachableQuestions(const std::filesystem::path& dir, const std::string& start);

}  // namespace pamuri::check
