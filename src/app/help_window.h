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

private:
    QTextBrowser* browser_;
};

}  // namespace pamuri
