// The count of a world's reachable questions, from the search that answers each question once.
#include "check/question_count.h"

#include "world/picture_cache.h"
#include "check/search.h"

namespace pamuri::check {

std::optional<int> reachableQuestions(const std::filesystem::path& dir, const std::string& start) {
    PictureCache pictures;
    WorldSearch search(dir.string() + "/", SearchMode::EachQuestionOnce, pictures);
    if (!search.start(start) || !search.run() || !search.complete()) return std::nullopt;
    int count = 0;
    for (const WorldSearch::Pressed& k : search.everyQuestion())
        if (k.answer) ++count;
    return count;
}

}  // namespace pamuri::check
