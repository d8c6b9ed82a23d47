#pragma once
// "Welcome to the Auditorium" (361): modeless, at most one, no parent. The event's welcome text
// and, in the picture box, its picture; while an announced picture has not arrived the box shows
// an X. Without any picture the text takes the dialog's width. A stage curtain (bitmap 465) fills
// the background. Deletes itself with its window.

#include "client/community/dialogs/SingleModelessDialog.h"
#include "picture/CDib.h"

#include <memory>
#include <string>

class CPictureAttr;
class IWelcomeDlgSite;

class CAuditoriumWelcomeDlg : public SingleModelessDialog<CAuditoriumWelcomeDlg>
{
public:
    ~CAuditoriumWelcomeDlg() override;

    static constexpr win::UINT kTemplate = 361;
    static constexpr int kText = 778, kPicture = 777, kDownloadTranscript = 3;
    static constexpr int kPictureSize = 100;
    // The bitmap stretched over the dialog behind its controls.
    static constexpr unsigned kBackground = 465;
    // How far inside the placeholder the X's ends stop.
    static constexpr int kCrossInset = 8;

    // Shows the welcome with the text (as ShownWelcomeText keeps it); false when it could not be
    // made.
    static bool Make(IWelcomeDlgSite& site, const std::string& text, bool pictureExpected);

    // The event's picture arrived: it is shown at once in place of the X.
    void SetEvent(std::unique_ptr<CPictureAttr> picture);
    bool PictureExpected() const { return m_pictureExpected; }
    const CPictureAttr* Picture() const { return m_picture.get(); }

protected:
    CAuditoriumWelcomeDlg(IWelcomeDlgSite& site, const std::string& text, bool pictureExpected);

    win::BOOL OnInitDialog() override;
    void OnPaint() override;
    win::BOOL OnEraseBkgnd(win::CDC* dc) override;
    void OnCancel() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    void OnDownloadTranscript();
    void DrawPlaceholder(win::HDC dc, const win::RECT& box) const;

    IWelcomeDlgSite& m_site;
    std::string m_text;
    std::unique_ptr<CPictureAttr> m_picture;
    CDib m_background;
    bool m_pictureExpected;
};
