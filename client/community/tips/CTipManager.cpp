/*
 * Decides whether a topic may show a tip, picks it, puts it in the dialog and saves the result.
 * The settings text is parsed once, at the first ShowTip that gets past the flag check; after that
 * m_states is the working copy and is written back whole after each change. NextTip and
 * SetTopicEnabled act on m_currentTopic, which ShowTip sets.
 */
#include "client/community/tips/CTipManager.h"

#include "client/community/tips/CTipDlg.h"
#include "client/community/tips/ITipSettings.h"
#include "client/community/tips/TipStatesText.h"
#include "client/community/tips/TipTable.h"

CTipManager::CTipManager(ITipSettings& settings, IRoomApp& app) : m_settings(settings), m_app(app) {}

CTipManager::~CTipManager() = default;

void CTipManager::ShowTip(int topic, bool forced)
{
    if (topic == kGeneralTips && !forced && !m_settings.ShowTipsFlag())
        return;
    if (!m_loaded) {
        m_states = ParseTipStates(m_settings.TipStatesText());
        m_loaded = true;
    }
    if (topic < kFirstTipTopic || topic > kLastTipTopic)
        return;
    CTipState* state = FindState(topic);
    if (!state) {
        // General and auditorium tips wait until the member asks for them once.
        const bool askFirst = topic == kGeneralTips || topic == kAuditoriumTips;
        if (askFirst && !forced)
            return;
        // A general topic first shown by request starts switched off, so its check box comes up
        // clear; a tour topic starts switched on.
        state = &m_states.emplace_back(CTipState{topic, !askFirst, CTipState::kNoTip});
    } else if (!state->enabled && !forced) {
        return;
    }
    const std::optional<int> tip = NextTipIndex(topic, state->lastTip);
    if (!tip)
        return;

    m_currentTopic = topic;
    // During NextTip the dialog's own handler is still running, so the object must be reused, not
    // deleted. Otherwise the old dialog is reset first, so its window is gone before the new one
    // is made.
    if (!m_nextInProgress || !m_dialog) {
        m_dialog.reset();
        m_dialog = std::make_unique<CTipDlg>(*this, m_app);
    }
    m_dialog->PutTip(kTipTable[*tip], state->enabled);
    m_settings.SetShowTipsFlag(state->enabled);
    state->lastTip = *tip;
    WriteStates();
}

void CTipManager::CloseDialog()
{
    m_dialog.reset();
}

void CTipManager::NextTip()
{
    m_nextInProgress = true;
    ShowTip(m_currentTopic, true);
    m_nextInProgress = false;
}

void CTipManager::SetTopicEnabled(bool enabled)
{
    if (CTipState* state = FindState(m_currentTopic)) {
        state->enabled = enabled;
        WriteStates();
    }
}

// The pointer goes into m_states and is good until a state is added.
CTipState* CTipManager::FindState(int topic)
{
    for (CTipState& state : m_states)
        if (state.topic == topic)
            return &state;
    return nullptr;
}

void CTipManager::WriteStates()
{
    m_settings.SetTipStatesText(WriteTipStates(m_states));
}
