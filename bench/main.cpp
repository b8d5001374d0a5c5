// The benchmark program: runs every benchmark, then prints the ratios against their targets.
#include "bench_app.h"
#include "ratios.h"

#include <QDir>
#include <QTemporaryDir>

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
struct Goal {
    std::string label;
    double value, target;
};
std::vector<Goal>& goals() {
    static std::vector<Goal> g;
    return g;
}
CPamuriApp* theApp = nullptr;
}  // namespace

CPamuriApp& benchApp() { return *theApp; }

namespace {
// The offscreen platform says at every map load that it cannot raise a window; the figures are
// easier to read without that.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}
}  // namespace

void record(const std::string& name, double secondsPerIteration) { times()[name] = secondsPerIteration; }

void ratio(const std::string& label, const std::string& numerator, const std::string& denominator,
           double target) {
    ratios().push_back({label, numerator, denominator, target});
}

void goal(const std::string& label, double value, double target) { goals().push_back({label, value, target}); }

}  // namespace pamuri::bench

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Started in an empty directory, the game shows its start screen until a benchmark opens a map.
    qInstallMessageHandler(pamuri::bench::quietPlatform);
    QTemporaryDir start;
    QDir::setCurrent(start.path());
    pamuri::CPamuriApp app(argc, argv);
    if (!app.InitInstance({}, pamuri::Surroundings::PlayRunner)) return 1;
    pamuri::bench::theApp = &app;
    pamuri::bench::flushScreen();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    using namespace pamuri::bench;
    for (const Ratio& r : ratios()) {
        const auto n = times().find(r.numerator), d = times().find(r.denominator);
        if (n == times().end() || d == times().end() || d->second <= 0) continue;
        const double value = n->second / d->second;
        if (r.target <= 0) {
            std::printf("%s: %.2f\n", r.label.c_str(), value);
            continue;
        }
        const bool ok = value <= r.target;
        std::printf("%s: %.2f (target at most %.2f) %s\n", r.label.c_str(), value, r.target,
                    ok ? "ok" : "MISSED");
    }
    for (const Goal& g : goals())
        std::printf("%s: %.2f (target at most %.0f) %s\n", g.label.c_str(), g.value, g.target,
                    g.value <= g.target ? "ok" : "MISSED");
    return 0;
}
