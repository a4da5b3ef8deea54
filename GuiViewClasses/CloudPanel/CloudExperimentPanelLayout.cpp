// The cloud experiment panel's layout, built in code: the step book, the button
// book under it and the footer line.

#include "CloudExperimentPanel.h"

#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The panel's colours: white backs every page and both books so the panel reads as one surface,
// grey is the hint text, red the error line, and the last two are the footer strip and its link.
const wxColour kWhite(255, 255, 255);
const wxColour kGrey(121, 121, 121);
const wxColour kRed(200, 0, 0);
const wxColour kFooter(239, 244, 254);
const wxColour kLink(58, 126, 246);
constexpr const char* kProductPage = "https://www.vantrel.example/study-station";

// Gives each book page its own vertical sizer, which the Add helpers below depend on, since they
// call GetSizer() on the page. Recursive validation lets validators on controls nested inside the
// page run when the page is validated.
wxPanel* NewPage(wxWindow* parent, int id)
{
    auto* page = new wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
    page->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    page->SetBackgroundColour(kWhite);
    page->SetSizer(new wxBoxSizer(wxVERTICAL));
    return page;
}

// Every item goes in centred, with a 5-pixel border on the sides that flags names. A proportion
// above 0 lets the item take spare height, as the error line does with 1.
void AddCentred(wxPanel* page, wxWindow* item, int flags = wxALL, int proportion = 0)
{
    page->GetSizer()->Add(item, proportion, wxALIGN_CENTER_HORIZONTAL | flags, 5);
}

// The spacer is 5 wide and height tall, plus a 5-pixel border on every side, so AddSpacer(page,
// 10) takes 20 pixels of height in all.
void AddSpacer(wxPanel* page, int height) { page->GetSizer()->Add(5, height, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5); }

// The rule gets no top border, so it sits directly under the title. Its fixed width of 400 keeps
// every page's heading the same width.
void AddTitle(wxPanel* page, const wxString& title)
{
    AddSpacer(page, 10);
    AddCentred(page, new wxStaticText(page, wxID_STATIC, title));
    page->GetSizer()->Add(new wxStaticLine(page, wxID_STATIC, wxDefaultPosition, wxSize(400, -1), wxLI_HORIZONTAL), 0,
                          wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
}

// The text is centred inside the control, so with a fixed size, such as the error line's 400x40,
// it stays centred within that box.
wxStaticText* CentredText(wxWindow* parent, int id, const wxString& text, const wxSize& size = wxDefaultSize)
{
    return new wxStaticText(parent, id, text, wxDefaultPosition, size, wxALIGN_CENTRE_HORIZONTAL);
}

// The step pages: each is added empty, and filled by BuildStepPage when it is first
// shown, so the panel (the first thing a participant sees) comes up sooner.
struct StepPageSpec
{
    // gapAfterTitle and gapAtEnd are spacer heights, in pixels, around the page's own content.
    // name is the page's label in the book.
    int id;
    const char* title;
    int gapAfterTitle, gapAtEnd;
    const char* name;
};
// BuildStepPage indexes both this array and m_StepBook's pages by step number, so entry i must
// describe the page that step constant i names, and pages are added in this order.
const StepPageSpec kStepPages[] = {
    {CloudExperimentPanel::ID_STEP1_PAGE, "Step 1 of 4", 30, 25, "Step 1 - task id"},
    {CloudExperimentPanel::ID_STEP2_PAGE, "Step 2 of 4", 10, 20, "Step 2 - user info"},
    {CloudExperimentPanel::ID_DOWNLOAD_PAGE, "Step 3 of 4", 15, 40, "Step 3 - downloading"},
    {CloudExperimentPanel::ID_THANKS_PAGE, "Step 4 of 4", 30, 40, "Step 4 - thank you"},
    {CloudExperimentPanel::ID_UPLOAD_ERROR_PAGE, "Study Station needs your help!", 15, 15, "Error uploading data file"},
};
// Keeps the array and the header's page count in step, so BuildStepPage's range check also bounds
// its index into this array.
static_assert(sizeof kStepPages / sizeof kStepPages[0] == CloudExperimentPanel::kStepPageCount, "one spec per page");

// The button pages, added empty in the same way; BuildButtonPage puts the button in.
struct ButtonPageSpec
{
    // pageId names the page panel; buttonId is the id of the one button on it, through which the
    // panel's handlers reach it.
    int pageId, buttonId;
    const char* label;
    const char* name;
};
// BuildButtonPage reads entry i for book page i. The labels carry their own padding spaces, which
// widen the buttons.
const ButtonPageSpec kButtonPages[] = {
    {CloudExperimentPanel::ID_BUTTON_PAGE1, CloudExperimentPanel::ID_NEXT, "  Next  >  ", "Step 1"},
    {CloudExperimentPanel::ID_BUTTON_PAGE2, CloudExperimentPanel::ID_GET_STARTED, "  Get Started  >  ", "Step 2"},
    {CloudExperimentPanel::ID_BUTTON_PAGE3, CloudExperimentPanel::ID_RUN_OR_CANCEL, "   Cancel Download   ", "Step 3"},
    {CloudExperimentPanel::ID_BUTTON_PAGE4, CloudExperimentPanel::ID_EXIT, "   Exit   ", "Step 4"},
};
static_assert(sizeof kButtonPages / sizeof kButtonPages[0] == CloudExperimentPanel::kButtonPageCount,
              "one spec per page");

}  // namespace

