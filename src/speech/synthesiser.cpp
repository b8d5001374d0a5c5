// Open JTalk as a process: its arguments as a list, never through a shell, and the text in a file
// of its own, so that nothing in a line can reach a command line.
#include "speech/synthesiser.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace pamuri {

namespace {

constexpr int kEngineTimeoutMs = 20000;
constexpr qint64 kLongestWave = 64 << 20;

struct EngineRun {
    bool ok = false;
    std::string problem;
};

// Runs the engine on text with the extra arguments; the outputs are files in dir.
EngineRun runEngine(const SpeechSetup& setup, const QTemporaryDir& dir, const std::string& text,
                    const std::string& voiceFile, QStringList extra) {
    const QString input = dir.filePath(QStringLiteral("line.txt"));
    QFile in(input);
    if (!in.open(QIODevice::WriteOnly) || in.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        return {false, "読み上げの一時ファイルを書けません"};
    in.close();
    QStringList args{QStringLiteral("-x"), QString::fromStdString(setup.dictionary), QStringLiteral("-m"),
                     QString::fromStdString(voiceFile)};
    args << extra << input;
    QProcess engine;
    engine.setProcessChannelMode(QProcess::MergedChannels);
    engine.start(QString::fromStdString(setup.engine), args);
    if (!engine.waitForStarted(kEngineTimeoutMs)) return {false, "open_jtalk が動きません"};
    if (!engine.waitForFinished(kEngineTimeoutMs)) {
        engine.kill();
        engine.waitForFinished();
        return {false, "open_jtalk が時間内に終わりません"};
    }
    if (engine.exitStatus() != QProcess::NormalExit || engine.exitCode() != 0)
        return {false, "open_jtalk がこの行を読めません: " + engine.readAll().left(200).trimmed().toStdString()};
    return {true, {}};
}

}  // namespace

Synthesis OpenJTalk::synthesise(const SpeechRequest& request) {
    if (!setup_.usable()) return {{}, setup_.problem};
    if (request.text.text.empty()) return {{}, "読む言葉がありません"};
    QTemporaryDir dir;
    if (!dir.isValid()) return {{}, "読み上げの一時フォルダを作れません"};
    const QString output = dir.filePath(QStringLiteral("line.wav"));
    const EngineRun run = runEngine(setup_, dir, request.text.text, voiceFile(request.text.style),
                                    {QStringLiteral("-fm"), QString::number(request.text.halfTones),
                                     QStringLiteral("-r"), QString::number(request.speed, 'f', 2),
                                     QStringLiteral("-ow"), output});
    if (!run.ok) return {{}, run.problem};
    QFile wav(output);
    if (!wav.open(QIODevice::ReadOnly) || wav.size() > kLongestWave) return {{}, "open_jtalk が音を作りませんでした"};
    const QByteArray bytes = wav.readAll();
    Synthesis out;
    out.wave.assign(bytes.begin(), bytes.end());
    return out;
}

std::string OpenJTalk::readingOf(const std::string& utf8) const {
    if (!setup_.usable() || utf8.empty()) return {};
    QTemporaryDir dir;
    if (!dir.isValid()) return {};
    const QString trace = dir.filePath(QStringLiteral("line.trace"));
    if (!runEngine(setup_, dir, utf8, setup_.voice.file(VoiceStyle::Normal),
                   {QStringLiteral("-ot"), trace, QStringLiteral("-ow"), dir.filePath(QStringLiteral("line.wav"))})
             .ok)
        return {};
    QFile f(trace);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The text analysis lists one word a line: surface, parts of speech, ..., reading,
    // pronunciation; the pronunciation is the tenth field.
    QString reading;
    bool inAnalysis = false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("[Text analysis result]")) {
            inAnalysis = true;
            continue;
        }
        if (!inAnalysis) continue;
        if (line.trimmed().isEmpty()) break;
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() > 9) reading += QString::fromUtf8(fields[9]);
    }
    return reading.toStdString();
}

}  // namespace pamuri
