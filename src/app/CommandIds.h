#pragma once

// The program's command vocabulary: menu items, toolbar buttons and accelerators share these ids.
enum CommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_CREATE_REPORT = 32791,
    ID_SAVE_PICTURES = 32792,
    ID_TREND_ANALYSIS = 32870,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_MRU_FILE1 = 57616, // the recent files take this id and the next three
    ID_APP_EXIT = 57665,

    ID_EDIT_REVERT = 32794,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_EDIT_CUT = 57635,
    ID_EDIT_COPY = 57634,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_DELETE = 32795,
    ID_EDIT_INSERT = 32797,
    ID_EDIT_ADD = 32798,
    ID_CHECK_ALL = 32800,
    ID_UNCHECK_ALL = 32830,
    ID_CHECK_DETECTED = 32831,
    ID_CHECK_MONITORED = 32832,

    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 32805,
    ID_VIEW_CONTROL_PANEL = 32860,
    ID_VIEW_SINGLE = 32807,
    ID_VIEW_THUMBNAILS = 32861,
    ID_VIEW_TABLE = 59410,
    ID_ZOOM_IN = 32809,
    ID_ZOOM_OUT = 32834,
    ID_ZOOM_DEFAULT = 32835,

    ID_HELP_TOPICS = 32813,
    ID_APP_ABOUT = 32857,

    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
};

inline constexpr int kRecentFileCount = 4;
