// Game state to JSON: numbers as numbers, game texts converted from code page 932, paths as their
// native text, one-byte codes as one-character strings, bitmaps by their size.
#include "runner/state_json.h"

#include "shell/child_mode.h"
#include "shell/commands.h"
#include "shell/help_window.h"
#include "shell/pamuri_app.h"
#include "shell/speech_controller.h"

#include <QJsonArray>
#include <QAction>
#include <QStatusBar>
#include <QTextBrowser>

namespace pamuri {

namespace {

// Nothing is trimmed here: a line end at the end of a game text goes into the state file, and an
// expect line drops it only for its own comparison.
QJsonValue text(const MbString& s) { return fromCp932(s); }
// These strings are read as UTF-8, unlike the game texts, so a path must not go through fromCp932
// and a game text must not come through here.
QJsonValue path(const std::string& s) { return QString::fromStdString(s); }
// Code 0 becomes an empty string, so an expect line can ask for it with nothing after the equals
// sign. The cast keeps codes from 128 up positive where char is signed: the byte 0xB1 is -79 as
// such a char, and the cast makes it 177, written as the one character U+00B1. The byte is not
// decoded as code page 932.
QJsonValue code(char c) { return c == 0 ? QString() : QString(QChar(static_cast<unsigned char>(c))); }
// Null stands for an empty bitmap, so it cannot be mistaken for one with a size. The pixels are
// never written, so two bitmaps of the same size look alike in the state.
QJsonValue bitmap(const Bitmap& b) {
    if (b.empty()) return QJsonValue::Null;
    return QJsonObject{{"width", b.width()}, {"height", b.height()}};
}
// Empty entries are written too, so that a place in the JSON array is the same place in the script
// table.
QJsonValue table(const ScriptTable& t) {
    QJsonArray a;
    for (const MbString& s : t) a.append(fromCp932(s));
    return a;
}
// The length is taken from the array's type, so that tables of different lengths share this one
// function and a table that changes its length needs no change here.
template <std::size_t N>
QJsonValue numbers(const std::array<int, N>& values) {
    QJsonArray a;
    for (int v : values) a.append(v);
    return a;
}
QJsonValue font(const LogFont& f) {
    return QJsonObject{{"lfHeight", f.lfHeight},
                       {"lfWidth", f.lfWidth},
                       {"lfCharSet", f.lfCharSet},
                       {"lfFaceName", fromCp932(f.lfFaceName)}};
}
// This overload has to stay below the one for a plain LogFont. A LogFont converts to an optional
// by itself, so if only this function were visible here, font(*f) would call itself without end.
QJsonValue font(const std::optional<LogFont>& f) { return f ? font(*f) : QJsonValue::Null; }

}  // namespace

// Needs the game state alone, not the application. The keys are the field names that expect lines
// look up, so renaming one breaks the play files that use it. The order of the entries here does
// not matter, as QJsonObject keeps its keys sorted.
QJsonObject stateToJson(const GameState& s) {
    return QJsonObject{
        {"sceneWidth", s.sceneWidth},
        {"sceneHeight", s.sceneHeight},
        {"sceneBitmap", bitmap(s.sceneBitmap)},
        {"mapBaseName", path(s.mapBaseName)},
        {"firstDrawDone", s.firstDrawDone},
        {"placeOnLoad", s.placeOnLoad},
        {"mapLevels", numbers(s.mapLevels)},
        {"returnX", s.returnX},
        {"returnY", s.returnY},
        {"returnMapName", path(s.returnMapName)},
        {"startDirectory", path(s.startDirectory)},
        {"szFn", path(s.szFn)},
        {"szFileTitle", path(s.szFileTitle)},
        {"charX", s.charX},
        {"charY", s.charY},
        {"prevCharX", s.prevCharX},
        {"prevCharY", s.prevCharY},
        {"stepX", s.stepX},
        {"stepY", s.stepY},
        {"facing", s.facing},
        {"spriteRowY", s.spriteRowY},
        {"prevSpriteRowY", s.prevSpriteRowY},
        {"spriteFrameX", s.spriteFrameX},
        {"terrainCode", code(s.terrainCode)},
        {"prevTerrainCode", code(s.prevTerrainCode)},
        {"firstProbeCode", code(s.firstProbeCode)},
        {"probeX", s.probeX},
        {"probeY", s.probeY},
        {"editMode", s.editMode},
        {"level", s.level},
        {"messageText", text(s.messageText)},
        {"explanation", text(s.explanation)},
        {"speakerTag", text(s.speakerTag)},
        {"answerMark", s.answerMark},
        {"answerMode", s.answerMode},
        {"talkCursor", s.talkCursor},
        {"blueCursor", s.blueCursor},
        {"redCursor", s.redCursor},
        {"yellowCursor", s.yellowCursor},
        {"talkCount", s.talkCount},
        {"blueCount", s.blueCount},
        {"redCount", s.redCount},
        {"yellowCount", s.yellowCount},
        {"talkTag", table(s.talkTag)},
        {"talkText", table(s.talkText)},
        {"blueTag", table(s.blueTag)},
        {"blueText", table(s.blueText)},
        {"redTag", table(s.redTag)},
        {"redText", table(s.redText)},
        {"yellowTag", table(s.yellowTag)},
        {"yellowText", table(s.yellowText)},
        {"lineTag", table(s.lineTag)},
        {"lineText", table(s.lineText)},
        {"talkLine", numbers(s.talkLine)},
        {"blueLine", numbers(s.blueLine)},
        {"redLine", numbers(s.redLine)},
        {"yellowLine", numbers(s.yellowLine)},
        {"scriptStopLine", s.scriptStopLine},
        {"textSizeStep", s.textSizeStep},
        {"messageFont", font(s.messageFont)},
        {"messageLogFont", font(s.messageLogFont)},
        {"savedFont", font(s.savedFont)},
        {"screenBitsPerPixel", s.screenBitsPerPixel},
        {"enterKeyPhase", s.enterKeyPhase},
        {"answerPromptPhase", s.answerPromptPhase},
        {"answerBlink", s.answerBlink},
        {"spriteSheet", bitmap(s.spriteSheet)},
        {"characterBitmap", bitmap(s.characterBitmap)},
        {"shadowBitmap", bitmap(s.shadowBitmap)},
        {"enterKeyBitmap", bitmap(s.enterKeyBitmap)},
        {"faceStripBitmap", bitmap(s.faceStripBitmap)},
        {"digitStripBitmap", bitmap(s.digitStripBitmap)},
        {"savedBitmap", s.savedBitmap ? bitmap(*s.savedBitmap) : QJsonValue::Null},
    };
}

namespace {

// The window around the game: its size, the client area, the zoom, and the part of the picture
// the window shows when the screen cannot hold it all.
void addWindow(QJsonObject& o, CPamuriApp& app) {
    // The frame geometry counts the window manager's border and title bar, which size() would
    // leave out.
    const QSize window = app.frame().frameGeometry().size();
    o["window"] = QJsonObject{{"width", window.width()}, {"height", window.height()}};
    // In the game's own pixels, before the zoom: the same size that a resize line sets and checks.
    const QSize client = app.view().clientSize();
    o["client"] = QJsonObject{{"width", client.width()}, {"height", client.height()}};
    const ViewWidget& shown = *app.frame().viewWidget();
    // Only the corner of this rectangle is written, as x and y below: where the game's surface
    // begins on the widget. Click lines are given in widget pixels, so they have to reckon with
    // this offset.
    const QRect surfaceOnWidget = shown.toWidget(QRect(QPoint(0, 0), client));
    // The entries of "fits" go by position: the first answers for zoom 1, the last for zoom 3, the
    // same range that a zoom line takes.
    o["zoom"] = QJsonObject{{"chosen", shown.zoom()},
                            {"shown", shown.shownFactor()},
                            {"x", surfaceOnWidget.x()},
                            {"y", surfaceOnWidget.y()},
                            {"widgetWidth", shown.width()},
                            {"widgetHeight", shown.height()},
                            {"fullScreen", app.frame().isFullScreen()},
                            {"maximised", app.frame().isMaximized()},
                            // The factors the view menu offers: those whose window the screen holds.
                            {"fits", QJsonArray{app.frame().zoomFits(1), app.frame().zoomFits(2),
                                                app.frame().zoomFits(3)}}};
    const QRect part = shown.pictureShown();
    // The object is wrapped in a QJsonValue because the two branches need a common type, which a
    // bare QJsonObject and the Null constant do not have.
    o["viewport"] = shown.viewportOn() ? QJsonValue(QJsonObject{{"x", part.x()},
                                                                {"y", part.y()},
                                                                {"width", part.width()},
                                                                {"height", part.height()},
                                                                // Where the widget cannot hold the picture's part
                                                                // and the band, how far the page scrolls.
                                                                {"pageScroll", shown.pageScroll()},
                                                                {"pageOverflow", shown.pageOverflow()}})
                                       : QJsonValue::Null;
    QJsonObject checked;
    // The keys are the command names that a menu line takes. A checkable command shows up in the
    // state only if it is listed here.
    for (int id : {ID_EDITMODE_TOGGLE, ID_LEVEL_1, ID_LEVEL_2, ID_LEVEL_3, ID_TERRAIN_OVERLAY, ID_VIEW_FOR_CHILDREN})
        checked[QString::fromLatin1(commandName(id))] = app.frame().isChecked(id);
    o["checked"] = checked;
}

// What the run's recorders caught: sounds played, documents opened, alerts and questions asked.
void addRecords(QJsonObject& o, CPamuriApp& app) {
    // All four lists are written even when a recorder is absent. They are then empty, so a field
    // does not vanish from the state with the way the application was set up.
    QJsonArray sounds, opened, alerts, questions;
    if (auto* r = app.recordingSound())
        for (int id : r->played()) sounds.append(id);
    if (auto* r = app.recordingShell())
        for (const std::string& p : r->opened()) opened.append(QString::fromStdString(p));
    // One recorder supplies both lists, since alerts and questions both pass through the queued
    // dialogs.
    if (auto* r = app.queuedDialogs()) {
        for (const std::string& t : r->alerts()) alerts.append(QString::fromStdString(t));
        for (const std::string& t : r->questions()) questions.append(QString::fromStdString(t));
    }
    o["sounds"] = sounds;
    o["shellOpened"] = opened;
    o["alerts"] = alerts;
    o["questions"] = questions;
}

// Read-aloud: whether a line is being heard, what the last line shown was made into, and what
// waits to be said after it.
void addSpeech(QJsonObject& o, CPamuriApp& app) {
    SpeechController& speech = app.speech();
    o["speaking"] = speech.speaking();
    o["spokenText"] = QString::fromStdString(speech.spokenText());
    // The queue comes from the speech controller as UTF-8 strings, the messages from the
    // application as QStrings, hence the two ways of appending.
    QJsonArray queue, told;
    for (const std::string& t : speech.queue()) queue.append(QString::fromStdString(t));
    for (const QString& t : app.speechMessages()) told.append(t);
    o["speechQueue"] = queue;
    const QAction* toggle = app.frame().actionFor(ID_SPEECH_TOGGLE);
    // Without a maker the count is 0, and without the menu action the tooltip is empty, so the
    // object has the same keys in every run.
    o["speech"] = QJsonObject{{"available", speech.available()},
                              {"enabled", speech.enabled()},
                              {"slow", speech.speed() < kSpeechNormal},
                              {"synthesised", speech.maker() ? speech.maker()->synthesised() : 0},
                              {"messages", told},
                              {"tooltip", toggle ? toggle->toolTip() : QString()}};
}

}  // namespace

// Both state and expect lines read this, so a field added here can at once be written out and
// compared. Expect lines find only the outermost keys, so a value they should compare belongs
// there and not inside a nested object. The additions share one object with the game's fields: a
// new key must not repeat one from stateToJson, or it would replace the game's value.
QJsonObject runStateToJson(CPamuriApp& app) {
    QJsonObject o = stateToJson(app.state());
    QJsonObject timers;
    for (unsigned id : {kBlinkTimer, kIdleTimer, kSparkleTimer}) {
        // Without manual timers the result is the same as for a timer that has no period. A tick
        // line does nothing for a timer shown as null.
        const auto period = app.manualTimers() ? app.manualTimers()->period(id) : std::nullopt;
        // The explicit QJsonValue matters: a plain int beside the Null constant would make the
        // whole expression an int, and a timer without a period would be written as the number 0.
        timers[QString::number(id)] = period ? QJsonValue(static_cast<int>(*period)) : QJsonValue::Null;
    }
    o["timers"] = timers;
    addWindow(o, app);
    addRecords(o, app);
    o["paintUnsaved"] = app.view().paintHistory().unsaved();
    o["childMode"] = app.childMode().on();
    o["aboutBoxes"] = app.aboutBoxesShown();
    // The game's help window as the help command left it: its title and how much text it holds.
    if (const HelpWindow* help = app.helpWindow())
        o["helpWindow"] = QJsonObject{{"title", help->windowTitle()},
                                      {"characters", help->browser()->document()->characterCount()},
                                      {"shown", app.recordingShell() ? app.recordingShell()->helpShown() : 1}};
    else
        o["helpWindow"] = QJsonValue::Null;
    o["title"] = app.frame().windowTitle();
    addSpeech(o, app);
    // Looked up among the children rather than through QMainWindow::statusBar(), which creates a
    // status bar when there is none: reading the state must not change the window.
    const auto* status = app.frame().findChild<QStatusBar*>();
    // This is the temporary message only, and it is empty once that message has been cleared or
    // has timed out.
    o["statusBar"] = status ? status->currentMessage() : QString();
    return o;
}

}  // namespace pamuri
