// FIXME: stands in for the per-map lints until they join the check; the lead removes it then.
#include "check/lint.h"

namespace pamuri::check {

std::vector<Finding> lintMap(const std::filesystem::path&, const std::string&, const Bitmap*) { return {}; }

}  // namespace pamuri::check
