#include "client/core/commands/AppCommandRules.h"

namespace {

AppCommandRule Enabled(bool on)
{
    return AppCommandRule{on, std::nullopt};
}

AppCommandRule EnabledChecked(bool on, bool checked)
{
    return AppCommandRule{on, checked};
}

bool IsEditCommand(unsigned id)
{
    return id == 57643 || id == 57635 || id == 57634 || id == 57637 || id == 57633;
}

} // namespace

std::optional<AppCommandRule> EvaluateCommandRule(unsigned id, const AppCommandState& s)
{
    const bool r = s.running;
    if (IsEditCommand(id))
        return Enabled(s.editAccepted);
    switch (id) {
    // File
    case 32798:
        return Enabled(r && s.selectedPageType == 4);
    case 32790:
        return Enabled(r && s.selectedHasTranscript);
    // Go
    case 32782:
        return Enabled(r && s.ready && s.entered);
    case 32629:
        return Enabled(r && s.canGoBack);
    case 32630:
        return Enabled(r && s.canGoForward);
    case 32631:
    case 32632:
        return Enabled(r);
    case 32634:
        return Enabled(r && s.loading);
    // Favorite Places
    case 32855:
        return Enabled(s.framePage && s.signedOn);
    case 32856:
        return Enabled(s.signedOn);
    case 32832:
        return Enabled(r && (s.oldPlacesManager ? s.signedOn : s.directoryUrlSet));
    // Avatars
    case 32779:
        return EnabledChecked(r && s.entered && !s.adopted, s.avatarsShown);
    case 32805:
        return EnabledChecked(r && s.placeExists, s.bigFaces);
    // Guided Tours and Games
    case 32789:
        return Enabled(r && s.ready && s.entered && !s.parentIsList1 && !s.parentIsGameTable);
    case 32777:
        return Enabled(r && !s.parentIsGroup);
    case 32817:
        return Enabled(r && s.ready && s.entered && s.tourOrGameGuest && !s.parentIsGameTable);
    case 32833:
        return Enabled(r);
    case 32864:
        return Enabled(r && s.ready && s.entered && s.tourOrGameGuest && s.parentIsGameTable);
    // Tools
    case 32797:
    case 32810:
    case 32874:
        return Enabled(r && s.signedOn);
    // View
    case 32828:
        return Enabled(r && s.placeExists);
    case 32829:
        return Enabled(r && s.placeExists && s.layoutMode != 1);
    case 32837:
        return EnabledChecked(r && s.auditorium, s.auditorium && s.showMyRow);
    case 32847:
        return EnabledChecked(r && s.placeExists, s.layoutMode == 0);
    case 32848:
        return EnabledChecked(r && s.placeExists, s.layoutMode == 3);
    case 32849:
        return EnabledChecked(r && s.placeExists, s.layoutMode == 2);
    case 32850:
        return EnabledChecked(r && s.placeExists, s.layoutMode == 1);
    // Help
    case 32827:
    case 32826:
        return Enabled(r && s.placeExists);
    // Auditorium
    case 32835:
        return Enabled(r && s.signedOn && s.auditorium && s.eventQuestionEntries);
    case 32836:
        return Enabled(r && s.signedOn && s.auditorium && s.transcriptService);
    case 32844:
        return Enabled(r && s.signedOn && s.auditorium);
    case 32854:
        return Enabled(r && s.signedOn && s.auditorium && !s.inAuditoriumRow && s.ready);
    // Commands without a menu item
    case 1326:
        return Enabled(r && s.signedOn && !s.auditorium);
    case 1327:
        return Enabled(r && s.signedOn && s.auditorium);
    case 1336:
    case 32786:
    case 61255:
        return Enabled(r && s.signedOn);
    case 32800:
        return Enabled(r && s.placeExists && s.signedOn);
    case 32804:
        return EnabledChecked(r && s.placeExists, s.layoutMenuFlag);
    case 32843:
        return EnabledChecked(r && s.signedOn && s.auditorium, s.stageBackground);
    case 32845:
    case 32875:
    case 32877:
        return Enabled(r);
    case 32868:
        return Enabled(r && s.ready && s.eventManagementUrlSet);
    case 32898:
        return Enabled(r && s.placeExists);
    default:
        return std::nullopt;
    }
}
