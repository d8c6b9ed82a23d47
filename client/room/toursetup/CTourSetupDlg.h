#pragma once
// The Tour Setup dialog (template 118): the size, name and pictures of the tours the user guides.
// The preview of the chosen size can start a tour at once (double click, or a drag into the
// room). The settings change only when they are saved (OK, double click, drop); the picture
// chooser's folder changes at once.

#include "client/room/toursetup/CTourPreviewWnd.h"
#include "platform/framework/CDialog.h"

#include <memory>
#include <string>

class IMessageBoxes;
class IRoomApp;
class ITourSetupSite;

class CTourSetupDlg : public win::CDialog
{
public:
    // The site, the boxes and the application, whose window list the previews join, outlive the
    // dialog.
    CTourSetupDlg(ITourSetupSite& site, IMessageBoxes& boxes, IRoomApp& app, win::CWnd* parent = nullptr);
    ~CTourSetupDlg() override;

    ITourSetupSite& Site() const { return m_site; }
    IRoomApp& App() const { return m_app; }

    win::BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    void OnOK() override;
    const win::MessageMap* GetMessageMap() const override;

    // Shows the preview and hides the one shown before; another window selects none.
    void Select(CTourPreviewWnd* preview);
    // Writes size, name and both pictures and saves the settings; false, with a box, while no
    // preview is selected.
    bool SaveSettings();
    // What the previews ask of the dialog.
    void OnPreviewDoubleClick();
    bool IsPreviewDropPoint(CTourPreviewWnd& preview, int screenX, int screenY);
    bool PerformPreviewDrop(int screenX, int screenY);
    std::string DefaultTourName();

    CTourPreviewWnd& Preview2() { return *m_preview2; }
    CTourPreviewWnd& Preview11() { return *m_preview11; }
    CTourPreviewWnd* Selected() const { return m_selected; }
    win::CWnd& PreviewArea() { return m_previewArea; }

protected:
    void OnTourNameChange();
    void OnChangePicture();
    void OnTwoAvatars();
    void OnElevenAvatars();

private:
    void GuideAndClose();

    ITourSetupSite& m_site;
    IMessageBoxes& m_boxes;
    IRoomApp& m_app;
    win::CWnd m_previewArea;
    std::unique_ptr<CTourPreviewWnd> m_preview2;
    std::unique_ptr<CTourPreviewWnd> m_preview11;
    std::string m_tourName;
    std::string m_openedName;
    CTourPreviewWnd* m_selected = nullptr;
};
