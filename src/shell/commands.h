// Command ids of the menus and accelerators.
#pragma once

namespace pamuri {

enum CommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_PRINT = 57607,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_BMPFILE_OPEN = 32772,
    ID_EDITMODE_TOGGLE = 32773,
    ID_LEVEL_1 = 32774,
    ID_LEVEL_2 = 32775,
    ID_LEVEL_3 = 32776,
    ID_EDITMODE_SAVE = 32777,
    ID_HELP_USAGE = 32778,
    ID_VIEW_ZOOM_1 = 32779,
    ID_VIEW_ZOOM_2 = 32780,
    ID_VIEW_ZOOM_3 = 32781,
    ID_VIEW_FULLSCREEN = 32782,
    ID_TERRAIN_OVERLAY = 32783,
    ID_MAP_RELOAD = 32784,
    // A family's commands.
    ID_EDIT_REDO = 57644,
    ID_CHILD_MODE = 32830,
    ID_PLAYER_ADD = 32831,
    // Read-aloud.
    ID_SPEECH_TOGGLE = 32800,
    ID_SPEECH_SLOW = 32801,
    ID_SPEECH_NORMAL = 32802,
    ID_SPEECH_REPEAT = 32803,
    // "ちいさい こ むけ" in the view menu.
    ID_VIEW_FOR_CHILDREN = 32840,
};

// The id for a name such as "ID_LEVEL_2", or 0.
int commandByName(const char* name);
const char* commandName(int id);

}  // namespace pamuri
