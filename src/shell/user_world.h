// The player's own world: a copy of the installed sample world in the player's data folder, made at
// the first start and then theirs, so that what a parent paints and saves never goes into the
// installed tree.
#pragma once

#include <QString>

namespace pamuri {

// The installed sample world, found relative to the program's own folder, so that the installed
// tree works at any prefix.
QString installedWorld();
// $XDG_DATA_HOME/pamuri/world (~/.local/share/pamuri/world).
QString playersWorld();

struct WorldChoice {
    QString folder;   // the folder to start in
    QString problem;  // why the player's own world could not be made, for a message; empty when fine
};

// The player's world when it exists (never copied over again); otherwise a copy of the installed
// world made there. When the copy fails, nothing half-made is left and the installed world is
// chosen with the reason.
WorldChoice chooseWorld(const QString& installed, const QString& own);

}  // namespace pamuri
