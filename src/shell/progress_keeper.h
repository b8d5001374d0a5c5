// Keeps a player's progress in a world between starts: written atomically at every change of map
// and on closing, offered at a desktop start (つづきから / はじめから), and the players of a family,
// each with a name in kana and one of the girl's faces.
#pragma once

#include "shell/progress_file.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace pamuri {

class CMainFrame;
class DialogService;

// Where the game keeps what it writes for itself: $XDG_STATE_HOME/pamuri (~/.local/state/pamuri).
QString stateFolder();
// One of the girl's faces for a question: 0 to 3.
QImage girlFace(const CMainFrame& frame, int which);
inline constexpr int kGirlFaces = 4;

struct Player {
    QString name;  // kana
    int face = 0;
};
// The family's players as kept for the next start; none until a second one is added.
QList<Player> rememberedPlayers();
// Kana only (hiragana, katakana, the long mark and blanks), one to eight of them.
bool kanaName(const QString& name);

class ProgressKeeper final : public QObject {
    Q_OBJECT
public:
    // remember: players added are kept for the next start (the desktop, not the play runner).
    ProgressKeeper(CMainFrame& frame, DialogService& dialogs, QString worldFolder, bool remember);

    // The file of a player (0 the first) in this world.
    QString fileOf(int player) const;
    // The file written at map changes and on closing; none in the play runner until asked.
    void keepIn(const QString& file) { file_ = file; }
    const QString& file() const { return file_; }

    // The desktop's start: the player's choice when there are two or more, then つづきから or
    // はじめから when there is a progress to go on with.
    void offerAtStart();
    // Adds a player: a name in kana and a face.
    void addPlayer();

    // Called after every event: a change of map writes the progress.
    void follow();
    // Writes the progress now (closing); false when it could not be written.
    bool save(const QString& file);
    bool save() { return file_.isEmpty() || save(file_); }
    // Reads a progress file and goes on from it. A bad file is put aside as FILE.bad with one
    // message; a world that changed since is told in one message. False when nothing was taken.
    bool load(const QString& file);

    // What the game state is now, as kept; nothing when the map lies outside the world.
    std::optional<Progress> capture() const;

private:
    void apply(const Progress& progress);
    // A map's picture inside the world, as the game finds it.
    bool mapInWorld(const QString& map) const;

    CMainFrame& frame_;
    DialogService& dialogs_;
    QString world_;
    QString file_;
    std::string followedMap_;
    bool remember_;
    QList<Player> added_;  // players added in a play run, which keeps no settings
};

}  // namespace pamuri
