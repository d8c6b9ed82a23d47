#pragma once
// The framework's standard resource and command numbers (the platform's values). Applications
// use them in their menus, bars and string tables.

#include "platform/base/WinTypes.h"

namespace win {

// Strings.
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;       // 57344: the application's title
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;     // 57345: "Ready"
constexpr UINT AFX_IDS_HELPMODEMESSAGE = 0xE002; // 57346: the context-help prompt

// Dialogs, cursors and bitmaps of the framework's own resources (Framework.zxr).
constexpr UINT AFX_IDD_NEWTYPEDLG = 30721; // "New": a list of document kinds (list box 100)
constexpr UINT AFX_IDC_LISTBOX = 100;
constexpr UINT AFX_IDC_CONTEXTHELP = 30977; // pointer with a question mark
constexpr UINT AFX_IDC_MAGNIFY = 30998;
constexpr UINT AFX_IDC_SMALLARROWS = 30999;
constexpr UINT AFX_IDC_HSPLITBAR = 31000; // splitter bar between rows
constexpr UINT AFX_IDC_VSPLITBAR = 31001; // splitter bar between columns
constexpr UINT AFX_IDC_NODROPCRSR = 31002;
constexpr UINT AFX_IDC_TRACKNWSE = 31003;
constexpr UINT AFX_IDC_TRACKNESW = 31004;
constexpr UINT AFX_IDC_TRACKNS = 31005;
constexpr UINT AFX_IDC_TRACKWE = 31006;
constexpr UINT AFX_IDC_TRACK4WAY = 31007; // splitter crossing
constexpr UINT AFX_IDC_MOVE4WAY = 31008;
constexpr UINT AFX_IDC_PANWEST = 31009;
constexpr UINT AFX_IDC_PANNORTH = 31010;
constexpr UINT AFX_IDC_PANEAST = 31011;
constexpr UINT AFX_IDB_MINIFRAME_MENU = 30994;
constexpr UINT AFX_IDB_CHECKLISTBOX = 30996;

// Child window ids of frames.
constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801; // 59393
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900; // 59648
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;

// Commands.
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_CLOSE = 0xE102;
constexpr UINT ID_EDIT_CLEAR = 0xE120;
constexpr UINT ID_EDIT_CLEAR_ALL = 0xE121; // 57633
constexpr UINT ID_EDIT_COPY = 0xE122;      // 57634
constexpr UINT ID_EDIT_CUT = 0xE123;       // 57635
constexpr UINT ID_EDIT_PASTE = 0xE125;     // 57637
constexpr UINT ID_EDIT_SELECT_ALL = 0xE12A;
constexpr UINT ID_EDIT_UNDO = 0xE12B; // 57643
constexpr UINT ID_APP_ABOUT = 0xE140;
constexpr UINT ID_APP_EXIT = 0xE141;   // 57665
constexpr UINT ID_HELP_INDEX = 0xE142; // 57666
constexpr UINT ID_HELP_FINDER = 0xE143;
constexpr UINT ID_HELP_USING = 0xE144; // 57668
constexpr UINT ID_CONTEXT_HELP = 0xE145;
constexpr UINT ID_HELP = 0xE146;
constexpr UINT ID_DEFAULT_HELP = 0xE147; // 57671
constexpr UINT ID_VIEW_TOOLBAR = 0xE800;
constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;

} // namespace win
