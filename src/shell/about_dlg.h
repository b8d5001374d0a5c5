// CAboutDlg: the about box.
#pragma once

#include <QDialog>

namespace pamuri {

class CAboutDlg final : public QDialog {
    Q_OBJECT
public:
    // Its text as large as the help's at the game's zoom factor, as far as the screen holds it.
    explicit CAboutDlg(QWidget* parent = nullptr, int zoom = 1);
    // Dialog units to pixels in the dialog's font.
    QRect dialogRect(int x, int y, int w, int h) const;
    // The version, the licence and the credits shown below the box's own lines.
    static QString creditsText();
    // Credits that other parts of the game add before the box is shown.
    static QStringList& extraCredits();

private:
    // Lays the box out in dialog units of its face at that size.
    void layOut(int pixels);
    int baseX_ = 6, baseY_ = 12;
};

}  // namespace pamuri
