// The help window: a browser on the help document in the resources, titled by the document.
#include "shell/help_window.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace pamuri {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    browser_->setObjectName(QStringLiteral("helpText"));
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);  // the document only links within itself
    browser_->setSource(QUrl(QStringLiteral("qrc:/help/help.html")));
    setWindowTitle(browser_->documentTitle());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("とじる"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    // No larger than the screen's free area, so that the close button stays within reach.
    QSize size(680, 720);
    if (const QScreen* shownOn = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(shownOn->availableGeometry().size() - QSize(40, 60)).expandedTo(QSize(200, 150));
    resize(size);

    // Ctrl++ also as Ctrl+= and Ctrl+Shift+=, as keyboards give it.
    const auto key = [this](QKeySequence sequence, auto slot) {
        auto* action = new QAction(this);
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    for (const char* keys : {"Ctrl++", "Ctrl+=", "Ctrl+Shift+="})
        key(QKeySequence(QString::fromLatin1(keys)), [this] { enlarge(); });
    key(QKeySequence(QStringLiteral("Ctrl+-")), [this] { shrink(); });
    key(QKeySequence(QStringLiteral("Ctrl+0")), [this] { setSteps(0); });
    applySize();
}

namespace {
constexpr int kBodyPixels = 16, kStepPixels = 4, kSmallestPixels = 12, kLargestPixels = 96;
}

int HelpWindow::bodyPixelSize() const {
    return std::clamp(kBodyPixels * gameZoom_ + kStepPixels * steps_, kSmallestPixels, kLargestPixels);
}

void HelpWindow::setGameZoom(int factor) {
    gameZoom_ = std::clamp(factor, 1, 3);
    applySize();
}

void HelpWindow::setSteps(int steps) {
    // Beyond the smallest and the largest size a step changes nothing, and is not counted.
    const int before = bodyPixelSize();
    const int old = std::exchange(steps_, steps);
    if (bodyPixelSize() == before && steps != 0) steps_ = old;
    applySize();
}

void HelpWindow::applySize() {
    QFont font = browser_->font();
    font.setPixelSize(bodyPixelSize());
    browser_->setFont(font);
    browser_->document()->setDefaultFont(font);
}

}  // namespace pamuri
