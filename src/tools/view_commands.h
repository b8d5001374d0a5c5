// The command-line modes that draw a checked world and compare two versions of one.
#pragma once

#include <QString>

namespace pamuri {

// pamuri --overlay DIR OUT [--start NAME]: one PNG a map in OUT, in the maps' own folders.
int runOverlay(const QString& dir, const QString& out, const QString& start);
// pamuri --atlas DIR OUT.png [--start NAME]: the world's maps on their grid in one picture.
int runAtlas(const QString& dir, const QString& out, const QString& start);
// pamuri --check --diff OLD NEW [--start NAME]: what the edit from OLD to NEW changed.
int runDiff(const QString& before, const QString& after, const QString& start);

}  // namespace pamuri
