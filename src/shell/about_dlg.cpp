// The about box laid out in dialog units of its font, as its resource describes it.
#include "shell/about_dlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <algorithm>

#include "gfx/font.h"

namespace pamuri {

namespace {
// The box's text is as large as the help's body text, the game's zoom times 16 pixels, and
// smaller only as far as the screen asks, never below 16 pixels: children read it too.
constexpr int kBodyPixels = 16, kStepPixels = 4;
}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent, int zoom) : QDialog(parent) {
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(QStringLiteral("Pamuriのﾊﾞｰｼﾞｮﾝ情報"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));

    auto* text = new QLabel(QStringLiteral("Pamuri Version 1.0"), this);
    text->setObjectName(QStringLiteral("version"));
    text->setTextFormat(Qt::PlainText);  // prefix characters shown as they are

    // Read-aloud's voice, credited as its licence asks; below the version, in the box's free space.
    auto* voice = new QLabel(QStringLiteral("読み上げの声: HTS voice \"Mei\" © Nagoya Institute of Technology, "
                                            "CC BY 3.0 (creativecommons.org/licenses/by/3.0/)"),
                             this);
    voice->setObjectName(QStringLiteral("voiceCredit"));
    voice->setTextFormat(Qt::PlainText);
    voice->setWordWrap(true);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Below the box's own lines: the version in full, the licence, and the credits of what the
    // game uses that was not made here.
    auto* credits = new QLabel(creditsText(), this);
    credits->setObjectName(QStringLiteral("credits"));
    credits->setTextFormat(Qt::PlainText);
    credits->setWordWrap(true);

    const QScreen* shownOn = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize room = shownOn ? shownOn->availableGeometry().size() - QSize(40, 60) : QSize(1 << 15, 1 << 15);
    for (int pixels = kBodyPixels * std::clamp(zoom, 1, 3);; pixels -= kStepPixels) {
        layOut(std::max(pixels, kBodyPixels));
        if (pixels <= kBodyPixels || (width() <= room.width() && height() <= room.height())) break;
    }
}

void CAboutDlg::layOut(int pixels) {
    // The face the box was drawn for, "ＭＳ Ｐ明朝"; dialog units come from its average letter
    // width and its height, so the box grows with its text.
    QFont font = resolveFont(LogFont{0, 0, SHIFTJIS_CHARSET, mb("ＭＳ Ｐ明朝")});
    font.setPixelSize(pixels);
    setFont(font);
    for (QWidget* child : findChildren<QWidget*>()) child->setFont(font);
    const QFontMetrics fm(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    baseX_ = (fm.horizontalAdvance(letters) / 26 + 1) / 2;
    baseY_ = fm.height();

    auto* icon = findChild<QLabel*>(QStringLiteral("icon"));
    icon->setGeometry(dialogRect(11, 17, 20, 20));
    // The 32-pixel icon enlarged by whole factors only, as the game's own pictures are.
    const int times = std::max(1, std::min(icon->width(), icon->height()) / 32);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/app.ico")).pixmap(32, 32).scaled(32 * times, 32 * times));
    icon->setAlignment(Qt::AlignCenter);
    findChild<QLabel*>(QStringLiteral("version"))->setGeometry(dialogRect(40, 12, 119, 8));
    findChild<QPushButton*>(QStringLiteral("IDOK"))->setGeometry(dialogRect(178, 7, 50, 14));

    // The voice's credit and the credits below wrap to their width and take the lines they need.
    const auto place = [](QLabel* label, const QRect& area) {
        label->setFixedWidth(area.width());
        label->move(area.topLeft());
        label->setFixedHeight(label->heightForWidth(area.width()));
    };
    auto* voice = findChild<QLabel*>(QStringLiteral("voiceCredit"));
    place(voice, dialogRect(40, 25, 190, 0));
    const int gap = dialogRect(0, 0, 0, 7).height();
    auto* credits = findChild<QLabel*>(QStringLiteral("credits"));
    place(credits, dialogRect(11, 42, 217, 0).translated(0, std::max(0, voice->geometry().bottom() + gap -
                                                                         dialogRect(0, 42, 0, 0).top())));
    const int below = credits->geometry().bottom() + gap;
    setFixedSize(dialogRect(0, 0, 235, 55).width(), std::max(dialogRect(0, 0, 235, 55).height(), below));
}

QString CAboutDlg::creditsText() {
    QStringList lines{
        QStringLiteral("ぱむり %1").arg(QStringLiteral(PAMURI_VERSION)),
        QStringLiteral("ライセンス: MIT ライセンス。プログラム、女の子や顔やアイコンの絵、音、"
                       "ヘルプ、サンプルのワールドは、すべて Pamuri の開発者が作りました。"),
        QStringLiteral("文字: このコンピューターの日本語フォント（IPA フォント: IPA フォント"
                       "ライセンス v1.0、または Noto CJK: SIL Open Font License 1.1）を使います。"),
    };
    // Credits of assets that other parts of the game bring (a read-aloud voice) go here, one line
    // each, as their licences ask.
    lines << extraCredits();
    return lines.join(QStringLiteral("\n\n"));
}

QStringList& CAboutDlg::extraCredits() {
    static QStringList credits;
    return credits;
}

QRect CAboutDlg::dialogRect(int x, int y, int w, int h) const {
    return QRect(x * baseX_ / 4, y * baseY_ / 8, w * baseX_ / 4, h * baseY_ / 8);
}

}  // namespace pamuri
