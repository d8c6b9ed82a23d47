/*
 * Gives the pending list its way out to the rest of the program: lookups go to the place, the
 * local member's private texts to automation, sounds to the wave player and received texts to the
 * chat window. When the object a call needs is absent, the call is dropped or answers 0, and
 * nothing is queued here for later.
 */
#include "client/app/memberwindows/ProgramPendingListSite.h"

#include "client/app/chatwindow/ProgramChatWindow.h"
#include "client/community/im/CPendingList.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/neighbours/IAutomationOwner.h"
#include "client/core/place/CMsgBlock.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/SessionNumbers.h"
#include "client/core/settings/CAppSettings.h"
#include "client/room/chatwnd/CChatWnd.h"
#include "client/room/gestures/IGestureSound.h"
#include "client/room/tabs/IChatPageMaker.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/base/Paths.h"

namespace {

// The lookup's request: a nickname search (CPlace::SendRequest's fields after the text).
constexpr uint32_t kLookupB = 0, kLookupC = 1, kLookupD = 0;

} // namespace

// The result is the request's number from the place, or 0 when no place exists and nothing was
// sent.
uint32_t ProgramPendingListSite::SendLookup(const std::string& name)
{
    CPlace* place = m_app.GetPlace();
    return place ? place->SendRequest(name, kLookupB, kLookupC, kLookupD) : 0;
}

void ProgramPendingListSite::NotifyPrivateSay(const std::string& text, const TmblBuffer& data)
{
    // The notice carries the local member's id and name as the speaker, so without that member
    // there is nobody to report and no notice goes out.
    ZxMember* me = m_app.GetMyself();
    if (me)
        m_app.Automation().NotifySay(me->id(), me->name(), text, data, kDirectTarget);
}

bool ProgramPendingListSite::PlayImSound()
{
    return m_app.GetSettings().PlayIMSound != 0;
}

// An empty setting is returned as an empty string and is not resolved, so the caller can still
// tell that no file is set.
std::string ProgramPendingListSite::ImSoundFile()
{
    // The setting is a path of the platform's form ("kesto\ImAlert.wav" below the home folder).
    const std::string& setting = m_app.GetSettings().ImSound;
    return setting.empty() ? std::string() : win::paths::Resolve(setting);
}

void ProgramPendingListSite::PlayWave(const uint8_t* data, size_t size)
{
    m_sound.PlayWave(data, size);
}

// Splits the raw data into a message block and adds the text as a line from the sender. Data of 10
// bytes gives byte 0 as type, byte 1 as subtype and 8 bytes of data; exactly 2 bytes give a block
// with no data. With 0 or 1 byte a default block is used, which keeps the header bytes from being
// read past the end and the length from dropping below zero.
void ProgramPendingListSite::AddImLine(uint32_t senderId, const std::string& senderName, const std::string& text,
                                       const TmblBuffer& data, const std::string& sentText,
                                       const std::string& shownName)
{
    // Without a chat window the text is dropped here.
    CChatWnd* window = m_chat.Window();
    if (!window)
        return;
    // The block's first two bytes are its type and subtype; what follows is its data.
    const CMsgBlock block = data.length() >= 2
                                ? CMsgBlock(data.data()[0], data.data()[1], data.length() - 2, data.data() + 2)
                                : CMsgBlock();
    window->AddImLine(ImSenderRecord{senderId, senderName}, text, &block, sentText, 0, shownName);
}
