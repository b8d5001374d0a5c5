// Pamuri: reads the command line, then starts the game, or with --play FILE runs a play file
// through it.
#include "tools/check_command.h"
#include "shell/pamuri_app.h"
#include "runner/play_runner.h"
#include "tools/speech_command.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <variant>

namespace {

struct CommandLine {
    QString playFile;
    QStringList documents;
    bool userWorld = false;
    bool kiosk = false;
};

// Qt's own options, taken by the application object itself (-platform offscreen, -style ...):
// known to the parser so that they are not refused, and left out of the usage.
void addQtOptions(QCommandLineParser& parser) {
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "display",
                             "qwindowgeometry", "geometry", "qwindowtitle", "qwindowicon", "style",
                             "stylesheet", "session", "widgetcount"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        if (QLatin1String(name) == QLatin1String("widgetcount")) option.setValueName(QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Reads the command line with a core application, which needs no display. Returns the exit code
// when the program ends here (help, version, a wrong option), or what the game is to do.
std::variant<int, CommandLine> readCommandLine(int argc, char** argv) {
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pamuri"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PAMURI_VERSION));

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Pamuri ♪ ぱむり: a girl walks over a picture, talks and asks quizzes.\n"
                       "Started without options, the game looks for its first map,\n"
                       "tekku/tekku1-1.bmp, in the current folder."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption play(QStringLiteral("play"),
                                  QStringLiteral("Runs the commands of FILE through the game, one a line, "
                                                 "without dialogs or sound, and exits."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption userWorld(
        QStringLiteral("user-world"),
        QStringLiteral("Starts in the player's own copy of the sample world, "
                       "$XDG_DATA_HOME/pamuri/world, made from the installed world at the first start."));
    const QCommandLineOption kiosk(
        QStringLiteral("kiosk"),
        QStringLiteral("Starts in child mode (こどもモード): no file is written, no dialog opens and the "
                       "game is not left until a parent answers its question."));
    parser.addOption(play);
    parser.addOption(userWorld);
    parser.addOption(kiosk);
    addQtOptions(parser);
    parser.addPositionalArgument(QStringLiteral("DOCUMENT"),
                                 QStringLiteral("A file that becomes the document: it names the window."),
                                 QStringLiteral("[DOCUMENT]"));

    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "pamuri: %s\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return 2;
    }
    // --help-all would list Qt's own options, which only a GUI application knows: the game's
    // options are what it shows here too.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        std::fputs("\n", stdout);
        std::fputs(pamuri::toolUsage(), stdout);
        std::fputs("\nReading aloud:\n"
                   "  --speak DIR                   Makes every line of the world's scripts ahead into the\n"
                   "                                speech cache, with a progress bar.\n"
                   "  --readings DIR                Prints each line with how read-aloud says it.\n",
                   stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("pamuri %s\n", PAMURI_VERSION);
        return 0;
    }
    // Files are named relative to the folder the program was started in, also when the player's
    // own world becomes the start folder.
    CommandLine line;
    line.userWorld = parser.isSet(userWorld);
    line.kiosk = parser.isSet(kiosk);
    if (parser.isSet(play)) line.playFile = QFileInfo(parser.value(play)).absoluteFilePath();
    for (const QString& document : parser.positionalArguments())
        line.documents << (line.userWorld ? QFileInfo(document).absoluteFilePath() : document);
    if (line.documents.size() > 1) {
        std::fprintf(stderr, "pamuri: only one document at a time\n%s", qPrintable(parser.helpText()));
        return 2;
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    // Tool modes that take the whole command line of their own (the world checker's --check and
    // --route) are dispatched here, before the game's options are read and before any window.
    if (const int code = pamuri::runToolCommand(argc, argv); code >= 0) return code;
    if (const int code = pamuri::runSpeechCommand(argc, argv); code >= 0) return code;

    const auto read = readCommandLine(argc, argv);
    if (const int* code = std::get_if<int>(&read)) return *code;
    const CommandLine& line = std::get<CommandLine>(read);

    pamuri::CPamuriApp app(argc, argv);
    const auto surroundings =
        line.playFile.isEmpty() ? pamuri::Surroundings::Desktop : pamuri::Surroundings::PlayRunner;
    const auto startFolder = line.userWorld ? pamuri::StartFolder::UserWorld : pamuri::StartFolder::Current;
    app.setKiosk(line.kiosk);
    if (!app.InitInstance(line.documents, surroundings, startFolder)) return 1;
    if (!line.playFile.isEmpty()) return pamuri::PlayRunner(app).run(line.playFile);
    return app.exec();
}
