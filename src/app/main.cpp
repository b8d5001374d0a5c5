// Pamuri: starts the game, or with --play FILE runs a play file through it.
#include "app/check_command.h"
#include "app/pamuri_app.h"
#include "app/play_runner.h"

#include <cstdio>

int main(int argc, char** argv) {
    // The world checker's modes run before any window exists.
    if (const int code = pamuri::runToolCommand(argc, argv); code >= 0) return code;
    pamuri::CPamuriApp app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    QString playFile;
    if (const auto at = args.indexOf(QStringLiteral("--play")); at >= 0) {
        if (at + 1 >= args.size()) {
            std::fprintf(stderr, "usage: pamuri [--play FILE] [DOCUMENT]\n");
            return 2;
        }
        playFile = args.takeAt(at + 1);
        args.removeAt(at);
    }
    const auto surroundings =
        playFile.isEmpty() ? pamuri::Surroundings::Desktop : pamuri::Surroundings::PlayRunner;
    if (!app.InitInstance(args, surroundings)) return 1;
    if (!playFile.isEmpty()) return pamuri::PlayRunner(app).run(playFile);
    return app.exec();
}
