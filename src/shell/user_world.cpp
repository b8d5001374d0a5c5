// Finding the installed world and making the player's own copy of it.
#include "shell/user_world.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

namespace pamuri {

namespace fs = std::filesystem;

QString installedWorld() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" PAMURI_DATA_FROM_BIN "/world"));
}

QString playersWorld() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/pamuri/world");
}

namespace {

// Copies the world into a folder beside the target and renames it into place at the end, so that
// a copy cut short (a full disk) is never taken for the player's world at the next start.
std::error_code copyWorld(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    if (ec) return ec;
    const fs::path partial = to.parent_path() / (to.filename().string() + ".partial");
    fs::remove_all(partial, ec);
    ec.clear();
    // Each step's error is kept and stops the copy: a later step never clears an earlier failure.
    auto copy = [&]() -> std::error_code {
        std::error_code step;
        fs::copy(from, partial, fs::copy_options::recursive, step);
        if (step) return step;
        // The installed files may be read-only; the copy is the player's to paint and save over.
        fs::recursive_directory_iterator it(partial, step);
        for (; !step && it != fs::recursive_directory_iterator(); it.increment(step)) {
            fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, step);
            if (step) return step;
        }
        if (step) return step;
        fs::rename(partial, to, step);
        return step;
    };
    ec = copy();
    if (ec) {
        std::error_code ignored;
        fs::remove_all(partial, ignored);
    }
    return ec;
}

}  // namespace

WorldChoice chooseWorld(const QString& installed, const QString& own) {
    const fs::path target = own.toStdString();
    std::error_code ec;
    if (fs::is_directory(target, ec)) return {own, {}};
    auto failed = [&](const QString& reason) {
        return WorldChoice{installed, QStringLiteral("あなた用の世界を %1 に作れませんでした（%2）。\n"
                                                     "インストールされた世界で始めます。")
                                          .arg(own, reason)};
    };
    if (!fs::is_directory(installed.toStdString(), ec))
        return failed(QStringLiteral("インストールされた世界 %1 がありません").arg(installed));
    if (fs::exists(target, ec)) return failed(QStringLiteral("同じ名前のファイルがあります"));
    if (const std::error_code copied = copyWorld(installed.toStdString(), target))
        return failed(QString::fromLocal8Bit(copied.message()));
    return {own, {}};
}

}  // namespace pamuri
