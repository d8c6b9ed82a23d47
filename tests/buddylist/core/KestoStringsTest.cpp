// kesto's string numbers against its resource script: each name's number is a string with the text
// its users expect, every name of the header is in the table below and every name of the table in
// the header, and no number is written down twice.

#include "buddylist/core/KestoStrings.h"

#include "testing/support/StringIdTable.h"

#include <gtest/gtest.h>

namespace {

using namespace kesto;

// Both tests below run over this one table, so a new string needs a row here as well as its name
// in the header. The texts are compared in full, including line breaks, the %s places that callers
// fill in and trailing spaces, as in "Unable to connect to %s. ", where more text can follow. Two
// names may share a text, as IDS_PROGRAM_TITLE and IDS_STRIP_SERVICE do, but each still needs a
// number of its own. The text of IDS_DEFAULT_COMMUNITY is also what the settings tests expect as
// the default Community, so a change to it has to be made in both places.
const win::test::NamedString kNamed[] = {
    ZX_NAMED_STRING(IDS_PROGRAM_TITLE, "Raruviz Buddy List"),
    ZX_NAMED_STRING(IDS_SIGN_IN_PROMPT,
                    "To use Raruviz Buddy List, sign in by entering \nyour member name and password."),
    ZX_NAMED_STRING(IDS_PRESS_RECONNECT, "Press Reconnect to reconnect now, or Cancel to try again later."),
    ZX_NAMED_STRING(IDS_UNABLE_TO_CONNECT, "Unable to connect to %s. "),
    ZX_NAMED_STRING(IDS_CONNECTING, "Connecting to server..."),
    ZX_NAMED_STRING(IDS_STRIP_SERVICE, "Raruviz Buddy List"),
    ZX_NAMED_STRING(IDS_TRAY_TIP, "Double-click to activate VOzeda Buddy List"),
    ZX_NAMED_STRING(IDS_LOADING_DEFAULT_LIST, "Loading default list."),
    ZX_NAMED_STRING(IDS_NOT_ONLINE, "%s is not online right now."),
    ZX_NAMED_STRING(IDS_DISCONNECTED_RECONNECT, "You were disconnected. Please reconnect."),
    ZX_NAMED_STRING(IDS_SYSTEM_MESSAGE, "This is a system message: "),
    ZX_NAMED_STRING(
        IDS_UPGRADE_FOR_CONFERENCE,
        "%s tried to start a conference. Please upgrade your software if you want to enjoy this feature."),
    ZX_NAMED_STRING(IDS_NO_CONFERENCE_VERSION,
                    "%s uses a version that doesn't support the conference feature."),
    ZX_NAMED_STRING(IDS_INITIATED_CONFERENCE, "%s initiated a conference"),
    ZX_NAMED_STRING(IDS_NOT_AVAILABLE, "Sorry, this person is not available"),
    ZX_NAMED_STRING(IDS_CANNOT_CREATE_IM, "Can not create Instant Message"),
    ZX_NAMED_STRING(IDS_CANNOT_CREATE_NEW_IM, "Can not create new Instant Message"),
    ZX_NAMED_STRING(IDS_EMAIL_NOT_ACTIVE, "Email service is currently not active."),
    ZX_NAMED_STRING(IDS_CHAT_CLIENT_MISSING,
                    "The chat client is not installed on this computer. You can get it from %s"),
    ZX_NAMED_STRING(IDS_CHAT_CLIENT_ADDRESS, "http://www.rarozed.example/download/"),
    ZX_NAMED_STRING(IDS_BUDDY_LIST_ONLY, "User: %s is signed on to the buddy list only and is in no chat room."),
    ZX_NAMED_STRING(
        IDS_NOT_REGISTERED,
        "The member name you entered is either incorrect or you are not registered.Check your typing, or "
        "click \"register\" to register for Raruviz Buddy List."),
    ZX_NAMED_STRING(IDS_DEFAULT_COMMUNITY, "chat.rarozed.example"),
    ZX_NAMED_STRING(IDS_SERVICE_SITE, "https://www.rarozed.example/"),
    ZX_NAMED_STRING(IDS_REGISTRATION_SITE, "https://register.rarozed.example"),
    ZX_NAMED_STRING(IDS_BROWSER_NOT_STARTED, "The web browser could not be started to open %s."),
    ZX_NAMED_STRING(IDS_LIST_WRITE_ERROR, "Error writing list to file"),
    ZX_NAMED_STRING(IDS_NO_PEOPLE_IN_FILE, "No people found in file"),
    ZX_NAMED_STRING(IDS_LIST_LOAD_ERROR, "Error in loading"),
    ZX_NAMED_STRING(IDS_LIST_READ_ONLY,
                    "The buddy list file %s cannot be read. Changes to your list will not be saved to it."),
    ZX_NAMED_STRING(IDS_LIST_DATA_ERROR, "Error in data"),
    ZX_NAMED_STRING(IDS_LIST_OPEN_ERROR, "Error opening file - No list was loaded"),
    ZX_NAMED_STRING(IDS_LIST_CLOSE_ERROR, "Error closing file"),
    ZX_NAMED_STRING(IDS_IDLE_SIGNED_OFF, "For your protection you have been disconnected. Come back soon."),
    ZX_NAMED_STRING(IDS_ENTER_MEMBER_NAME, "Please enter your member name"),
    ZX_NAMED_STRING(IDS_ADD_CAPTION, "Add Person/Group"),
    ZX_NAMED_STRING(
        IDS_REMOVE_SELECTED,
        "Remove all selected people?\nIf you selected a group all people in the group will be removed."),
    ZX_NAMED_STRING(IDS_SELECTED_REMOVED, "selected people removed..."),
    ZX_NAMED_STRING(IDS_NOBODY_INVITED, "Users must be online to be invited to a conference."),
    ZX_NAMED_STRING(IDS_JOIN_DENIED, "Join Denied"),
    ZX_NAMED_STRING(IDS_SEND_DENIED, "OnSendDenied"),
    ZX_NAMED_STRING(IDS_SELECT_TO_RENAME, "Please select person/group to rename"),
    ZX_NAMED_STRING(IDS_ENTER_NAME_TO_ADD, "Please enter name to be added"),
    ZX_NAMED_STRING(IDS_ENTER_PERSON_MEMBER, "Please enter person's member name"),
    ZX_NAMED_STRING(IDS_ENTER_NEW_GROUP_NAME, "Please enter a new group name"),
    ZX_NAMED_STRING(IDS_MEMBER_IN_GROUP, "This group already contains a member with this name"),
    ZX_NAMED_STRING(IDS_SELECT_GROUP_FIRST, "Can not add new person.\nSelect group first"),
    ZX_NAMED_STRING(IDS_DELETE_PERSON, "Delete \"%s\"?"),
    ZX_NAMED_STRING(IDS_DELETE_GROUP, "Delete \"%s\" group and all members?"),
    ZX_NAMED_STRING(IDS_GROUP_EXISTS, "A group with this name already exists"),
    ZX_NAMED_STRING(IDS_GROUP_RENAME_TAKEN, "Cannot rename to \"%s\". The name you specified already exists"),
    ZX_NAMED_STRING(IDS_MEMBER_RENAME_TAKEN, "The membername \"%s\" already exists in this group"),
    ZX_NAMED_STRING(IDS_PREFERENCES_CAPTION, "Preferences"),
    ZX_NAMED_STRING(IDS_PEOPLE_ENTRY_SOUND, "Please select a sound to play for people entry alert."),
    ZX_NAMED_STRING(IDS_NEW_MESSAGE_SOUND, "Please select a sound to play for new message alert."),
    ZX_NAMED_STRING(IDS_ADD_PEOPLE_TO_LIST, "For this option you must add people to the list."),
    ZX_NAMED_STRING(IDS_ENTER_MEMBER, "Please enter member name."),
    ZX_NAMED_STRING(IDS_PORT_RANGE, "Please enter a port number from 1 to 65535."),
    ZX_NAMED_STRING(IDS_ENTER_PROXY, "Please enter proxy Server and Port number"),
    ZX_NAMED_STRING(IDS_ENTER_PROXY_LOGIN,
                    "Please enter user name and password or uncheck the User Name/ Password checkbox"),
    ZX_NAMED_STRING(IDS_USER_NOT_FOUND, "User not found."),
    ZX_NAMED_STRING(IDS_LEFT_MESSAGE, "%s left the following message:"),
    ZX_NAMED_STRING(IDS_ENTER_MESSAGE_TEXT, "Please enter message text."),
    ZX_NAMED_STRING(IDS_AWAY_FROM_DESK, "I'm currently away from my desk."),
    ZX_NAMED_STRING(IDS_CONFERENCE_UNAVAILABLE,
                    "Conference service is temporarily unavailable. Please try again in 2 minutes."),
    ZX_NAMED_STRING(IDS_MEMBER_AVAILABLE, "Member available"),
};

// Guards against a number that exists but belongs to another string. Such a mix-up compiles
// without complaint and would show only as a wrong message on the screen. A text changed in the
// resource script alone fails here too, until its row is changed to match.
TEST(KestoStringsTest, EachNameIsTheStringItsUsersExpect)
{
    // The strings are looked up in the resource module that is current while the test runs, so
    // kesto's resources have to be part of it.
    win::test::ExpectStringsAre(win::GetCurrentResourceModule(), kNamed);
}

// The test above can only judge names that have a row. This one covers the other direction, so a
// name added to the header without a row is noticed instead of being left unchecked.
TEST(KestoStringsTest, TheTableHoldsEveryNameAndEachNumberIsWrittenOnce)
{
    // The header is passed as a path and not only included, because a running program cannot list
    // the constants it was compiled with. ZX_SOURCE_DIR therefore has to lead to the source tree
    // when the test runs, and moving or renaming the header means changing this path as well as
    // the include.
    win::test::ExpectHeaderIsTheTable(ZX_SOURCE_DIR "/buddylist/core/KestoStrings.h", "uint32_t", kNamed);
}

} // namespace
