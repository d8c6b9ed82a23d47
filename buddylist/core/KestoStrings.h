#pragma once
// Numbers of kesto's strings (buddylist/resources/), each written once.

#include <cstdint>

namespace kesto {

constexpr uint32_t IDS_PROGRAM_TITLE = 101;        // the program's name: window title, message boxes
constexpr uint32_t IDS_SIGN_IN_PROMPT = 102;       // Sign In's prompt while signed off
constexpr uint32_t IDS_PRESS_RECONNECT = 143;      // Server Inaccessible's text after a lost connection
constexpr uint32_t IDS_UNABLE_TO_CONNECT = 157;    // "Unable to connect to %s. "
constexpr uint32_t IDS_CONNECTING = 158;           // "Connecting to server..."
constexpr uint32_t IDS_STRIP_SERVICE = 57344;      // the service the status strip's tip names
constexpr uint32_t IDS_TRAY_TIP = 570;             // the tray icon's tip
constexpr uint32_t IDS_LOADING_DEFAULT_LIST = 572; // "Loading default list."
constexpr uint32_t IDS_NOT_ONLINE = 573;           // "%s is not online right now."
constexpr uint32_t IDS_DISCONNECTED_RECONNECT = 582; // sent to while the service is down
constexpr uint32_t IDS_SYSTEM_MESSAGE = 584;       // "This is a system message: "
constexpr uint32_t IDS_UPGRADE_FOR_CONFERENCE = 585; // the answer to an old program's invitation reply
constexpr uint32_t IDS_NO_CONFERENCE_VERSION = 586; // the status strip's note of that member
constexpr uint32_t IDS_INITIATED_CONFERENCE = 597; // "%s initiated a conference"
constexpr uint32_t IDS_NOT_AVAILABLE = 610;        // the automatic answer while hidden
constexpr uint32_t IDS_CANNOT_CREATE_IM = 61412;   // a message window could not be made
constexpr uint32_t IDS_CANNOT_CREATE_NEW_IM = 61413; // a Send Message window could not be made
constexpr uint32_t IDS_EMAIL_NOT_ACTIVE = 61440;   // no e-mail service on the server
constexpr uint32_t IDS_CHAT_CLIENT_MISSING = 61441; // no chat client beside kesto; %s: where to get it
constexpr uint32_t IDS_CHAT_CLIENT_ADDRESS = 61442; // where to get the chat client
constexpr uint32_t IDS_BUDDY_LIST_ONLY = 61443;     // Goto Room on a member in no chat room; %s: the member
constexpr uint32_t IDS_NOT_REGISTERED = 579;       // Server Inaccessible's text for an unknown member
constexpr uint32_t IDS_DEFAULT_COMMUNITY = 900;    // host of the default community server
constexpr uint32_t IDS_SERVICE_SITE = 901;         // the service's web site: ad base address, web pages' fallback
constexpr uint32_t IDS_REGISTRATION_SITE = 902;    // the service's registration site (no path)
constexpr uint32_t IDS_BROWSER_NOT_STARTED = 903;  // the browser could not open a page; %s: its address
constexpr uint32_t IDS_LIST_WRITE_ERROR = 61415;   // "Error writing list to file"
constexpr uint32_t IDS_NO_PEOPLE_IN_FILE = 61416;  // "No people found in file"
constexpr uint32_t IDS_LIST_LOAD_ERROR = 61417;    // "Error in loading"
constexpr uint32_t IDS_LIST_READ_ONLY = 61418;     // a list file that cannot be read; %s: its path
constexpr uint32_t IDS_LIST_DATA_ERROR = 61419;    // "Error in data"
constexpr uint32_t IDS_LIST_OPEN_ERROR = 61420;    // "Error opening file - No list was loaded"
constexpr uint32_t IDS_LIST_CLOSE_ERROR = 61421;   // "Error closing file"
constexpr uint32_t IDS_IDLE_SIGNED_OFF = 61242;    // the sign-off for idleness
constexpr uint32_t IDS_ENTER_MEMBER_NAME = 61436;  // "Please enter your member name"
// The buddy panel and the list editing dialogs.
constexpr uint32_t IDS_ADD_CAPTION = 103;            // "Add Person/Group"
constexpr uint32_t IDS_REMOVE_SELECTED = 589;        // the question before removing several items
constexpr uint32_t IDS_SELECTED_REMOVED = 590;       // "selected people removed..."
constexpr uint32_t IDS_NOBODY_INVITED = 605;         // a drop on a conference took nobody
constexpr uint32_t IDS_JOIN_DENIED = 61900;          // the conference service refused a join
constexpr uint32_t IDS_SEND_DENIED = 61901;          // the conference service refused a line
constexpr uint32_t IDS_SELECT_TO_RENAME = 61422;     // rename without a current item
constexpr uint32_t IDS_ENTER_NAME_TO_ADD = 61423;    // an empty group name
constexpr uint32_t IDS_ENTER_PERSON_MEMBER = 61424;  // an empty member name
constexpr uint32_t IDS_ENTER_NEW_GROUP_NAME = 61428; // an empty group rename
constexpr uint32_t IDS_MEMBER_IN_GROUP = 61431;      // the group holds that member already
constexpr uint32_t IDS_SELECT_GROUP_FIRST = 61432;   // a person added without a group
constexpr uint32_t IDS_DELETE_PERSON = 61433;        // "Delete "%s"?"
constexpr uint32_t IDS_DELETE_GROUP = 61434;         // "Delete "%s" group and all members?"
constexpr uint32_t IDS_GROUP_EXISTS = 61437;         // a group of that name exists
constexpr uint32_t IDS_GROUP_RENAME_TAKEN = 61438;   // "Cannot rename to "%s". ..."
constexpr uint32_t IDS_MEMBER_RENAME_TAKEN = 61439;  // "The membername "%s" already exists ..."

// Preferences and Who Can See Me.
constexpr uint32_t IDS_PREFERENCES_CAPTION = 104;    // "Preferences"
constexpr uint32_t IDS_PEOPLE_ENTRY_SOUND = 587;     // People Entry plays no file
constexpr uint32_t IDS_NEW_MESSAGE_SOUND = 588;      // New Message plays no file
constexpr uint32_t IDS_ADD_PEOPLE_TO_LIST = 591;     // an Allowed or Not Allowed choice with an empty list
constexpr uint32_t IDS_ENTER_MEMBER = 592;           // Add person without a name
constexpr uint32_t IDS_PORT_RANGE = 621;             // a proxy port outside 1-65535
constexpr uint32_t IDS_ENTER_PROXY = 32801;          // a proxy without server or port
constexpr uint32_t IDS_ENTER_PROXY_LOGIN = 32802;    // SOCKS5 login asked for but incomplete

// The message windows and the away notice.
constexpr uint32_t IDS_USER_NOT_FOUND = 571;         // a Send Message window's lookup found nobody
constexpr uint32_t IDS_LEFT_MESSAGE = 583;           // "%s left the following message:"
constexpr uint32_t IDS_ENTER_MESSAGE_TEXT = 594;     // the away notice's OK without a text
constexpr uint32_t IDS_AWAY_FROM_DESK = 595;         // shown for away messages over 70 characters
constexpr uint32_t IDS_CONFERENCE_UNAVAILABLE = 606; // the conference service is down
constexpr uint32_t IDS_MEMBER_AVAILABLE = 61411;     // a Send Message window's lookup found the member

} // namespace kesto
