#pragma once
// The Basic Info page of the identity sheet (template 121): nickname, name, location and e-mail.
// Name, location and e-mail are kept within 30 bytes as they are typed.

#include "client/community/identity/PagePlacement.h"
#include "platform/framework/CPropertyPage.h"

#include <string>

class CBasicInfo : public win::CPropertyPage, public PagePlacement
{
public:
    static constexpr win::UINT kTemplate = 121;
    static constexpr int kName = 1066, kLocation = 1067, kEmail = 1082, kNickname = 1083;
    static constexpr size_t kMaxBytes = 30;

    // The nickname box is disabled while connected, the name box while names are shown instead
    // of nicknames.
    struct Values
    {
        std::string nickname, name, location, email;
        bool connected = false;
        bool showsNames = false;
    };

    explicit CBasicInfo(const Values& values);

    win::BOOL OnInitDialog() override;
    win::BOOL OnSetActive() override;
    const win::MessageMap* GetMessageMap() const override;

    // The boxes as they stand (the values given while the page has no window).
    Values Read() const;

private:
    void OnNameChange();
    void OnLocationChange();
    void OnEmailChange();

    Values m_values;
};
