// pamuri --check DIR [--start NAME] [--strict] [--json] [--repro OUT]
// pamuri --route DIR --to NAME:X,Y [--once] | --every-question
// pamuri --overlay DIR OUT, --atlas DIR OUT.png, --check --diff OLD NEW (each [--start NAME])
// The world checker's command line: findings one a line as compilers print them, or JSON; exit 0
// when nothing fails, 1 when something does, 2 when the check cannot run.
#include "tools/check_command.h"

#include "tools/view_commands.h"

#include "check/world_check.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <cstring>
#include <optional>

namespace pamuri {

namespace {

// Exit code for a check or route that could not be started or carried out, wrong arguments
// included; 1 is kept for an answer that came out negative.
constexpr int kCannotRun = 2;

// The command line as parse() leaves it. One struct serves every mode, and an option is accepted
// even in a mode that makes no use of it.
struct ToolArgs {
    QString mode;  // "--check", "--route", "--overlay", "--atlas" or "--diff"
    QString dir;
    QString out;  // --overlay and --atlas: where the pictures go; --diff: the new version
    QString start = QStringLiteral("tekku/tekku1-1");
    QString repro, to;
    bool strict = false, json = false, once = false, everyQuestion = false;
    std::size_t memoryMb = 2048;
    bool everyCombination = false;
};

// Takes the arguments without the program name. error must be empty on entry, because any text in
// it ends the loop; on failure it holds the message and nothing is returned.
std::optional<ToolArgs> parse(const QStringList& args, QString& error) {
    ToolArgs t;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the next argument, whatever it looks like, and moves i past it so that the loop
        // does not read it again. At the end of the list it sets error and gives an empty string.
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return {};
            }
            return args[++i];
        };
        // Has to be tested before the plain --check below, which would take --diff for its folder.
        // The extra step of i lands on --diff, so the two values that follow are OLD and NEW.
        if (a == u"--check" && i + 1 < args.size() && args[i + 1] == u"--diff") {
            ++i;
            t.mode = QStringLiteral("--diff");
            t.dir = value();
            if (error.isEmpty()) t.out = value();
        } else if (a == u"--overlay" || a == u"--atlas") {
            t.mode = a;
            t.dir = value();
            if (error.isEmpty()) t.out = value();
        } else if (a == u"--check" || a == u"--route") {
            t.mode = a;
            t.dir = value();
        } else if (a == u"--start") t.start = value();
        else if (a == u"--repro") t.repro = value();
        else if (a == u"--to") t.to = value();
        else if (a == u"--strict") t.strict = true;
        else if (a == u"--json") t.json = true;
        else if (a == u"--once") t.once = true;
        else if (a == u"--every-question") t.everyQuestion = true;
        else if (a == u"--every-combination") t.everyCombination = true;
        else if (a == u"--max-memory") {
            bool ok = false;
            const QString v = value();
            t.memoryMb = v.toULongLong(&ok);
            // A missing value has already set error, and that message is kept. Text that is no
            // number, a negative number and 0 are all refused here.
            if (error.isEmpty() && (!ok || t.memoryMb == 0)) error = "--max-memory wants megabytes, not " + v;
        }
        else error = "unknown argument: " + a;
        if (!error.isEmpty()) return std::nullopt;
    }
    // The --route test compares two flags that must differ: with neither --to nor --every-question
    // it is true == true, with both false == false, and either way an error. Exactly one of them
    // passes.
    if (t.dir.isEmpty()) error = t.mode + " needs a folder";
    else if (t.mode == u"--route" && t.to.isEmpty() == !t.everyQuestion)
        error = "--route needs either --to NAME:X,Y or --every-question";
    if (!error.isEmpty()) return std::nullopt;
    return t;
}

// Replays a play file through the game's own play runner, started in the checked folder.
std::string replayIn(const QString& dir, const std::filesystem::path& file) {
    QProcess p;
    p.setWorkingDirectory(dir);
    // The play runner works from the checked folder, so the play file's path must not be relative
    // to the folder this command was started in; runCheck() makes it absolute for that reason.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--play"), QString::fromStdString(file.string())});
    // Waits up to a minute. A runner that could not be started ends here too, with the same
    // message; one still running is killed when p is destroyed.
    if (!p.waitForFinished(60000)) return "the play runner did not finish";
    // An empty string means the replay succeeded; any other text is the reason it did not.
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
    const QString why = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return why.isEmpty() ? "exit code " + std::to_string(p.exitCode()) : why.toStdString();
}

