// Qt's translations and the font check at start-up.
#include "shell/locale_setup.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pamuri {

bool loadQtJapanese(QCoreApplication& app) {
    // Dates and sizes in the file dialogs as a Japanese reader writes them, whatever the system's
    // locale; the game's own texts are Japanese throughout.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* translator = new QTranslator(&app);
    // qtbase holds the texts of the widgets' dialogs; qt_ja also brings the other modules'.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    if (!translator->load(japanese, QStringLiteral("qt"), QStringLiteral("_"), folder) &&
        !translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

std::optional<QString> missingJapaneseFont() {
    if (!QFontDatabase::families(QFontDatabase::Japanese).isEmpty()) return std::nullopt;
    return QStringLiteral(
        "No font that can show Japanese is installed, so the game's texts and menus show as empty "
        "boxes.\n\nInstall the package fonts-ipafont-mincho (for example: sudo apt install "
        "fonts-ipafont-mincho) and start Pamuri again.");
}

}  // namespace pamuri
