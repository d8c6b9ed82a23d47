#pragma once
// The property page class of a control: registered and creatable beside the control, it names
// the dialog it shows and the string of its caption. The controls here have no properties, so
// the page only holds its dialog's identity.

#include "platform/com/ComObject.h"

namespace win {

class COlePropertyPage : public com::ComObject<IUnknown>
{
public:
    UINT DialogId() const { return m_dialogId; }
    UINT CaptionId() const { return m_captionId; }

protected:
    COlePropertyPage(UINT dialogId, UINT captionId) : m_dialogId(dialogId), m_captionId(captionId) {}

private:
    UINT m_dialogId;
    UINT m_captionId;
};

} // namespace win
