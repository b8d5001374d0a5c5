// The paint: the first paint's choice between the first map and the start screen, then the scene
// buffer, the border band and everything drawn over and beside the scene.
#include "view/pamuri_view.h"

namespace pamuri {

void CPamuriView::firstDraw() { rules_.firstDraw(); }

void CPamuriView::OnDraw(Dc& target) {
    if (s_.firstDrawDone < 1) firstDraw();

    target.bitBlt(0, 0, s_.sceneWidth, s_.sceneHeight, shownPicture(), 0, 0, BlitOp::Copy);
    const Pen old = target.selectPen(Pen{10, RGB(192, 0, 192)});
    target.moveTo(0, s_.sceneHeight + 5);
    target.lineTo(s_.sceneWidth + 5, s_.sceneHeight + 5);
    target.lineTo(s_.sceneWidth + 5, 0);
    target.selectPen(old);

    MessageBoxDraw();
    CharaCompose(target, s_.charX, s_.charY);
    CharaDraw(target, s_.charX, s_.charY, -100, -100);
    StatusPanelDraw(s_.speakerTag);
}

void CPamuriView::drawStartScreen() {
    s_.sceneBitmap = Bitmap(s_.sceneWidth, s_.sceneHeight);
    Dc dc(s_.sceneBitmap);
    dc.fillRect(Rect{15, 16, 15 + 270, 16 + 270}, RGB(255, 128, 128));

    dc.moveTo(40, 100);
    const Pen old = dc.selectPen(Pen{20, RGB(0, 255, 255)});
    dc.arcTo(Rect{40, 100, 260, 260}, QPoint(40, 100), QPoint(120, 0));
    dc.selectPen(Pen{20, RGB(0, 255, 0)});
    dc.arc(Rect{60, 120, 240, 240}, QPoint(240, 240), QPoint(120, 240));
    dc.selectPen(Pen{20, RGB(255, 255, 128)});
    dc.arc(Rect{80, 140, 220, 220}, QPoint(80, 140), QPoint(80, 140));
    dc.selectPen(old);

    dc.textOut(40, 20, mb("左上めにゅーバーのﾌｧｲﾙ(F)、"));
    dc.textOut(40, 45, mb("Pamuri用の絵を開く(O)で"));
    dc.textOut(40, 70, mb("絵を読込んでください。"));
}

}  // namespace pamuri
