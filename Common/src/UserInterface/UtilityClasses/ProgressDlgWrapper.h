#pragma once
// Progress reporting that only puts up a dialog once the work has taken longer
// than a delay, so quick work never flashes a window.

#include <wx/string.h>

#include <cstdint>

class wxGenericProgressDialog;
class wxWindow;

namespace Orbisk {

class ProgressDlgWrapper
{
public:
    // style: wxPD_* flags of the dialog; a maximum of 0 counts as 1.
    ProgressDlgWrapper(int style, unsigned int delayMs, wxWindow* parent, const wxString& title, unsigned int maximum);
    ~ProgressDlgWrapper();

    ProgressDlgWrapper(const ProgressDlgWrapper&) = delete;
    ProgressDlgWrapper& operator=(const ProgressDlgWrapper&) = delete;

    // After this every update is ignored and TheUserCanceled reports true.
    void HideAndDestroy();

    void UpdateTheMaxRange(int maximum);
    void AddThisMuchMoreToMaxRange(int delta);
    void UpdateItemAndText(int item, const wxString& text);
    void UpdateCurrentItem(int item);
    void AddThisMuchMoreToCurrItemStatus(int delta);
    void UpdateTheText(const wxString& text);

    bool TheUserCanceled() const;
    void Yield_Deprecated_NotForNewCallSites();

    int GetMaximum() const { return m_Maximum; }
    int GetCurrentItem() const { return m_CurrentItem; }
    const wxString& GetCurrentText() const { return m_CurrentText; }
    bool IsFinished() const { return m_Finished; }
    wxGenericProgressDialog* GetDialog_CanReturnNull() const { return m_Dialog; }

private:
    void CreateDialogWhenDue();
    int ValueShownForCurrentItem() const;

    bool m_Finished;
    wxGenericProgressDialog* m_Dialog;
    int m_Style;
    std::int64_t m_StartTimeMs;
    unsigned int m_DelayMs;
    wxString m_Title;
    wxWindow* m_Parent;
    int m_Maximum;
    int m_CurrentItem;
    wxString m_CurrentText;
};

}  // namespace Orbisk