// Only the first step page and the first button page are filled here; the rest stay empty until
// BuildStepPage and BuildButtonPage are called for them. This call creates m_TaskIdCtrl, so it
// must run before InsertCmdLineTaskID.
void CloudExperimentPanel::CreateControls()
{
    SetBackgroundColour(kWhite);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(panelSizer);

    m_StepBook = new Orbisk::OrbiskChoiceBookWithHiddenCtrl(this, ID_STEP_BOOK, wxDefaultPosition, wxDefaultSize,
                                                            wxCHB_DEFAULT, false);
    m_StepBook->SetBackgroundColour(kWhite);
    // All pages are added before any is built, so GetPage(step) already returns the right empty
    // page when a later step is built.
    for (const StepPageSpec& spec : kStepPages) m_StepBook->AddPage(NewPage(m_StepBook, spec.id), _(spec.name));
    // The texts the later pages start with, kept until the road says otherwise.
    m_UploadErrorMessage = _("We have placed the data file on the desktop. Please send it\nto the researcher at %1.");
    m_ThanksNote = _(
        "The task files will be automatically\ndeleted from your computer. You can\nuninstall this app as well if you "
        "want.");
    BuildStepPage(kStepTaskCode);

    // A weight of 4 against 1 for the button book and 1 for the footer gives the step book two
    // thirds of the spare height.
    panelSizer->Add(m_StepBook, 4, wxEXPAND | wxALL, 5);

    m_ButtonBook = new Orbisk::OrbiskChoiceBookWithHiddenCtrl(this, ID_BUTTON_BOOK, wxDefaultPosition, wxDefaultSize,
                                                              wxCHB_DEFAULT, false);
    m_ButtonBook->SetBackgroundColour(kWhite);
    for (const ButtonPageSpec& spec : kButtonPages)
        m_ButtonBook->AddPage(NewPage(m_ButtonBook, spec.pageId), _(spec.name));
    BuildButtonPage(kButtonNext);
    // The button book is centred rather than expanded, so it keeps its best width.
    panelSizer->Add(m_ButtonBook, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* footer = new wxPanel(this, ID_FOOTER, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
    footer->SetBackgroundColour(kFooter);
    auto* footerSizer = new wxBoxSizer(wxHORIZONTAL);
    footer->SetSizer(footerSizer);
    footerSizer->Add(new wxStaticText(footer, wxID_STATIC, _("This task is built with Vantrel - ")), 0,
                     wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 12);
    // The link's label and its target are the same string.
    auto* link = new wxHyperlinkCtrl(footer, ID_HYPERLINK, kProductPage, kProductPage, wxDefaultPosition, wxDefaultSize,
                                     wxHL_DEFAULT_STYLE | wxNO_BORDER);
    link->SetNormalColour(kLink);
    footerSizer->Add(link, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 12);
    panelSizer->Add(footer, 1, wxEXPAND | wxTOP, 5);
}

// Each page is built at most once. Out-of-range steps and already-built pages are ignored, so a
// caller may call this every time a page is shown.
void CloudExperimentPanel::BuildStepPage(int step)
{
    if (step < 0 || step >= kStepPageCount || m_StepPageBuilt[step]) return;
    m_StepPageBuilt[step] = true;
    const StepPageSpec& spec = kStepPages[step];
    // The page index equals the step, which holds because CreateControls adds the pages in
    // kStepPages order.
    auto* page = static_cast<wxPanel*>(m_StepBook->GetPage(step));
    AddTitle(page, _(spec.title));
    AddSpacer(page, spec.gapAfterTitle);
    switch (step) {
        case kStepTaskCode: {
            AddCentred(page, new wxStaticText(page, wxID_STATIC, _("Task ID:")), wxLEFT | wxRIGHT | wxTOP);
            m_TaskIdCtrl =
                new wxTextCtrl(page, ID_TASK_ID, wxEmptyString, wxDefaultPosition, wxSize(250, -1), wxTE_CENTRE);
            AddCentred(page, m_TaskIdCtrl);
            wxStaticText* hint =
                CentredText(page, wxID_STATIC, _("This is an 8 digit code provided to you by the researcher."));
            hint->SetForegroundColour(kGrey);
            AddCentred(page, hint, wxLEFT | wxRIGHT | wxBOTTOM);
            AddSpacer(page, 5);
            // The fixed 400x40 size leaves room for a two-line message without resizing the page,
            // and the placeholder text holds that space until an error is set.
            m_ErrorText = CentredText(page, ID_ERROR_TEXT, _("Error messages go here..."), wxSize(400, 40));
            m_ErrorText->SetForegroundColour(kRed);
            AddCentred(page, m_ErrorText, wxALL, 1);
            break;
        }
        case kStepDetails: {
            auto* details =
                new wxPanel(page, ID_DETAILS_PANEL, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
            details->SetBackgroundColour(kWhite);
            auto* detailsSizer = new wxBoxSizer(wxVERTICAL);
            details->SetSizer(detailsSizer);
            detailsSizer->Add(
                new wxStaticText(details, wxID_STATIC,
                                 _("The researcher has requested the following information\nbut it is NOT required.")),
                0, wxALL, 5);
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            // Two columns with no gaps: labels and fields alternate, so Name and Email each fill
            // one row.
            auto* grid = new wxFlexGridSizer(2, 0, 0);
            grid->Add(new wxStaticText(details, wxID_STATIC, _("Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            m_NameCtrl = new wxTextCtrl(details, ID_NAME, wxEmptyString, wxDefaultPosition, wxSize(250, -1));
            grid->Add(m_NameCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            grid->Add(new wxStaticText(details, wxID_STATIC, _("Email:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            m_EmailCtrl = new wxTextCtrl(details, ID_EMAIL, wxEmptyString, wxDefaultPosition, wxSize(250, -1));
            grid->Add(m_EmailCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            row->Add(grid, 0, wxALL, 10);
            detailsSizer->Add(row, 0, wxALIGN_CENTER_HORIZONTAL);
            AddCentred(page, details);
            break;
        }
        case kStepDownload:
            m_DownloadPage = page;
            m_DownloadText = CentredText(page, wxID_STATIC, _("The task is being downloaded..."));
            AddCentred(page, m_DownloadText);
            AddSpacer(page, 5);
            // The range is 100, and the value starts at 1 so a sliver shows before any progress is
            // reported.
            m_Gauge = new wxGauge(page, ID_GAUGE, 100, wxDefaultPosition, wxSize(300, 15), wxGA_HORIZONTAL);
            m_Gauge->SetValue(1);
            AddCentred(page, m_Gauge);
            break;
        case kStepThanks:
            AddCentred(page, new wxStaticText(page, wxID_STATIC, _("Thank you for participating in the study.")));
            m_ThanksNoteText = CentredText(page, wxID_STATIC, m_ThanksNote);
            AddCentred(page, m_ThanksNoteText);
            break;
        case kStepUploadError:
            AddCentred(page,
                       CentredText(page, wxID_STATIC, _("We encountered an error while trying to upload the data.")));
            m_UploadErrorText = CentredText(page, wxID_STATIC, m_UploadErrorMessage);
            AddCentred(page, m_UploadErrorText);
            AddCentred(page, new wxButton(page, ID_COPY_EMAIL, _("Copy Email Address")));
            break;
    }
    AddSpacer(page, spec.gapAtEnd);
    // The task-code page is built before the panel is first sized, so only pages built later have
    // to grow the panel.
    if (step != kStepTaskCode) MakeRoomForLaterPage(m_StepBook, page);
}

void CloudExperimentPanel::BuildButtonPage(int buttonPage)
{
    if (buttonPage < 0 || buttonPage >= kButtonPageCount || m_ButtonPageBuilt[buttonPage]) return;
    m_ButtonPageBuilt[buttonPage] = true;
    const ButtonPageSpec& spec = kButtonPages[buttonPage];
    auto* page = static_cast<wxPanel*>(m_ButtonBook->GetPage(buttonPage));
    auto* button = new wxButton(page, spec.buttonId, _(spec.label));
    AddCentred(page, button);
    // Only the download page's button is kept; the other buttons are reached only through their
    // ids.
    if (spec.buttonId == ID_RUN_OR_CANCEL) m_RunOrCancelButton = button;
    // The Next page is built inside CreateControls, before sizing, so it needs no growth step.
    if (buttonPage != kButtonNext) MakeRoomForLaterPage(m_ButtonBook, page);
}

// For example, a current minimum of 400x300 and a new best size of 420x280 give a minimum of
// 420x300, because IncTo raises each dimension separately and never lowers one.
void CloudExperimentPanel::MakeRoomForLaterPage(wxWindow* book, wxWindow* page)
{
    // A later page may need more room than the pages before it: the panel's least
    // size grows to hold it, as when every page was there from the start.
    page->Layout();
    book->InvalidateBestSize();
    InvalidateBestSize();
    wxSize least = GetMinSize();
    least.IncTo(GetBestSize());
    SetMinSize(least);
    // The parent's layout is what makes the larger minimum take effect on screen. A panel without
    // a parent only keeps the new minimum.
    if (GetParent()) GetParent()->Layout();
}
