// Qt's timers, dialogs and desktop services behind the game's service interfaces.
#include "shell/qt_services.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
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
    QString start = QString::fromStdString(request.initialPath);
    if (start.isEmpty() && saveStart_) start = QFileInfo(QString::fromStdString(saveStart_())).absoluteFilePath();
    QFileDialog dialog(owner_, QString::fromStdString(request.title), QString(), filterText(request));
    if (!start.isEmpty()) {
        dialog.setDirectory(QFileInfo(start).absolutePath());
        dialog.selectFile(QFileInfo(start).fileName());
    }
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

// xdg-open tells by its exit status whether a handler took the file, which QDesktopServices does
// not (it only knows that xdg-open started); it runs beside the game, which goes on at once.
void QtShellService::openDocument(const std::string& nativePath) {
    const QString path = QString::fromStdString(nativePath);
    QPointer<QWidget> owner = owner_;
    auto failed = [owner, path] {
        QMessageBox::warning(owner, QStringLiteral("Pamuri"),
                             QStringLiteral("%1 を開けませんでした。\n"
                                            "このファイルを開くアプリケーションが見つかりません。")
                                 .arg(path));
    };
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) failed();
        return;
    }
    auto* process = new QProcess(owner_);
    QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0) failed();
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;  // the others end in finished
        failed();
        process->deleteLater();
    });
    process->start(xdgOpen, {path});
}

}  // namespace pamuri
