// Taking paint back and making it again, and the question before unsaved paint would be dropped.
#include "view/pamuri_view.h"

#include <QFileInfo>
#include <QString>

namespace pamuri {

void CPamuriView::applyStroke(const PaintStroke& stroke, bool after) {
    Dc window = windowDc();
    QRect painted;
    auto put = [&](const PaintedPixel& p) {
        const COLORREF colour = after ? p.after : p.before;
        s_.sceneBitmap.setPixel(p.x, p.y, colour);
        window.setPixel(p.x, p.y, colour);
        painted |= QRect(p.x, p.y, 1, 1);
    };
    // Backwards when taking back, so that a pixel painted twice in one stroke ends as it began.
    if (after)
        for (const PaintedPixel& p : stroke) put(p);
    else
        for (auto p = stroke.rbegin(); p != stroke.rend(); ++p) put(*p);
    if (overlay_.on() && !painted.isEmpty()) {
        overlay_.refresh(s_.sceneBitmap, s_, painted);
        window.bitBlt(painted.x(), painted.y(), painted.width(), painted.height(), shownPicture(), painted.x(),
                      painted.y(), BlitOp::Copy);
    }
    // She may stand over what changed: she is drawn again on top.
    CharaCompose(window, s_.charX, s_.charY);
    CharaDraw(window, s_.charX, s_.charY, -100, -100);
}

void CPamuriView::OnPaintUndo() {
    if (s_.editMode != 1) return;
    if (const PaintStroke* stroke = paintHistory_.undo()) applyStroke(*stroke, false);
}

void CPamuriView::OnPaintRedo() {
    if (s_.editMode != 1) return;
    if (const PaintStroke* stroke = paintHistory_.redo()) applyStroke(*stroke, true);
}

bool CPamuriView::RestorePaint(const QImage& picture) {
    if (picture.size() != QSize(s_.sceneWidth, s_.sceneHeight) || s_.sceneBitmap.empty()) return false;
    PaintStroke stroke;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const COLORREF kept = RGB(qRed(p), qGreen(p), qBlue(p));
            const COLORREF now = s_.sceneBitmap.pixel(x, y);
            if (kept != now) stroke.push_back({x, y, now, kept});
        }
    if (stroke.empty()) return true;
    applyStroke(stroke, true);
    paintHistory_.add(std::move(stroke));
    return true;
}

bool CPamuriView::MayDropPaint() {
    if (!paintHistory_.unsaved()) return true;
    const QString name = QFileInfo(QString::fromStdString(s_.mapBaseName)).fileName();
    Question question;
    question.title = "Pamuri";
    question.text = QStringLiteral("「%1」の 絵の 修正が まだ 保存されていません。\n保存しますか？").arg(name).toStdString();
    question.buttons = {{"save", "保存する"}, {"discard", "保存しない"}, {"cancel", "キャンセル"}};
    question.defaultButton = 0;
    question.escapeButton = 2;
    switch (services_.dialogs.ask(question)) {
        case 0:
            if (SavePictureAs()) return true;
            break;  // a save that was cancelled or failed keeps the paint
        case 1:
            paintHistory_.clear();
            return true;
        default: break;
    }
    return false;
}

}  // namespace pamuri
