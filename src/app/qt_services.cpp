// Qt's timers, dialogs and desktop services behind the game's service interfaces.
#include "app/qt_services.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QUrl>

namespace pamuri {

void QtTimerService::setTimer(unsigned id, unsigned periodMs) {
    QTimer*& timer = timers_[id];
    if (!timer) {
        timer = new QTimer(this);
        QObject::connect(timer, &QTimer::timeout, this, [this, id] { fire_(id); });
    }
    timer->start(static_cast<int>(periodMs));
}

void QtTimerService::killTimer(unsigned id) {
    if (auto it = timers_.find(id); it != timers_.end()) it->second->stop();
}

namespace {
QString filterText(const FileDialogRequest& request) {
    QStringList parts;
    for (const FileFilter& f : request.filters) {
        const QString name = QString::fromStdString(f.name);
        const QString pattern = QString::fromStdString(f.pattern);
        // The name shows its own pattern already; Qt reads the patterns from the last brackets.
        parts << (name.endsWith(u')') && name.contains(pattern) ? name : name + " (" + pattern + ")");
    }
    return parts.join(QStringLiteral(";;"));
}
}  // namespace

std::optional<std::string> QtDialogService::openFile(const FileDialogRequest& request) {
    const QString path =
        QFileDialog::getOpenFileName(owner_, QString::fromStdString(request.title),
                                     QString::fromStdString(request.initialPath), filterText(request));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtDialogService::saveFile(const FileDialogRequest& request) {
    QFileDialog dialog(owner_, QString::fromStdString(request.title),
                       QString::fromStdString(request.initialPath), filterText(request));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
    // Qt's own dialog asks before replacing a file also when it appends the suffix itself; some
    // desktops' dialogs check only the name as typed.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

void QtDialogService::alert(const std::string& title, const std::string& text) {
    QMessageBox::warning(owner_, QString::fromStdString(title), QString::fromStdString(text));
}

void QtShellService::openDocument(const std::string& nativePath) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(nativePath)));
}

}  // namespace pamuri
