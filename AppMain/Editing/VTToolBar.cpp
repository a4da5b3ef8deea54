/*
 * Builds the editing toolbar from a table of rows and serves its pictures by name.
 * CreateToolbarItems walks kTools in order, turning each separator row into a separator and each
 * other row into a tool whose normal and disabled pictures both come from the artwork library via
 * GetOrbiskBitmapResource. GetBitmapResource answers only the names in kKnownPictures, in their
 * ".png" and "_disabled.png" forms. The labels are translated when CreateToolbarItems runs, so the
 * language must be chosen before then.
 */
#include "Editing/VTToolBar.h"

#include <VTPlugInCommon/OrbiskImagesArtworkEtc.h>

#include <wx/image.h>
#include <wx/intl.h>

namespace {

// The artwork library's toolbar picture of that name, as a fresh bitmap at
// scale 1 and the screen's depth.
wxBitmap GetOrbiskBitmapResource(const wxString& name)
{
    // The library's picture is passed through an image so that the result is a bitmap of its own,
    // made at the screen's depth (-1) and scale 1.0.
    const wxBitmap art = Orbisk::OrbiskImagesArtworkEtc::GetIcon_ToolBarIcon(name);
    // A name the library does not know gives the null bitmap rather than an invalid one.
    if (!art.IsOk()) return wxNullBitmap;
    return wxBitmap(art.ConvertToImage(), -1, 1.0);
}

// One toolbar entry. The order of the kTools rows is the order on the toolbar.
struct ToolRow
{
    int id;  // wxID_SEPARATOR for a separator
    // The strings are wrapped in wxTRANSLATE, which only marks them for the catalogue;
    // wxGetTranslation translates them when the tool is added.
    const char* label;
    const char* shortHelp;
    const char* longHelp;
    const char* picture;  // the disabled picture inserts "_disabled" before ".png"
};

// Fifteen rows: eleven tools with four separators between the groups. A separator row's null
// strings are never read, because the loop skips to the next row.
const ToolRow kTools[] = {
    {wxID_OPEN, wxTRANSLATE("Open"), wxTRANSLATE("Open Experiment"), wxTRANSLATE("Open Experiment"), "icon_open"},
    {wxID_SAVE, wxTRANSLATE("Save"), wxTRANSLATE("Save Experiment"), wxTRANSLATE("Save Experiment"), "icon_save"},
    {wxID_SEPARATOR, nullptr, nullptr, nullptr, nullptr},
    {wxID_CUT, wxTRANSLATE("Cut"), wxTRANSLATE("Cut"), wxTRANSLATE("Cut the selection and put it on the clipboard"),
     "icon_cut"},
    {wxID_COPY, wxTRANSLATE("Copy"), wxTRANSLATE("Copy"), wxTRANSLATE("Copy the selection and put it on the clipboard"),
     "icon_copy"},
    {wxID_PASTE, wxTRANSLATE("Paste"), wxTRANSLATE("Paste"), wxTRANSLATE("Insert Clipboard contents"), "icon_paste"},
    {wxID_SEPARATOR, nullptr, nullptr, nullptr, nullptr},
    {10117, wxTRANSLATE("New Item"), wxTRANSLATE("New Item"), wxTRANSLATE("New Item"), "vt_add"},
    {10118, wxTRANSLATE("Edit Item"), wxTRANSLATE("Edit Item"), wxTRANSLATE("Edit selected item"), "vt_edit"},
    {10119, wxTRANSLATE("Delete Item"), wxTRANSLATE("Delete Item"), wxTRANSLATE("Delete selected item(s)"),
     "vt_delete"},
    {wxID_SEPARATOR, nullptr, nullptr, nullptr, nullptr},
    {10144, wxTRANSLATE("Move Down"), wxTRANSLATE("Move Down"), wxTRANSLATE("Move selected item(s) down"),
     "vt_nav_down"},
    {10145, wxTRANSLATE("Move Up"), wxTRANSLATE("Move Up"), wxTRANSLATE("Move selected item(s) up"), "vt_nav_up"},
    {wxID_SEPARATOR, nullptr, nullptr, nullptr, nullptr},
    {10146, wxTRANSLATE("Run"), wxTRANSLATE("Run"), wxTRANSLATE("Run experiment"), "icon_run"},
};

// The pictures GetBitmapResource knows: every tool's, plus the new and help
// pictures that no tool uses.
const char* const kKnownPictures[] = {"icon_new",   "icon_open", "icon_save", "icon_cut",  "icon_copy",
                                      "icon_paste", "vt_add",    "vt_edit",   "vt_delete", "vt_nav_down",
                                      "vt_nav_up",  "icon_run",  "icon_help"};

}  // namespace

// Lets wx create the class by name, and pairs with the default constructor for two-step creation.
wxIMPLEMENT_DYNAMIC_CLASS(VTToolBar, wxToolBar);

wxBEGIN_EVENT_TABLE(VTToolBar, wxToolBar)
wxEND_EVENT_TABLE()

VTToolBar::VTToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The constructor's own work is just this call; the default constructor leaves it to the
    // caller.
    Create(parent, id, pos, size, style);
}

bool VTToolBar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The toolbar is made under wx's standard toolbar name, and the base's result is passed on to
    // CompleteCreation, whose answer is what this returns.
    return CompleteCreation(wxToolBar::Create(parent, id, pos, size, style, wxASCII_STR(wxToolBarNameStr)));
}

void VTToolBar::CreateToolbarItems(wxToolBar* toolbar)
{
    // No extra space between tools.
    toolbar->SetToolPacking(0);
    for (const ToolRow& row : kTools) {
        if (row.id == wxID_SEPARATOR) {
            toolbar->AddSeparator();
            continue;
        }
        // For example, "vt_add" asks for "vt_add.png" and "vt_add_disabled.png".
        const wxString picture(row.picture);
        toolbar->AddTool(row.id, wxGetTranslation(row.label), GetOrbiskBitmapResource(picture + ".png"),
                         GetOrbiskBitmapResource(picture + "_disabled.png"), wxITEM_NORMAL,
                         wxGetTranslation(row.shortHelp), wxGetTranslation(row.longHelp), nullptr);
    }
    // The tools added above do not show until the toolbar is realized, so this must come after the
    // last AddTool.
    toolbar->Realize();
}

wxBitmap VTToolBar::GetBitmapResource(const wxString& name)
{
    // The pictures are the artwork library's, not files beside the program, so
    // the result does not depend on the working folder.
    for (const char* picture : kKnownPictures) {
        // Only the exact forms match: "vt_add.png" and "vt_add_disabled.png" are found, while
        // "vt_add" or "vt_add.PNG" fall through to the null bitmap.
        const wxString base(picture);
        if (name == base + ".png" || name == base + "_disabled.png") return GetOrbiskBitmapResource(name);
    }
    return wxNullBitmap;
}
