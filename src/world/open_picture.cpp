// The open-picture command: any picture chosen in the file dialog becomes the current map, with
// its script, and the map's progress starts from scratch.
#include "view/pamuri_view.h"

#include <filesystem>

namespace pamuri {

namespace {

FileDialogRequest openPictureRequest(const std::string& lastChosen) {
    FileDialogRequest request;
    request.title = "Pamuri用画像(bmp)を読込みます。";
    request.filters = {{"ビットマップ(*.bmp)", "*.bmp"}, {"すべてのファイル(*.*)", "*.*"}};
    request.initialPath = lastChosen;  // the dialog starts where the last choice was
    return request;
}

// The map name is the chosen path less its last four bytes in code page 932, whatever the
// extension: x.jpeg gives "x.". Whole characters are dropped, so that the native path never ends
// in half a character.
std::string withoutLastFourBytes(const std::string& path) {
    QString s = QString::fromStdString(path);
    std::size_t dropped = 0;
    while (dropped < 4 && !s.isEmpty()) {
        const qsizetype last = s.size() >= 2 && s.back().isLowSurrogate() ? 2 : 1;
        dropped += toCp932(s.right(last)).size();
        s.chop(last);
    }
    return s.toStdString();
}

}  // namespace

void CPamuriView::OnBmpfileOpen() {
    if (!MayDropPaint()) return;
    const std::optional<std::string> chosen = services_.dialogs.openFile(openPictureRequest(s_.szFn));
    if (!chosen) return;
    s_.szFn = *chosen;
    s_.szFileTitle = std::filesystem::path(s_.szFn).filename().string();

    const std::string previousMap = s_.mapBaseName;
    const int previousPlaceOnLoad = s_.placeOnLoad;
    s_.mapBaseName = withoutLastFourBytes(s_.szFn);
    s_.placeOnLoad = 1;
    if (!BmpRead(s_.szFn)) {
        // Not a picture: the current map goes on, and the frog tells which file it was.
        s_.mapBaseName = previousMap;
        s_.placeOnLoad = previousPlaceOnLoad;
        MessageBoxDraw();
        StatusPanelDraw(s_.speakerTag);
        return;
    }

    s_.talkCursor = s_.yellowCursor = s_.redCursor = s_.blueCursor = 0;
    FileReadText(s_.mapBaseName + ".txt");

    // After the script, so that this also undoes what reading it set.
    s_.level = 0;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) s_.mapLevels[x * 10 + y] = 0;
    s_.returnX = -1;
    s_.returnY = -1;
    s_.returnMapName.clear();
    s_.terrainCode = 0;
    s_.messageText.clear();
    s_.speakerTag.clear();

    StatusPanelDraw(s_.speakerTag);
    Dc window = windowDc();
    CharaCompose(window, s_.charX, s_.charY);
    CharaDraw(window, s_.charX, s_.charY, -100, -100);
}

}  // namespace pamuri
