// Names of the command ids, for the play runner and its state file.
#include "shell/commands.h"

#include <cstring>

namespace pamuri {

namespace {
// Translates between a command's text name and its numeric id through one constant table, which
// both lookups scan from the front until the first match.
struct Named {
    const char* name;
    int id;
};
// An id added to CommandId needs a row here as well, or neither lookup finds it. Rows may stand in
// any order, since each name and each id occurs once.
constexpr Named kCommands[] = {
    {"ID_FILE_NEW", ID_FILE_NEW},         {"ID_FILE_PRINT", ID_FILE_PRINT},
    {"ID_EDIT_COPY", ID_EDIT_COPY},       {"ID_EDIT_CUT", ID_EDIT_CUT},
    {"ID_EDIT_PASTE", ID_EDIT_PASTE},     {"ID_EDIT_UNDO", ID_EDIT_UNDO},
    {"ID_APP_ABOUT", ID_APP_ABOUT},       {"ID_APP_EXIT", ID_APP_EXIT},
    {"ID_NEXT_PANE", ID_NEXT_PANE},       {"ID_PREV_PANE", ID_PREV_PANE},
    {"ID_BMPFILE_OPEN", ID_BMPFILE_OPEN}, {"ID_EDITMODE_TOGGLE", ID_EDITMODE_TOGGLE},
    {"ID_LEVEL_1", ID_LEVEL_1},           {"ID_LEVEL_2", ID_LEVEL_2},
    {"ID_LEVEL_3", ID_LEVEL_3},           {"ID_EDITMODE_SAVE", ID_EDITMODE_SAVE},
    {"ID_HELP_USAGE", ID_HELP_USAGE},     {"ID_VIEW_ZOOM_1", ID_VIEW_ZOOM_1},
    {"ID_VIEW_ZOOM_2", ID_VIEW_ZOOM_2},   {"ID_VIEW_ZOOM_3", ID_VIEW_ZOOM_3},
    {"ID_VIEW_FULLSCREEN", ID_VIEW_FULLSCREEN},
    {"ID_TERRAIN_OVERLAY", ID_TERRAIN_OVERLAY}, {"ID_MAP_RELOAD", ID_MAP_RELOAD},
    {"ID_EDIT_REDO", ID_EDIT_REDO}, {"ID_CHILD_MODE", ID_CHILD_MODE}, {"ID_PLAYER_ADD", ID_PLAYER_ADD},
    // Read-aloud.
    {"ID_SPEECH_TOGGLE", ID_SPEECH_TOGGLE}, {"ID_SPEECH_SLOW", ID_SPEECH_SLOW},
    {"ID_SPEECH_NORMAL", ID_SPEECH_NORMAL}, {"ID_SPEECH_REPEAT", ID_SPEECH_REPEAT},
    {"ID_VIEW_FOR_CHILDREN", ID_VIEW_FOR_CHILDREN},
};
}  // namespace

// The match is exact and case-sensitive, so "ID_LEVEL_2" gives 32775 but "id_level_2" gives 0.
// name must not be null, as strcmp reads it.
int commandByName(const char* name) {
    for (const Named& c : kCommands)
        if (std::strcmp(c.name, name) == 0) return c.id;
    // No CommandId has the value 0, so it cannot be mistaken for a command.
    return 0;
}

// The result points to a string literal, so it stays valid and is not the caller's to free.
// EditTools makes its actions' object names from it, so renaming a row renames those too.
const char* commandName(int id) {
    for (const Named& c : kCommands)
        if (c.id == id) return c.name;
    return "";
}

}  // namespace pamuri
