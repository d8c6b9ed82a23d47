#pragma once
// A web-page action carried out in the application's place: says, whispers, lookups and
// event-service sends go to the place and the communication library; the boxes are the
// application's (no prefix: the string says it all).

#include "client/browser/links/IActionPlace.h"

class CPlace;
class CRarozedApp;
class IStageTest;

class PlaceActionTarget : public IActionPlace
{
public:
    PlaceActionTarget(CRarozedApp& app, IStageTest& stage) : m_app(app), m_stage(stage) {}

    bool IsOnStage() override;
    std::string GetPlaceName() override;
    void Say(uint16_t kind, const std::string& text, const TmblBuffer& data) override;
    void Whisper(uint32_t target, const std::string& text, const TmblBuffer& data) override;
    uint32_t SendRequest(const std::string& text, uint32_t b, uint32_t c, uint32_t d) override;
    uint32_t FindEventService() override;
    void SendToService(uint32_t a, uint32_t serviceId, uint16_t kind, const std::string& text,
                       const TmblBuffer& data) override;
    void ShowMessageBox(unsigned stringId) override;
    void PostMessageBox(unsigned stringId, const std::string& text) override;
    void PostInfoBox(unsigned stringId, const std::string& text) override;

private:
    // Null only before start-up has created the place.
    CPlace* Place() const;

    CRarozedApp& m_app;
    IStageTest& m_stage;
};
