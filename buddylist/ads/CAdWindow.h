#pragma once
// A window that shows ads: what the ad manager asks of each of its banners. The defaults do
// nothing, so a window that shows no ads reports no size and refuses to move.

#include "platform/framework/CDialog.h"

class CAdManager;

class CAdWindow : public win::CDialog
{
public:
    virtual bool Create(CAdManager& /*manager*/, win::CWnd* /*parent*/) { return false; }
    virtual void StopTimer() {}
    virtual void Destroy() {}
    virtual win::SIZE GetSize() const { return {0, 0}; }
    virtual bool Move(int /*x*/, int /*y*/, int /*width*/, int /*height*/) { return false; }
    virtual void Repaint() {}
    virtual bool LoadCurrentAd() { return false; }
    virtual void Show(bool /*show*/) {}

protected:
    using win::CDialog::Create;
};
