// The about box laid out in dialog units of its font, as its resource describes it.
#include "shell/about_dlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <algorithm>

#include "gfx/font.h"

namespace pamuri {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(QStringLiteral("Pamuriのﾊﾞｰｼﾞｮﾝ情報"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // "ＭＳ Ｐ明朝" at 9 points; dialog units come from its average letter width and its height.
    QFont font = resolveFont(LogFont{0, 0, SHIFTJIS_CHARSET, mb("ＭＳ Ｐ明朝")});
    font.setPointSize(9);
    setFont(font);
    const QFontMetrics fm(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    baseX_ = (fm.horizontalAdvance(letters) / 26 + 1) / 2;
    baseY_ = fm.height();

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setGeometry(dialogRect(11, 17, 20, 20));
    icon->setPixmap(QIcon(QStringLiteral(":/icons/app.ico")).pixmap(32, 32));

    auto* text = new QLabel(QStringLiteral("Pamuri Version 1.0"), this);
    text->setObjectName(QStringLiteral("version"));
    text->setTextFormat(Qt::PlainText);  // prefix characters shown as they are
    text->setGeometry(dialogRect(40, 12, 119, 8));

    // Read-aloud's voice, credited as its licence asks; below the version, in the box's free space.
    auto* voice = new QLabel(QStringLiteral("読み上げの声: HTS voice \"Mei\" © Nagoya Institute of Technology, "
                                            "CC BY 3.0 (creativecommons.org/licenses/by/3.0/)"),
                             this);
    voice->setObjectName(QStringLiteral("voiceCredit"));
    voice->setTextFormat(Qt::PlainText);
    voice->setWordWrap(true);
    QFont small = font;
    small.setPointSize(7);
    voice->setFont(small);
    voice->setGeometry(dialogRect(40, 25, 190, 27));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    ok->setGeometry(dialogRect(178, 7, 50, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Below the box's own lines: the version in full, the licence, and the credits of what the
    // game uses that was not made here.
    auto* credits = new QLabel(creditsText(), this);
    credits->setObjectName(QStringLiteral("credits"));
    credits->setTextFormat(Qt::PlainText);
    credits->setWordWrap(true);
    const QRect area = dialogRect(11, 42, 217, 0);
    credits->setFixedWidth(area.width());
    credits->move(area.topLeft());
    credits->adjustSize();
    const int below = credits->geometry().bottom() + dialogRect(0, 0, 0, 7).height();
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