// A progress line on a terminal, once a check has run for two seconds: maps entered, states
// searched, time spent. It is rubbed out before anything else is printed.
class ProgressLine {
public:
    // Progress is drawn only when stderr is a terminal, so redirected output gets no carriage
    // returns. The two seconds count from construction.
    ProgressLine() : shown_(isatty(fileno(stderr))), started_(std::chrono::steady_clock::now()) {}
    ~ProgressLine() { clear(); }
    void operator()(std::size_t maps, std::size_t states) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        if (!shown_ || seconds < 2) return;
        // The carriage return and the absence of a newline make each call write over the line
        // before it.
        std::fprintf(stderr, "\rchecking: %zu maps entered, %zu states searched, %.0f s ", maps, states, seconds);
        drawn_ = true;
    }
    // Writes 60 blanks over the line and returns to its start. Resetting drawn_ makes a second
    // call do nothing, so the destructor may follow an explicit clear().
    void clear() {
        if (drawn_) std::fprintf(stderr, "\r%60s\r", "");
        drawn_ = false;
    }

private:
    bool shown_, drawn_ = false;
    std::chrono::steady_clock::time_point started_;
};

int runCheck(const ToolArgs& t) {
    check::CheckOptions o;
    o.dir = std::filesystem::path(t.dir.toStdString());
    o.start = t.start.toStdString();
    o.memoryLimitMb = t.memoryMb;
    o.everyCombination = t.everyCombination;
    // Shared between this function and the callback, so that the clear() after the search knows
    // whether the callback has drawn anything; a copy would keep a drawn_ of its own.
    auto line = std::make_shared<ProgressLine>();
    o.progress = [line](std::size_t maps, std::size_t states) { (*line)(maps, states); };
    // Made absolute because replayIn() starts its process in DIR, where a relative OUT would name
    // another place.
    if (!t.repro.isEmpty()) o.reproDir = std::filesystem::absolute(t.repro.toStdString());
    const check::CheckResult r = check::checkWorld(o, [&](const std::filesystem::path& f) { return replayIn(t.dir, f); });
    line->clear();
    if (!r.error.empty()) {
        std::fprintf(stderr, "pamuri --check: %s\n", r.error.c_str());
        return kCannotRun;
    }
    if (t.json) {
        std::fputs(check::findingsJson(r.findings).c_str(), stdout);
    } else {
        // Indexed by the severity's numeric value: 0 notes, 1 warnings, 2 errors. Reordering the
        // enumeration or adding a value to it means changing this array and the summary line too.
        int counts[3] = {};
        for (const check::Finding& f : r.findings) {
            // The replay hint goes into a copy, so r.findings reaches failsCheck() below
            // unchanged.
            check::Finding shown = f;
            if (!f.repro.empty()) shown.message += " (replay: pamuri --play " + f.repro + ")";
            std::printf("%s\n", check::formatFinding(shown).c_str());
            ++counts[static_cast<int>(f.severity)];
        }
        std::printf("%d error(s), %d warning(s), %d note(s); %zu states searched\n", counts[2], counts[1], counts[0],
                    r.states);
    }
    return check::failsCheck(r.findings, t.strict ? check::Strictness::Strict : check::Strictness::Normal) ? 1 : 0;
}

int runRoute(const ToolArgs& t) {
    const std::string prefix = t.dir.toStdString() + "/";
    const std::string start = t.start.toStdString();
    PictureCache pictures;
    // --every-question implies --once: its route is built from a search that takes each question
    // once.
    const bool once = t.once || t.everyQuestion;
    check::WorldSearch search(prefix, once ? check::SearchMode::EachQuestionOnce : check::SearchMode::AsTheGameAllows,
                              pictures);
    if (!search.start(start)) {
        std::fprintf(stderr, "pamuri --route: the first map %s.bmp does not read in %s\n", start.c_str(),
                     qPrintable(t.dir));
        return kCannotRun;
    }
    search.run(20'000'000, t.memoryMb);
    // A search that stopped early does not end the command. The reasons go to stderr, apart from
    // the play file on stdout, and the route is made from the states found so far.
    if (!search.complete())
        for (const std::string& u : search.unproved()) std::fprintf(stderr, "pamuri --route: %s\n", u.c_str());
    std::string text;
    if (t.everyQuestion) {
        text = check::routeEveryQuestion(search, start);
    } else {
        // Coordinates may be negative, and the name runs up to the last colon that still leaves a
        // number pair: tekku/tekku1-1:12,-3 gives the map tekku/tekku1-1, x 12 and y -3.
        static const QRegularExpression target(QStringLiteral("^(.+):(-?\\d+),(-?\\d+)$"));
        const auto m = target.match(t.to);
        if (!m.hasMatch()) {
            std::fprintf(stderr, "pamuri --route: --to wants NAME:X,Y, not %s\n", qPrintable(t.to));
            return kCannotRun;
        }
        text = check::routeTo(search, start, m.captured(1).toStdString(), m.captured(2).toInt(), m.captured(3).toInt());
        // An empty route means the search found no way to that place. That is an answer, so it
        // exits with 1 rather than kCannotRun.
        if (text.empty()) {
            std::fprintf(stderr, "pamuri --route: she never stands at %s\n", qPrintable(t.to));
            return 1;
        }
    }
    // Printed with nothing added, so that stdout can be saved as a play file.
    std::fputs(text.c_str(), stdout);
    return 0;
}

}  // namespace

