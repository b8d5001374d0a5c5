// What the world checker reports: one finding about a script line or a place in a picture, and
// the two forms it is printed in (one line a finding, as compilers print, or JSON).
#pragma once

#include <QRect>
#include <optional>
#include <string>
#include <vector>

namespace pamuri::check {

enum class Severity { Note, Warning, Error };

struct Finding {
    std::string code;  // for example "near-miss", "stuck"
    Severity severity = Severity::Error;
    std::string file;         // relative to the checked folder, with '/'
    int line = 0;             // 1-based script line, 0 when the finding is about a picture or a map
    std::optional<QRect> rect;  // picture pixels concerned; a 1 x 1 rectangle is one point
    std::string message;      // UTF-8, says what to change
    std::string repro;        // path of a play file that leads there, empty when none
};

const char* severityName(Severity severity);

// "FILE:LINE: SEVERITY: MESSAGE [CODE]", "FILE:(X,Y)-(X,Y): ...", "FILE:(X,Y): ..." or "FILE: ...".
// A rectangle is printed by its first and last pixel, both inclusive.
std::string formatFinding(const Finding& finding);

// A JSON array of {code, severity, file, line, rect, message, repro}; line and rect are null when
// absent, rect is [x, y, width, height].
std::string findingsJson(const std::vector<Finding>& findings);

// Whether the findings fail a check: any error, or with strict any warning too.
enum class Strictness { Normal, Strict };
bool failsCheck(const std::vector<Finding>& findings, Strictness strictness);

}  // namespace pamuri::check
