// Printing findings as compiler-style lines and as JSON.
#include "check/finding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>

namespace pamuri::check {

// Both the text lines and the JSON take their severity word from here, so a changed word changes
// both outputs.
const char* severityName(Severity severity) {
    switch (severity) {
        case Severity::Note: return "note";
        case Severity::Warning: return "warning";
        case Severity::Error: return "error";
    }
    // Reached only by a value that no case names; it is then printed as the gravest.
    return "error";
}

// A line number wins over a rectangle, and with neither the file name stands alone. The repro text
// is left out here; findingsJson carries it.
std::string formatFinding(const Finding& f) {
    std::string where = f.file;
    if (f.line > 0) {
        where += ':' + std::to_string(f.line);
    } else if (f.rect) {
        const QRect& r = *f.rect;
        const auto point = [](int x, int y) { return '(' + std::to_string(x) + ',' + std::to_string(y) + ')'; };
        where += ':' + point(r.left(), r.top());
        // QRect's right and bottom are the last pixels inside, so a rectangle at 3,4 of width 2
        // and height 1 prints as (3,4)-(4,4), and a single pixel as one point.
        if (r.width() > 1 || r.height() > 1) where += '-' + point(r.right(), r.bottom());
    }
    return where + ": " + severityName(f.severity) + ": " + f.message + " [" + f.code + ']';
}

// Every key is present in each object, with null where a finding has no line, rectangle or repro.
// Unlike the text form, rect holds x, y, width and height, not two corners, and is given even
// beside a line.
std::string findingsJson(const std::vector<Finding>& findings) {
    QJsonArray all;
    for (const Finding& f : findings) {
        QJsonObject o;
        o["code"] = QString::fromStdString(f.code);
        o["severity"] = severityName(f.severity);
        o["file"] = QString::fromStdString(f.file);
        o["line"] = f.line > 0 ? QJsonValue(f.line) : QJsonValue();
        o["rect"] = f.rect ? QJsonValue(QJsonArray{f.rect->x(), f.rect->y(), f.rect->width(), f.rect->height()})
                           : QJsonValue();
        o["message"] = QString::fromStdString(f.message);
        o["repro"] = f.repro.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(f.repro));
        all.append(o);
    }
    return QJsonDocument(all).toJson(QJsonDocument::Indented).toStdString();
}

// Notes never fail a check, warnings do so only under Strict, and an empty list passes.
bool failsCheck(const std::vector<Finding>& findings, Strictness strictness) {
    return std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
        return f.severity == Severity::Error || (strictness == Strictness::Strict && f.severity == Severity::Warning);
    });
}

}  // namespace pamuri::check
