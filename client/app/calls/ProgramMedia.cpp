/*
 * Sorts the place session's media events into two paths: in-place transfer events go to the
 * in-place manager, while voice calls and peer file transfers go to the PeerSessions object held
 * here. The manager is looked up for each event because it may not exist, and in that case the
 * event is dropped. An offer arrives as text fields and is parsed once for the question and again
 * for the receiver, so the same fields must be passed both times.
 */
#include "client/app/calls/ProgramMedia.h"

#include "client/media/inplace/CInPlaceTransfer.h"

#include <charconv>

namespace {

// The place hands an offer on as its three fields: address, name, size (decimal, checked).
signals::FileOffer OfferOf(const std::vector<std::string>& fields)
{
    signals::FileOffer offer;
    // Too few fields give a default offer, so the indexing below stays in range; fields after the
    // third are ignored.
    if (fields.size() < 3)
        return offer;
    offer.address = fields[0];
    offer.name = fields[1];
    // Digits are read up to the first other character: "1024" gives 1024 and "12x" gives 12. Text
    // without leading digits, or a number too large for the type, leaves the size as FileOffer set
    // it.
    std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), offer.size);
    return offer;
}

} // namespace

void ProgramMedia::EnableTransferDialogs(bool enable)
{
    if (CInPlaceTransfer* manager = m_inPlace.Manager())
        manager->EnableDialogs(enable);
}

bool ProgramMedia::OnRequestDone(uint32_t number, uint16_t code)
{
    CInPlaceTransfer* manager = m_inPlace.Manager();
    // False means either that there is no manager or that the manager did not claim the request.
    return manager && manager->OnRequestDone(number, code);
}

void ProgramMedia::OnOffer(uint32_t number, const TmblList& list)
{
    if (CInPlaceTransfer* manager = m_inPlace.Manager())
        manager->OnLookupReply(number, list);
}

void ProgramMedia::OnWhisperData(uint32_t senderId, const std::string& name, const TmblBuffer& data)
{
    if (CInPlaceTransfer* manager = m_inPlace.Manager())
        manager->OnWhisperData(senderId, name, data);
}

bool ProgramMedia::VoiceCallRunning()
{
    return m_sessions.Call() != nullptr;
}

bool ProgramMedia::VoiceCallTakesFailure(uint32_t number, uint16_t /*code*/)
{
    // Only the request number decides whether the failure belongs to the call; the code plays no
    // part.
    return m_sessions.CallFailedFor(number);
}

void ProgramMedia::GiveToVoiceCall(uint32_t senderId, const std::string& /*name*/, const TmblBuffer& /*data*/,
                                   const std::string& text)
{
    // The sessions need just the sender and the text, so the name and the raw data end here.
    m_sessions.GiveToCall(senderId, text);
}

bool ProgramMedia::RunIncomingCallDialog(const std::string& name)
{
    return m_sessions.AskIncomingCall(name);
}

void ProgramMedia::StartVoiceCall(uint32_t senderId, const std::string& name, const std::string& text)
{
    m_sessions.AcceptCall(senderId, name, text);
}

bool ProgramMedia::FileSessionRunning()
{
    return m_sessions.Transfer() != nullptr;
}

void ProgramMedia::GiveToFileSession(uint32_t senderId, const std::string& /*name*/, const std::string& text,
                                     const TmblBuffer& /*data*/)
{
    m_sessions.GiveToTransfer(senderId, text);
}

bool ProgramMedia::RunReceiveFileDialog(const std::string& name, const std::vector<std::string>& fields)
{
    return m_sessions.AskOffer(name, OfferOf(fields));
}

void ProgramMedia::StartFileReceiver(uint32_t senderId, const std::string& name,
                                     const std::vector<std::string>& fields, const std::string& path)
{
    m_sessions.AcceptOffer(senderId, name, OfferOf(fields), path);
}
