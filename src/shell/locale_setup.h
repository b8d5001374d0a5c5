// The language around the game: Qt's own texts (file dialogs, message box buttons) in Japanese as
// the game's are, and a word in English when no installed font can show Japanese at all.
#pragma once

#include <QString>
#include <optional>

class QCoreApplication;

namespace pamuri {

// Makes Japanese the default locale and installs the system's translations of Qt's own texts
// into Japanese, when they are installed (Debian's qt6-translations-l10n); without them Qt's
// texts stay English. True when the translations were loaded.
bool loadQtJapanese(QCoreApplication& app);

// The message for a system without any font that covers Japanese, where every text of the game
// would show as empty boxes; nothing when there is one. In English: no Japanese would show.
std::optional<QString> missingJapaneseFont();

}  // namespace pamuri
