// The layout of the event feedback page: the condition list and, beside it, the
// books that switch between "no feedbacks", the reorder arrows and the parameter of
// the selected condition; below, the action rows in a scroller.

#include "EventFeedbackPanel.h"
#include "PanelForActionsRows.h"

#include <UserInterface/CustomizedButtonControls/PictureButtonFocus.h>
#include <UserInterface/UtilityClasses/TextHelpers.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTCore/RuleVocabulary.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Vantrel {

namespace {

// Bold default GUI font in dark grey; both section headings of the page use it.
wxStaticText* Heading(wxWindow* parent, const wxString& text)
{
    auto* heading = new wxStaticText(parent, wxID_STATIC, text);
    heading->SetForegroundColour(wxColour(80, 80, 80));
    Orbisk::SetLabelFontAndKeepItWhole(heading, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    return heading;
}

// Fixed at 13×14 pixels, whatever the bitmap's own size.
wxStaticBitmap* Arrow(wxWindow* parent, const wxBitmap& bitmap)
{
    return new wxStaticBitmap(parent, wxID_STATIC, bitmap, wxDefaultPosition, wxSize(13, 14), 0);
}

}  // namespace

// Builds a top row, with the condition list on the left taking all spare width and the feedback
// book on the right at its own width, and the actions area below it. The feedback book's pages are
// added in a fixed order: 0 is "No feedbacks" and 1 is "Have feedback(s)". Code that picks a page
// by index depends on that order. m_ReorderBook, m_ParameterBook, m_HideUnused and m_DelayedNote
// exist only after the second page has been created.
void EventFeedbackPanel::CreateControls()
{
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 1, wxEXPAND | wxRIGHT, 8);
    left->Add(15, 2, 0, wxALL, 5);
    left->Add(Heading(this, _("If the selected condition is true:")), 0, wxALL, 5);
    // Created empty and with single selection; each item has its own check box.
    m_ConditionList =
        new wxCheckListBox(this, ID_CONDITION_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    m_ConditionList->SetName("Feedback condition list");
    left->Add(m_ConditionList, 1, wxEXPAND | wxALL, 5);

    m_FeedbackBook =
        new Orbisk::OrbiskChoiceBookWithHiddenCtrl(this, ID_FEEDBACK_BOOK, wxDefaultPosition, wxDefaultSize, 0, false);
    m_FeedbackBook->AddPage(CreateNoFeedbacksPage(m_FeedbackBook), _("No feedbacks"));
    m_FeedbackBook->AddPage(CreateHaveFeedbacksPage(m_FeedbackBook), _("Have feedback(s)"));
    // Proportion 0 keeps the book at its best width, so the list beside it takes the rest of the
    // row.
    top->Add(m_FeedbackBook, 0, wxALL, 5);

    // Added to mainSizer after the top row, so the actions sit below it and take the page's spare
    // height.
    CreateActionsArea(mainSizer);
}

wxPanel* EventFeedbackPanel::CreateNoFeedbacksPage(wxWindow* book)
{
    auto* page = new wxPanel(book, 10147, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    sizer->Add(15, 20, 0, wxALL, 5);
    sizer->Add(new wxStaticBitmap(page, wxID_STATIC, GetBitmapResource("icon_feedback.png")), 0, wxALL, 5);
    const wxFont base = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    wxFont large = base;
    // Example: a 9-point base font gives int(19.8) = 19 points.
    large.SetPointSize(int(base.GetPointSize() * 2.2));
    // Each half of the message is its own static text at the large size, wrapped at 250 pixels.
    for (const wxString& text : {_("No feedbacks have"), _("been created.")}) {
        auto* line = new wxStaticText(page, wxID_STATIC, text);
        line->SetForegroundColour(wxColour(127, 127, 127));
        Orbisk::SetLabelFontAndKeepItWhole(line, large);
        line->Wrap(250);
        sizer->Add(line, 0, wxLEFT | wxRIGHT, 5);
    }
    sizer->Add(5, 5, 0, wxALL, 5);
    // The explicit newlines set where this hint breaks; it is not wrapped.
    sizer->Add(new wxStaticText(page, wxID_STATIC,
                                _("To use, turn on checkbox on the left \nfor the condition, then specify the\nactions "
                                  "you want for that condition.")),
               0, wxALL, 5);
    return page;
}

wxPanel* EventFeedbackPanel::CreateHaveFeedbacksPage(wxWindow* book)
{
    auto* page = new wxPanel(book, 10007, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);

    m_ReorderBook =
        new Orbisk::OrbiskChoiceBookWithHiddenCtrl(page, ID_REORDER_BOOK, wxDefaultPosition, wxDefaultSize, 0, false);
    sizer->Add(m_ReorderBook, 0, wxALL, 5);
    // Must follow the assignment above, since the reorder pages are created with m_ReorderBook as
    // their parent. The same holds for CreateParameterPages below.
    CreateReorderPages();
    m_ParameterBook =
        new Orbisk::OrbiskChoiceBookWithHiddenCtrl(page, ID_PARAMETER_BOOK, wxDefaultPosition, wxDefaultSize, 0, false);
    sizer->Add(m_ParameterBook, 0, wxALL, 5);
    CreateParameterPages();
    // The stretch spacer takes all spare height, pushing the checkbox and the delayed note to the
    // bottom of the page.
    sizer->Add(5, 5, 1, wxALL, 5);

    m_HideUnused = new wxCheckBox(page, ID_HIDE_UNUSED, _("Hide unused conditions"));
    // Starts unchecked, so all conditions are listed.
    m_HideUnused->SetValue(false);
    m_HideUnused->SetName("Hide unused conditions checkbox");
    sizer->Add(m_HideUnused, 0, wxALL, 4);

    // Kept as a member, apart from the books, together with its arrow and its two lines of text.
    m_DelayedNote = new wxPanel(page, ID_DELAYED_NOTE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* note = new wxBoxSizer(wxHORIZONTAL);
    m_DelayedNote->SetSizer(note);
    note->Add(Arrow(m_DelayedNote, GetBitmapResource("pic_rightward_arrow.png")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
              5);
    auto* lines = new wxBoxSizer(wxVERTICAL);
    note->Add(lines, 0, wxALIGN_CENTER_VERTICAL);
    lines->Add(new wxStaticText(m_DelayedNote, wxID_STATIC, _("No actions will happen until")), 0, wxLEFT | wxRIGHT, 5);
    lines->Add(new wxStaticText(m_DelayedNote, wxID_STATIC, _("the event's time limit has elapsed.")), 0,
               wxLEFT | wxRIGHT, 5);
    sizer->Add(m_DelayedNote, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
    return page;
}

// Adds two pages in this order: 0 is the hint shown for a single condition, 1 is the up/down
// arrows.
void EventFeedbackPanel::CreateReorderPages()
{
    auto* hint = new wxPanel(m_ReorderBook, 10124, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* hintSizer = new wxBoxSizer(wxHORIZONTAL);
    hint->SetSizer(hintSizer);
    hintSizer->Add(Arrow(hint, GetBitmapResource("pic_leftward_arrow.png")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* blue = new wxPanel(hint, 10087, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
    blue->SetBackgroundColour(wxColour(65, 143, 210));
    hintSizer->Add(blue, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* blueSizer = new wxBoxSizer(wxVERTICAL);
    blue->SetSizer(blueSizer);
    auto* white = new wxPanel(blue, 10091, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
    white->SetBackgroundColour(*wxWHITE);
    // The 1-pixel border around the white panel lets the blue panel show only as a 1-pixel frame
    // around the hint text.
    blueSizer->Add(white, 0, wxALL, 1);
    auto* whiteSizer = new wxBoxSizer(wxVERTICAL);
    white->SetSizer(whiteSizer);
    auto* text = new wxStaticText(white, wxID_STATIC,
                                  _("The conditions that you select are automatically moved to the top of "
                                    "the list."));
    text->Wrap(275);
    whiteSizer->Add(text, 0, wxALL, 5);
    m_ReorderBook->AddPage(hint, _("Have only one condition"));

    auto* arrows = new wxPanel(m_ReorderBook, 10028, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* arrowsSizer = new wxBoxSizer(wxVERTICAL);
    arrows->SetSizer(arrowsSizer);
    // Each arrow gets a separate disabled bitmap. Up starts enabled and down starts disabled.
    m_MoveUp = new wxBitmapButton(arrows, ID_MOVE_UP, GetBitmapResource("icon_lb_move_up_std.png"), wxDefaultPosition,
                                  wxDefaultSize, wxBORDER_NONE);
    m_MoveUp->SetBitmapDisabled(GetBitmapResource("icon_lb_move_up_disabled.png"));
    Orbisk::ShowFocusRing(m_MoveUp);
    m_MoveUp->SetName("Move Condition Up");
    arrowsSizer->Add(m_MoveUp, 0, wxALL, 0);
    m_MoveDown = new wxBitmapButton(arrows, ID_MOVE_DOWN, GetBitmapResource("icon_lb_move_dn_std.png"),
                                    wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    m_MoveDown->SetBitmapDisabled(GetBitmapResource("icon_lb_move_dn_disabled.png"));
    Orbisk::ShowFocusRing(m_MoveDown);
    m_MoveDown->SetName("Move Condition Down");
    m_MoveDown->Disable();
    arrowsSizer->Add(m_MoveDown, 0, wxALL, 0);
    m_ReorderBook->AddPage(arrows, _("Move Up/Down Arrows"));
}

// Adds three pages whose order matters to index-based selection: 0 is blank, 1 is the reaction
// time, 2 is the time-limit warning.
void EventFeedbackPanel::CreateParameterPages()
{
    m_ParameterBook->AddPage(
        new wxPanel(m_ParameterBook, 10159, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
        _("Blank, no parameter"));

    auto* reaction =
        new wxPanel(m_ParameterBook, 10027, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    // The empty label gives a plain frame. The controls are created as children of its static box,
    // as wxWidgets expects for a static box sizer.
    auto* reactionSizer = new wxStaticBoxSizer(wxHORIZONTAL, reaction, wxString());
    reaction->SetSizer(reactionSizer);
    m_ReactionTimeRow = new wxBoxSizer(wxHORIZONTAL);
    reactionSizer->Add(m_ReactionTimeRow, 0, wxALL, 5);
    m_ReactionTimeLabel = new wxStaticText(reactionSizer->GetStaticBox(), ID_REACTION_TIME_LABEL, _("Reaction time:"));
    m_ReactionTimeRow->Add(m_ReactionTimeLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Starts at "0", 75 pixels wide.
    m_ReactionTime =
        new wxTextCtrl(reactionSizer->GetStaticBox(), ID_REACTION_TIME, "0", wxDefaultPosition, wxSize(75, -1), 0);
    m_ReactionTimeRow->Add(m_ReactionTime, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_ReactionTimeRow->Add(new wxStaticText(reactionSizer->GetStaticBox(), wxID_STATIC, _("milliseconds")), 0,
                           wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_ParameterBook->AddPage(reaction, _("Reaction Time Parameter"));

    auto* warning =
        new wxPanel(m_ParameterBook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* warningSizer = new wxStaticBoxSizer(wxHORIZONTAL, warning, wxString());
    warning->SetSizer(warningSizer);
    m_TimeLimitWarning =
        new wxStaticText(warningSizer->GetStaticBox(), wxID_STATIC, _("Please set time limit using the Input tab."));
    // Shown in dark red.
    m_TimeLimitWarning->SetForegroundColour(wxColour(172, 0, 0));
    warningSizer->Add(m_TimeLimitWarning, 0, wxALL, 5);
    m_ParameterBook->AddPage(warning, _("Time Limit Warning"));
}

// Adds a heading and an expanding book. Page 0 is the scroller holding the real action rows, and
// page 1 is a filler that only sets the book's size.
void EventFeedbackPanel::CreateActionsArea(wxBoxSizer* mainSizer)
{
    auto* area = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(area, 1, wxEXPAND | wxALL, 5);
    area->Add(12, 5, 0, wxALL, 5);
    area->Add(Heading(this, _("Perform the following actions:")), 0, wxALL, 5);
    auto* book =
        new Orbisk::OrbiskChoiceBookWithHiddenCtrl(this, ID_ACTIONS_BOOK, wxDefaultPosition, wxDefaultSize, 0, false);
    area->Add(book, 1, wxEXPAND | wxALL, 5);

    m_ActionsScroller =
        new wxScrolledWindow(book, ID_ACTIONS_SCROLLER, wxDefaultPosition, wxSize(100, 100), wxVSCROLL | wxNO_BORDER);
    m_ActionsScroller->SetScrollRate(1, 1);
    m_ActionsSizer = new wxBoxSizer(wxVERTICAL);
    m_ActionsScroller->SetSizer(m_ActionsSizer);
    // The row panel works in the event-feedback rule context and lives inside the scroller.
    m_ActionsPanel = new PanelForActionsRows(m_Editor, ContextNumber(RuleContext::EventFeedback), m_ActionsScroller,
                                             ID_ACTIONS, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_ActionsPanel->SetBackgroundColour(wxColour(200, 200, 200));
    m_ActionsSizer->Add(m_ActionsPanel, 0, wxEXPAND | wxALL, 5);
    // Sets the scroller's virtual size from its sizer, so the scrollbar covers the whole rows
    // panel.
    m_ActionsScroller->FitInside();
    book->AddPage(m_ActionsScroller, "formatting trick. we do not USE this choice");

    // Only gives the book its size; never referred to again.
    auto* filler = new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* fillerSizer = new wxBoxSizer(wxVERTICAL);
    filler->SetSizer(fillerSizer);
    fillerSizer->Add(5, 5, 0, wxALL, 5);
    // The special context keeps this panel for sizing only; it is set up and coloured like the
    // real panel so both pages measure the same.
    auto* sizing = new PanelForActionsRows(m_Editor, PanelForActionsRows::kSizingOnlyContext, filler, wxID_ANY);
    sizing->PostDialogBlocksCreationLogic();
    sizing->SetBackgroundColour(wxColour(200, 200, 200));
    fillerSizer->Add(sizing, 0, wxEXPAND | wxALL, 5);
    fillerSizer->Add(5, 5, 0, wxALL, 5);
    book->AddPage(filler, "Tab");
}

}  // namespace Vantrel
