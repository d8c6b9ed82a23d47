#pragma once
// The resource script compiler: checks a script and lays its resources out as a blob.
//
// A script is a text file of one statement per line; "#" starts a comment. Names of resources
// are numbers 1..65535 or identifiers (letters, digits, "_"; kept in upper case). File names are
// relative to the script that names them. Blocks end with "end".
//
//   include "other.zxr"
//   strings
//       128 "text"                      ids 0..65535; escapes \\ \" \n \t \r \xHH
//   end
//   menu 128
//       popup "&File"                   flags after the text: grayed disabled checked
//           item 57665 "E&xit"          menubreak menubarbreak help
//           separator
//           popup "Nested"
//               item 100 "Inner"
//           end
//       end
//   end
//   accelerators 128
//       Ctrl+C 57634                    see ParseAcceleratorKey for the keys
//   end
//   dialog 100 0 0 217 55               x y cx cy in dialog units
//       caption "About"
//       style DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
//       exstyle WS_EX_TOOLWINDOW
//       font 8 "MS Sans Serif"
//       class "MyDialogClass"
//       menu 128
//       control 1 Button "OK" 178 7 32 14 BS_DEFPUSHBUTTON | WS_TABSTOP exstyle WS_EX_CLIENTEDGE
//       control -1 Static 300 10 10 20 20 SS_ICON          a number as text: a resource number
//   end
//   bitmap 143 "art/logo.bmp"
//   icon 128 "art/app.ico"
//   cursor 258 "art/hand.cur"
//   data GIFIMAGE IDG_GAMEGROUP "art/table.gif"            custom type by name,
//   data 300 1 "tables/seats.bin"                          or by number 256..65535 (or 10)
//   version
//       fileversion 2, 1, 0, 0
//       productversion 2, 1, 0, 0
//       value "FileDescription" "Resources"
//   end
//
// A dialog without a style line is WS_POPUP | WS_BORDER | WS_SYSMENU (and WS_CAPTION when it has
// a caption); a font line adds DS_SETFONT. Controls are WS_CHILD | WS_VISIBLE plus their styles;
// "NOT X" takes a style away. Style names are checked against the control's class: WS_* for all,
// BS_* for Button, ES_* for Edit, SS_* for Static, LBS_* for ListBox, CBS_* for ComboBox, SBS_*
// for ScrollBar, DS_* for dialogs, WS_EX_* after exstyle; other classes take WS_* and numbers.
// Errors name the file and line; a resource defined twice names where it was first.

#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

namespace win::res {

struct CompileResult
{
    std::vector<BYTE> blob;          // empty when there were errors
    std::vector<std::string> errors; // "file:line: message"
    std::vector<std::string> inputs; // every script and file read, for build dependencies

    bool ok() const { return errors.empty(); }
};

CompileResult CompileScript(const std::string& path);

} // namespace win::res
