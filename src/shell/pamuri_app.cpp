// Start-up and the application's own commands: the about box and a new document.
#include "shell/pamuri_app.h"

#include "shell/about_dlg.h"
#include "shell/alsa_sound_output.h"
#include "shell/commands.h"
#include "shell/help_window.h"
#include "shell/locale_setup.h"
#include "shell/off_thread_sound.h"
#include "shell/qt_services.h"
#include "shell/kind_setting.h"
#include "core/game_texts.h"
#include "shell/speech_controller.h"
#include "shell/speech_menu.h"
#include "shell/zoom_setting.h"
#include "shell/user_world.h"
#include "speech/speech_text.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

// The compiled-in resources live in this static library; this makes sure they are linked.
static void initResources() { Q_INIT_RESOURCE(resources); }

namespace pamuri {

namespace {
constexpr int kRecentFiles = 7;

// A sound blocks the program while it plays, so what the handlers drew (an answer's verdict) is
// put on the screen first, not only after the sound.
class ScreenFirstSound final : public SoundOutput {
public:
    ScreenFirstSound(std::unique_ptr<SoundOutput> output, std::function<void()> showScreen)
        : output_(std::move(output)), showScreen_(std::move(showScreen)) {}
    void play(std::span<const std::uint8_t> wave) override {
        showScreen_();
        output_->play(wave);
        showScreen_();  // what the window asked for while the sound played
    }

private:
    std::unique_ptr<SoundOutput> output_;
    std::function<void()> showScreen_;
};
const QString kRecentGroup = QStringLiteral("Recent File List");
}  // namespace

CPamuriApp::CPamuriApp(int& argc, char** argv) : QApplication(argc, argv) {
    initResources();
    setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    setApplicationName(QStringLiteral("Pamuri"));
    QIcon icon(QStringLiteral(":/icons/app.ico"));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addFile(QStringLiteral(":/icons/app-%1.png").arg(size));
    setWindowIcon(icon);
    // Wayland finds the window's icon and name through the desktop entry of this id.
    setDesktopFileName(QStringLiteral(PAMURI_APP_ID));
    loadQtJapanese(*this);
}

CPamuriApp::~CPamuriApp() {
    helpWindow_.reset();
    view_.reset();
    frame_.reset();
    speech_.reset();
}

// Read-aloud finds its voice and engine once; the play runner hears nothing and keeps what it was
// told, the desktop says it in the status bar.
void CPamuriApp::makeSpeech(Surroundings surroundings) {
    if (surroundings == Surroundings::PlayRunner) {
        auto timed = std::make_unique<TimedSpeechOutput>();
        timedSpeech_ = timed.get();
        speechOutput_ = std::move(timed);
    } else {
        speechOutput_ = std::make_unique<AlsaSpeechOutput>();
    }
    speech_ = std::make_unique<SpeechController>(state_, *speechOutput_, [this](const QString& message) {
        speechMessages_ << message;
        if (surroundings_ == Surroundings::Desktop && frame_) frame_->statusBar()->showMessage(message, 20000);
    });
    const QString bin = QCoreApplication::applicationDirPath();
    const QString data = QDir::cleanPath(bin + QStringLiteral("/" PAMURI_DATA_FROM_BIN));
    speech_->setSetup(findSpeechSetup(voiceSearchPath(bin.toStdString(), data.toStdString())),
                      std::make_unique<SpeechCache>());
}

void CPamuriApp::makeServices(Surroundings surroundings) {
    if (surroundings == Surroundings::PlayRunner) {
        auto timers = std::make_unique<ManualTimers>();
        auto dialogs = std::make_unique<QueuedDialogs>();
        auto shell = std::make_unique<RecordingShell>([this] { showHelp(); });
        auto sound = std::make_unique<RecordingSound>(resources_);
        manualTimers_ = timers.get();
        queuedDialogs_ = dialogs.get();
        recordingShell_ = shell.get();
        recordingSound_ = sound.get();
        timers_ = std::move(timers);
        dialogs_ = std::move(dialogs);
        shell_ = std::move(shell);
        sound_ = std::move(sound);
        return;
    }
    // A tick held back by an effect is delivered once the effect is over, if its timer still runs.
    retryTimer_ = [this](unsigned id) {
        QTimer::singleShot(10, this, [this, id] {
            if (OffThreadSound::effectPlaying()) return retryTimer_(id);
            view_->OnTimer(id);
            frame_->viewWidget()->showSurface();
        });
    };
    timers_ = std::make_unique<QtTimerService>([this](unsigned id) {
        // While an effect plays the game is still inside the handler that played it: its timers
        // wait for the effect's end, as they always have.
        if (OffThreadSound::effectPlaying()) {
            retryTimer_(id);
            return;
        }
        view_->OnTimer(id);
        frame_->viewWidget()->showSurface();
    });
    auto dialogs = std::make_unique<QtDialogService>();
    dialogs->setOwner(frame_.get());
    dialogs->setSaveStart([this] { return view_ ? view_->mapPicturePath() : std::string(); });
    dialogs_ = std::move(dialogs);
    shell_ = std::make_unique<QtShellService>(frame_.get(), [this] { showHelp(); });
    sound_ = std::make_unique<ScreenFirstSound>(std::make_unique<OffThreadSound>(std::make_unique<AlsaSoundOutput>()),
                                                [this] { frame_->viewWidget()->showSurfaceNow(); });
}

// The view records the current folder as its start directory: with the player's own world, that
// folder is entered first, and a copy that cannot be made is said before the game starts.
void CPamuriApp::enterStartFolder(StartFolder startFolder) {
    if (startFolder != StartFolder::UserWorld) return;
    const WorldChoice choice = chooseWorld(installedWorld(), playersWorld());
    if (!choice.problem.isEmpty()) dialogs_->alert("Pamuri", choice.problem.toStdString());
    if (!QDir::setCurrent(choice.folder))
        dialogs_->alert("Pamuri", QStringLiteral("%1 に入れません。いまのフォルダで始めます。")
                                      .arg(choice.folder)
                                      .toStdString());
}

bool CPamuriApp::InitInstance(const QStringList& files, Surroundings surroundings, StartFolder startFolder) {
    surroundings_ = surroundings;
    {
        QSettings profile;
        for (int i = 1; i <= kRecentFiles; ++i) {
            const QString f = profile.value(kRecentGroup + QStringLiteral("/File%1").arg(i)).toString();
            if (!f.isEmpty()) recentFiles_ << f;
        }
    }
    frame_ = std::make_unique<CMainFrame>();
    makeServices(surroundings);
    if (const auto missing = missingJapaneseFont()) dialogs_->alert("Pamuri", missing->toStdString());
    enterStartFolder(startFolder);
    makeSpeech(surroundings);
    const Services services{*timers_, *dialogs_, *shell_, *frame_, *sound_, resources_, *speech_};
    const int depth = primaryScreen() ? primaryScreen()->depth() : 32;
    view_ = std::make_unique<CPamuriView>(state_, services, QDir::currentPath().toStdString(), depth);
    frame_->setView(view_.get());
    addSpeechMenu(*frame_, *speech_, surroundings == Surroundings::Desktop ? SpeechStart::Desktop : SpeechStart::PlayRunner);
    frame_->viewWidget()->setKeyHook([this](unsigned key) { speech_->keyPressed(key); });
    speech_->setAnswerCue([this] {
        if (!view_->forSmallChildren()) return answerCue();
        MbString kind = gameText(GameText::AnswerPrompt, true);
        return kind.substr(kind.find_first_not_of(' '));
    });
    frame_->setAppCommands([this](int id) {
        if (id == ID_APP_ABOUT) OnAppAbout();
        if (id == ID_FILE_NEW) OnFileNew();
    });
    setUpFamily();

    // A file named on the command line becomes the document: it changes only the title.
    if (!files.isEmpty()) {
        if (!doc_.OnOpenDocument(files.first())) {
            dialogs_->alert("Pamuri",
                            (QStringLiteral("ファイル ") + files.first() + QStringLiteral(" を開けません。"))
                                .toStdString());
            return false;
        }
        addRecentFile(QFileInfo(files.first()).absoluteFilePath());
    }
    frame_->setCaption(doc_.title());
    // The desktop opens at the zoom chosen last; a playtest always starts at factor 1, so that
    // its clicks land where its author meant them, and leaves the profile alone.
    if (surroundings == Surroundings::Desktop) {
        frame_->setZoom(rememberedZoom());
        frame_->setZoomChanged(rememberZoom);
    }
    // "ちいさい こ むけ" as the player left it; a playtest starts with it off.
    if (surroundings == Surroundings::Desktop) {
        view_->setForSmallChildren(rememberedForSmallChildren());
        connect(frame_->actionFor(ID_VIEW_FOR_CHILDREN), &QAction::triggered, this,
                [this] { rememberForSmallChildren(view_->forSmallChildren()); });
        questionTotal_.start(this, QDir::currentPath().toStdString(), GameState().mapBaseName,
                             [this](int count) { view_->setReachableQuestions(count); });
    }
    frame_->show();
    // The first paint decides on the first map, whose picture sizes the window; the window then
    // shows it at that size.
    frame_->viewWidget()->paintGame();
    frame_->viewWidget()->repaint();
    startFamily();
    return true;
}

void CPamuriApp::addRecentFile(const QString& path) {
    recentFiles_.removeAll(path);
    recentFiles_.prepend(path);
    while (recentFiles_.size() > kRecentFiles) recentFiles_.removeLast();
    if (surroundings_ == Surroundings::PlayRunner) return;  // a playtest leaves the profile alone
    QSettings profile;
    for (int i = 0; i < kRecentFiles; ++i)
        profile.setValue(kRecentGroup + QStringLiteral("/File%1").arg(i + 1),
                         i < recentFiles_.size() ? recentFiles_[i] : QString());
}

void CPamuriApp::OnAppAbout() {
    ++aboutBoxes_;
    if (surroundings_ == Surroundings::PlayRunner) return;  // the runner shows no dialog
    CAboutDlg dialog(frame_.get(), frame_->zoom());
    dialog.exec();
}

void CPamuriApp::showHelp() {
    if (!helpWindow_) helpWindow_ = std::make_unique<HelpWindow>(frame_.get());
    helpWindow_->setGameZoom(frame_->zoom());
    if (surroundings_ == Surroundings::PlayRunner) return;  // made and recorded, never shown
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void CPamuriApp::OnFileNew() {
    doc_.OnNewDocument();
    frame_->setCaption(doc_.title());
    frame_->invalidate(FrameWindow::Erase::Yes);
}

}  // namespace pamuri
