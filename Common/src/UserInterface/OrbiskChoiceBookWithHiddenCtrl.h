#pragma once
// A choice book whose pages are switched by code only: its selector is an
// invisible, zero-size choice control. After a real page change of a book on screen,
// and whenever the book itself gets focus, keyboard focus goes to the first focusable
// control nested in the current page. Neither the book nor a page is a stop of the
// keyboard focus itself: a page that holds nothing to work (a picture, a help
// text) is passed over by Tab and leaves the focus where it is when shown.

#include <wx/choicebk.h>

namespace Orbisk {

class OrbiskChoiceBookWithHiddenCtrl : public wxChoicebook
{
public:
    OrbiskChoiceBookWithHiddenCtrl();
    // The trailing flag is accepted for callers' sake and has no effect.
    OrbiskChoiceBookWithHiddenCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                   bool unused);
    ~OrbiskChoiceBookWithHiddenCtrl() override;

    // Always returns true.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    void Init() {}

    // Replaces the book's selector by a hidden one. Also for books made elsewhere;
    // the pages and the current page stay as they are.
    void ConcealChoiceControl();

    // Sends the page-change events; moves the focus when the page really changes
    // while the book is on screen.
    int SetSelection(size_t n) override;
    // No events; does nothing at all when n is already selected. Moves the focus as
    // SetSelection does.
    int ChangeSelection(size_t n) override;
    // The plain selection change with events; the focus stays where it is.
    virtual int SetSelection_NoExtraFocusLogic(size_t n);

    void ReturnTheTabFocusToFirstControlOfTheCurrentPanel();
    // Focuses the first control nested in `window` (looking inside panels and books)
    // that takes the focus; nothing when there is none. Null does nothing.
    static void RecursivelyFindNestedFirstChildForAssigningFocus(wxWindow* window);

    bool InsertPage(size_t n, wxWindow* page, const wxString& text, bool select = false,
                    int imageId = NO_IMAGE) override;
    // The book holds pages; only the controls on them take the focus.
    bool AcceptsFocus() const override { return false; }
    // For the window holding the book, the book counts as focusable (its pages'
    // controls are), so that window does not become a stop of its own.
    bool AcceptsFocusRecursively() const override { return true; }
    // Focus given to the book goes to the current page's first control, if any.
    void SetFocus() override;

protected:
    void OnWindowSetFocus(wxFocusEvent& event);
    void OnWindowKillFocus(wxFocusEvent& event);

private:
    void FocusTheNewPage();

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(OrbiskChoiceBookWithHiddenCtrl);
};

}  // namespace Orbisk