// The long help, printed when --help accompanies one of the modes. The short usage in
// runToolCommand() is a separate text, so a new option has to be added to parse() and to both
// texts.
const char* toolUsage() {
    return "Checking a world (DIR is its start folder, NAME a map in it such as tekku/tekku1-1):\n"
           "  --check DIR [--start NAME]    Checks every map and every state she can reach; prints one\n"
           "                                finding a line; exit 0 clean, 1 findings, 2 cannot check.\n"
           "  --check DIR --strict          Warnings fail the check too.\n"
           "  --check DIR --json            Prints the findings as a JSON array.\n"
           "  --check DIR --repro OUT       Writes a play file into OUT for each finding with a path.\n"
           "  --check DIR --max-memory MB   Stops the search at MB megabytes (default 2048).\n"
           "  --check DIR --every-combination\n"
           "                                Searches every combination of levels (slow; to compare).\n"
           "  --route DIR --to NAME:X,Y [--once]\n"
           "                                Prints the shortest way there as a play file.\n"
           "  --route DIR --every-question  Prints one route that answers every question once.\n"
           "  --overlay DIR OUT             Writes each map with what she reaches painted over it.\n"
           "  --atlas DIR OUT.png           Writes one picture of all maps as they lie on the grid.\n"
           "  --check --diff OLD NEW        Tells what an edit of a world changed in what she reaches.\n";
}

// Returns -1 when no argument names a mode, which tells the caller that the command line is not
// for these tools; otherwise the result is the exit code. The raw arguments are scanned first, so
// neither that answer nor the help needs a Qt application.
int runToolCommand(int argc, char** argv) {
    bool wanted = false, help = false;
    for (int i = 1; i < argc; ++i) {
        for (const char* mode : {"--check", "--route", "--overlay", "--atlas"}) wanted |= !std::strcmp(argv[i], mode);
        help |= !std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h");
    }
    if (!wanted) return -1;
    if (help) {
        std::fputs(toolUsage(), stdout);
        return 0;
    }
    // The checker shows nothing: it needs no display, whatever the session has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come after the variable is set, since the platform plugin is chosen while this object
    // is constructed.
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    // The program's own name comes first in the list; parse() would refuse it as an unknown
    // argument.
    args.removeFirst();
    QString error;
    const std::optional<ToolArgs> t = parse(args, error);
    if (!t) {
        std::fprintf(stderr,
                     "pamuri: %s\nusage: pamuri --check DIR [--start NAME] [--strict] [--json] [--repro OUT] [--max-memory MB]\n"
                     "       pamuri --route DIR --to NAME:X,Y [--once]\n"
                     "       pamuri --route DIR --every-question [--start NAME]\n"
                     "       pamuri --overlay DIR OUT [--start NAME]\n"
                     "       pamuri --atlas DIR OUT.png [--start NAME]\n"
                     "       pamuri --check --diff OLD NEW [--start NAME]\n"
                     "pamuri --check --help lists what each does.\n",
                     qPrintable(error));
        return kCannotRun;
    }
    // These three modes are handed only their paths and the start map; options such as --strict,
    // --json or --max-memory have no effect on them.
    if (t->mode == u"--overlay") return runOverlay(t->dir, t->out, t->start);
    if (t->mode == u"--atlas") return runAtlas(t->dir, t->out, t->start);
    if (t->mode == u"--diff") return runDiff(t->dir, t->out, t->start);
    return t->mode == u"--check" ? runCheck(*t) : runRoute(*t);
}

}  // namespace pamuri
