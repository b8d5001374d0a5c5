// CPamuriApp: the application. It owns the game state record, the document, the main window, the
// view and the services the view calls.
#pragma once

#include "shell/main_frame.h"
#include "shell/pamuri_doc.h"
#include "platform/play_services.h"
#include "shell/question_total.h"
#include "platform/asset_resources.h"
#include "state/game_state.h"
#include "view/pamuri_view.h"

#include <QApplication>
#include <QStringList>
#include <functional>
#include <memory>

namespace pamuri {

enum class Surroundings { Desktop, PlayRunner };
// Where the game starts: the current folder, or the player's own copy of the sample world.
enum class StartFolder { Current, UserWorld };

class HelpWindow;
class ChildMode;
class ProgressKeeper;
class PaintRecovery;
class SpeechController;
class SpeechOutput;
class TimedSpeechOutput;

class CPamuriApp final : public QApplication {
    Q_OBJECT
public:
    CPamuriApp(int& argc, char** argv);
    ~CPamuriApp() override;

    // Builds the document, the main window and the view, opens a file named on the command line,
    // shows the window and paints it. False when the command line cannot be processed.
    bool InitInstance(const QStringList& files, Surroundings surroundings,
                      StartFolder startFolder = StartFolder::Current);

    GameState& state() { return state_; }
    CPamuriView& view() { return *view_; }
    CMainFrame& frame() { return *frame_; }
    CPamuriDoc& doc() { return doc_; }
    const QStringList& recentFiles() const { return recentFiles_; }

    // The play runner's recorders; null on the desktop.
    ManualTimers* manualTimers() { return manualTimers_; }
    QueuedDialogs* queuedDialogs() { return queuedDialogs_; }
    RecordingShell* recordingShell() { return recordingShell_; }
    RecordingSound* recordingSound() { return recordingSound_; }
    int aboutBoxesShown() const { return aboutBoxes_; }
    // Read-aloud; the play runner's speech output is a timed recorder (null on the desktop), and
    // what read-aloud told the player is kept in speechMessages.
    SpeechController& speech() { return *speech_; }
    TimedSpeechOutput* timedSpeech() { return timedSpeech_; }
    const QStringList& speechMessages() const { return speechMessages_; }
    // The game's own help window once the help command has made it; null before.
    HelpWindow* helpWindow() const { return helpWindow_.get(); }

    // A family's game (family.cpp): child mode (--kiosk starts in it), progress kept between
    // starts, unsaved paint kept aside.
    void setKiosk(bool kiosk) { kiosk_ = kiosk; }
    ChildMode& childMode() { return *childMode_; }
    ProgressKeeper& progress() { return *progress_; }
    PaintRecovery& recovery() { return *recovery_; }

    void OnAppAbout();
    void OnFileNew();
    // Shows the game's own help in its window; the play runner makes the window without showing it.
    void showHelp();

private:
    void makeServices(Surroundings surroundings);
    void enterStartFolder(StartFolder startFolder);
    void addRecentFile(const QString& path);
    void setUpFamily();
    void startFamily();
    // After every key and command: progress at a change of map, paint kept aside.
    void followFamily();
    void makeSpeech(Surroundings surroundings);

    GameState state_;
    CPamuriDoc doc_;
    AssetResources resources_{QStringLiteral(":/")};  // compiled in from assets/
    std::unique_ptr<TimerService> timers_;
    std::unique_ptr<DialogService> dialogs_;
    std::unique_ptr<ShellService> shell_;
    std::unique_ptr<SoundOutput> sound_;
    ManualTimers* manualTimers_ = nullptr;
    QueuedDialogs* queuedDialogs_ = nullptr;
    RecordingShell* recordingShell_ = nullptr;
    RecordingSound* recordingSound_ = nullptr;
    std::unique_ptr<SpeechOutput> speechOutput_;
    std::unique_ptr<SpeechController> speech_;
    TimedSpeechOutput* timedSpeech_ = nullptr;
    QStringList speechMessages_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<CPamuriView> view_;
    std::unique_ptr<HelpWindow> helpWindow_;
    // For small children: how many questions the world holds, counted beside the game.
    QuestionTotal questionTotal_;
    QStringList recentFiles_;
    Surroundings surroundings_ = Surroundings::Desktop;
    int aboutBoxes_ = 0;
    bool kiosk_ = false;
    ChildMode* childMode_ = nullptr;
    ProgressKeeper* progress_ = nullptr;
    PaintRecovery* recovery_ = nullptr;
    std::function<void(unsigned)> retryTimer_;
};

}  // namespace pamuri
