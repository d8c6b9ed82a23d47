#pragma once
// The subsystems the client core calls but does not build, each through its small interface.
// Start-up sets them once (tests set recording stand-ins); every one must be set before the
// application object is used.

class IAppCommandUi;
class IAuditoriumUi;
class IAutomationMaker;
class IAutomationOwner;
class IAvAppCommands;
class IBroadcastCommands;
class IBrowserControl;
class IBrowserUi;
class IChatAllowance;
class IChatLines;
class IChatWindowView;
class ICommunityDialogs;
class IFavouritesDownload;
class IFileNameSanitiser;
class IIgnoreListUpload;
class ILocalMemberCommands;
class ILocateDialog;
class IMachineIdReaders;
class IMediaUi;
class IMemberWindowCommands;
class IMemberWindowsUi;
class IPendingList;
class IPeopleUi;
class IPlaceElements;
class IPlaceLinkParsers;
class IPlacesCommands;
class IPlacesUi;
class IPreferenceUi;
class ISeatMapCommands;
class ISlideShow;
class ISoundLibrary;
class IStageInvitations;
class IStartupWindows;
class IStatusPictureState;
class IStatusPictureUi;
class ITips;
class ITourSetupCommands;

struct CoreNeighbours
{
    // The place's member and group objects with their windows, the chat window and its lines.
    IPlaceElements* elements = nullptr;
    IChatWindowView* chatView = nullptr;
    IChatLines* lines = nullptr;
    // The community windows, each reached through the service it gives.
    IStatusPictureUi* statusPicture = nullptr;
    IPeopleUi* people = nullptr;
    IPlacesUi* places = nullptr;
    ICommunityDialogs* dialogs = nullptr;
    ITips* tips = nullptr;
    IPendingList* pending = nullptr;
    IMemberWindowsUi* memberWindows = nullptr;
    IAuditoriumUi* auditorium = nullptr;
    IStageInvitations* invitations = nullptr;
    ILocateDialog* locate = nullptr;
    IBrowserUi* browser = nullptr;
    IMediaUi* media = nullptr;
    IAutomationOwner* automation = nullptr;
    IPlaceLinkParsers* placeLinks = nullptr;
    IChatAllowance* allowance = nullptr;
    IFileNameSanitiser* sanitiser = nullptr;
    // Where the machine identifier comes from (null: the system's own readers).
    IMachineIdReaders* machineId = nullptr;
    // The preference sheet's neighbours (null: the sheet tells no one).
    IPreferenceUi* preferences = nullptr;
    // The application's commands and services: the windows they drive, the slide-show program,
    // the ignore-list upload and the favourites download.
    IAppCommandUi* commands = nullptr;
    // What the commands ask of the local member, the places, the member windows and the seat map.
    ILocalMemberCommands* localMember = nullptr;
    IPlacesCommands* placesCommands = nullptr;
    IMemberWindowCommands* memberWindowCommands = nullptr;
    ISeatMapCommands* seatMap = nullptr;
    // The embedded browser control start-up and the recovery choose.
    IBrowserControl* browserControl = nullptr;
    // The external audio/video program the Start Audio/Video Application command starts.
    IAvAppCommands* avApp = nullptr;
    ITourSetupCommands* tourSetup = nullptr;
    IBroadcastCommands* broadcast = nullptr;
    // The status picture's state as the commands read it.
    IStatusPictureState* statusState = nullptr;
    ISlideShow* slideShow = nullptr;
    IIgnoreListUpload* ignoreUpload = nullptr;
    IFavouritesDownload* favourites = nullptr;
    // ---- start-up and shutdown ----
    // The windows and companion objects start-up makes and shutdown ends, the sound library, and
    // the maker of the automation owner (start-up sets `automation` to what it makes).
    IStartupWindows* startup = nullptr;
    ISoundLibrary* sound = nullptr;
    IAutomationMaker* automationMaker = nullptr;
};
