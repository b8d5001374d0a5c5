// Keeping unsaved paint aside, and offering it at the next start.
#include "shell/paint_recovery.h"

#include "shell/main_frame.h"
#include "shell/progress_keeper.h"
#include "platform/services.h"
#include "view/pamuri_view.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace pamuri {

namespace {

// Keeps unsaved paint in PNG files and puts it back on its map at a later start. follow() hands
// the painted picture to writer_ with the picture's and the map's absolute paths inside it as
// text, and offer() reads those texts to find the map again. written_ names the copy this run
// answers for and generation_ the history state it holds; together they tell follow() when to
// write, skip or remove. A restored copy passes into that same pair, so a later save removes it
// like any other.
const QString kPictureKey = QStringLiteral("picture");
const QString kMapKey = QStringLiteral("map");

// The name is the first 16 hex digits of the SHA-256 of the absolute path, so one picture has one
// file and a newer write replaces the older.
QString keptFileFor(const QString& picture) {
    const QByteArray key = QCryptographicHash::hash(picture.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return PaintRecovery::folder() + u'/' + QString::fromLatin1(key) + QStringLiteral(".png");
}

}  // namespace

PaintRecovery::PaintRecovery(CMainFrame& frame, DialogService& dialogs)
    : QObject(&frame), frame_(frame), dialogs_(dialogs) {}

QString PaintRecovery::folder() { return stateFolder() + QStringLiteral("/recovery"); }

void PaintRecovery::follow() {
    CPamuriView* view = frame_.view();
    if (!on_ || !view) return;
    const PaintHistory& history = view->paintHistory();
    if (!history.unsaved()) {
        // An empty written_ means this run has no copy of its own, so those left by earlier starts
        // stay for offer().
        if (!written_.isEmpty()) writer_.remove(written_);
        written_.clear();
        return;
    }
    const QString picture = QFileInfo(QString::fromStdString(view->mapPicturePath())).absoluteFilePath();
    const QString file = keptFileFor(picture);
    // The generation alone is not enough: after a change of map the number could match while the
    // picture differs.
    if (file == written_ && history.generation() == generation_) return;
    // Another map's copy, left by a change of map, stays to be offered next time.
    QImage image = view->state().sceneBitmap.image().convertToFormat(QImage::Format_RGB32);
    image.setText(kPictureKey, picture);
    image.setText(kMapKey, QFileInfo(QString::fromStdString(view->state().mapBaseName)).absoluteFilePath());
    writer_.write(std::move(image), file);
    written_ = file;
    generation_ = history.generation();
}

void PaintRecovery::offer() {
    CPamuriView* view = frame_.view();
    if (!on_ || !view) return;
    writer_.finish();
    const QStringList kept = QDir(folder()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QString& name : kept) {
        const QString file = folder() + u'/' + name;
        QImageReader reader(file, "PNG");
        // A copy that does not read (a write cut short) is no one's paint any more.
        const QString picture = reader.text(kPictureKey);
        const QString map = reader.text(kMapKey);
        QImage image = reader.read();
        // Both texts must agree: a map "/w/town" needs the picture "/w/town.bmp". A copy failing
        // this has no map to return to and is deleted.
        if (image.isNull() || picture.isEmpty() || map.isEmpty() || picture != map + QStringLiteral(".bmp")) {
            QFile::remove(file);
            continue;
        }
        Question question;
        question.title = "Pamuri";
        question.text = QStringLiteral("前回 保存されなかった 絵が あります。\n「%1」\nもどしますか？")
                            .arg(QFileInfo(map).fileName())
                            .toStdString();
        question.buttons = {{"restore", "もどす"}, {"discard", "保存しない"}, {"later", "あとで"}};
        question.defaultButton = 0;
        // Answers are indexes into buttons, so Escape gives 2, which deletes nothing.
        question.escapeButton = 2;
        const int answer = dialogs_.ask(question);
        if (answer == 1) QFile::remove(file);
        if (answer != 0) continue;
        // The map opens as the game starts one, and the paint goes on it as one stroke to take back.
        GameState& s = view->state();
        const QString relative = QDir::current().relativeFilePath(map);
        // From the current folder "/w", "/w/maps/town" becomes "maps/town"; "/x/town" would become
        // "../x/town", so it keeps its absolute path.
        s.mapBaseName = (relative.startsWith(QStringLiteral("..")) ? map : relative).toStdString();
        s.talkCursor = s.blueCursor = s.redCursor = s.yellowCursor = 0;
        s.firstDrawDone = 0;
        s.placeOnLoad = 1;
        frame_.invalidate(FrameWindow::Erase::Yes);
        frame_.viewWidget()->paintGame();
        // On refusal written_ is not set to this file, so follow() does not take the copy for its
        // own and remove it.
        if (!view->RestorePaint(image)) {
            dialogs_.alert("Pamuri", QStringLiteral("「%1」の 絵の 大きさが かわっていて、もどせません。\n%2 に とってあります。")
                                         .arg(map, file)
                                         .toStdString());
            continue;
        }
        written_ = file;
        // With written_ already naming this file, 0 makes follow() write it afresh unless the
        // history itself stands at 0.
        generation_ = 0;
        follow();
        return;  // one picture at a time is painted on
    }
}

}  // namespace pamuri
