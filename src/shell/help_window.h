// The game's own help: a window of the game that shows the help document compiled into the
// program, for worlds that bring no help file of their own.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace pamuri {

class HelpWindow final : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    QTextBrowser* browser() const { return browser_; }

    // The text's size follows the game's zoom factor: 16 pixels a factor, and the steps the
    // reader chose with Ctrl++ and Ctrl+- (Ctrl+0 takes them back).
    void setGameZoom(int factor);
    void enlarge() { setSteps(steps_ + 1); }
    void shrink() { setSteps(steps_ - 1); }
    int bodyPixelSize() const;

private:
    void setSteps(int steps);
    void applySize();

    QTextBrowser* browser_;
    int gameZoom_ = 1;
    int steps_ = 0;
};

}  // namespace pamuri
