// The real services of the application: Qt timers, Qt's file dialogs and message box, the desktop.
#pragma once

#include "platform/services.h"

#include <QObject>
#include <functional>
#include <map>

class QTimer;
class QWidget;

namespace pamuri {

class QtTimerService final : public QObject, public TimerService {
public:
    // fire is called with the id at every tick.
    explicit QtTimerService(std::function<void(unsigned)> fire) : fire_(std::move(fire)) {}
    void setTimer(unsigned id, unsigned periodMs) override;
    void killTimer(unsigned id) override;

private:
    std::function<void(unsigned)> fire_;
    std::map<unsigned, QTimer*> timers_;
};

class QtDialogService final : public DialogService {
public:
    void setOwner(QWidget* owner) { owner_ = owner; }
    // The file a save dialog that names no place of its own starts at: the current map's picture,
    // so that it opens in the map's folder with the map's file name.
    void setSaveStart(std::function<std::string()> start) { saveStart_ = std::move(start); }
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    void alert(const std::string& title, const std::string& text) override;
    // In question_dialogs.cpp.
    int ask(const Question& question) override;
    std::optional<std::string> askText(const TextQuestion& question) override;

private:
    QWidget* owner_ = nullptr;
    std::function<std::string()> saveStart_;
};

class QtShellService final : public ShellService {
public:
    // owner carries the message boxes; showHelp opens the game's help window.
    QtShellService(QWidget* owner, std::function<void()> showHelp)
        : owner_(owner), showHelp_(std::move(showHelp)) {}
    void openDocument(const std::string& nativePath) override;
    void showHelp() override { showHelp_(); }

private:
    QWidget* owner_;
    std::function<void()> showHelp_;
};

}  // namespace pamuri
