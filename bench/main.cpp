// The benchmark program: runs every benchmark, then prints the ratios against their targets.
#include "ratios.h"

#include <QGuiApplication>

#include <cstdio>
#include <map>
#include <vector>

namespace pamuri::bench {

namespace {
struct Ratio {
    std::string label, numerator, denominator;
    double target;
};
std::map<std::string, double>& times() {
    static std::map<std::string, double> t;
    return t;
}
std::vector<Ratio>& ratios() {
    static std::vector<Ratio> r;
    return r;
}
}  // namespace

void record(const std::string& name, double secondsPerIteration) { times()[name] = secondsPerIteration; }

void ratio(const std::string& label, const std::string& numerator, const std::string& denominator,
           double target) {
    ratios().push_back({label, numerator, denominator, target});
}

}  // namespace pamuri::bench

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts and palettes for the drawing code
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    using namespace pamuri::bench;
    for (const Ratio& r : ratios()) {
        const auto n = times().find(r.numerator), d = times().find(r.denominator);
        if (n == times().end() || d == times().end() || d->second <= 0) continue;
        const double value = n->second / d->second;
        const bool ok = value <= r.target;
        std::printf("%s: %.2f (target at most %.2f) %s\n", r.label.c_str(), value, r.target,
                    ok ? "ok" : "MISSED");
    }
    return 0;
}
