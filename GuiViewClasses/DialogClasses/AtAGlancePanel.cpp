/*
 * Builds and refreshes a small strip of indicators. CreateControls lays out a two-row grid, with
 * icons and numbers on top and words below, hides every control and binds the idle handler. Each
 * Set...Functor call stores a query and shows its pair of controls. OnIdle works only while the
 * panel is on screen: it runs each installed query through UpdateFlag or UpdateCount, which change
 * the controls only when the value differs from the cached one. The panel lays itself out again
 * only when something changed.
 */
#include "AtAGlancePanel.h"

#include <VTPlugInCommon/OrbiskImagesArtworkEtc.h>

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

// Colour of a number whose count is zero; in that case its noun is drawn black.
const wxColour GRAY(76, 76, 76);

wxIMPLEMENT_DYNAMIC_CLASS(AtAGlancePanel, wxPanel);

using Orbisk::OrbiskImagesArtworkEtc;

AtAGlancePanel::AtAGlancePanel() = default;

AtAGlancePanel::AtAGlancePanel(int kind, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : m_Kind(kind)
{
    Create(parent, id, pos, size, style);
}

AtAGlancePanel::~AtAGlancePanel() = default;

void AtAGlancePanel::CreateControls()
{
    // Indicators only: nothing here is worked, so the strip is no stop of the focus.
    m_container.DisableSelfFocus();
    const bool block = m_Kind == 0;
    const wxString randomTip = _("Shows if randomization is enabled");
    const wxString tagsTip = _("Shows if tags are set");
    const wxString loopingTip = _("Shows if looping is enabled");
    // Kind 0 is a block, so its tips speak of trials; any other kind is a trial and speaks of
    // events.
    const wxString rulesTip = block ? _("Number of rules used in this block") : _("Number of rules used in this trial");
    const wxString childrenTip = block ? _("Number of trials in this block") : _("Number of events in this trial");

    // Two rows of five cells, filled in the order added: the three icons and two numbers make the
    // first row, and the five words make the second.
    auto* grid = new wxFlexGridSizer(2, 5, 0, 0);
    SetSizer(grid);
    const auto iconFlags = wxSizerFlags().Center().Border(wxLEFT | wxRIGHT, 5);
    auto icon = [&](int id, const char* image, const wxString& tip, const wxSizerFlags& flags) {
        auto* bitmap = new wxStaticBitmap(this, id, GetBitmapResource(image));
        if (ShowToolTips()) bitmap->SetToolTip(tip);
        grid->Add(bitmap, flags);
        return bitmap;
    };
    auto text = [&](int id, const wxString& label, const wxString& tip, const wxSizerFlags& flags) {
        auto* control = new wxStaticText(this, id, label);
        if (ShowToolTips()) control->SetToolTip(tip);
        grid->Add(control, flags);
        return control;
    };
    m_RandomIcon = icon(ID_RANDOM_ICON, "icon_randomize_off.png", randomTip, iconFlags);
    // The tags icon has a 5-pixel border on all sides, not only on the left and right.
    m_TagsIcon = icon(ID_TAGS_ICON, "icon_tags_off.png", tagsTip, wxSizerFlags().Center().Border(wxALL, 5));
    m_LoopingIcon = icon(ID_LOOPING_ICON, "icon_looping_off.png", loopingTip, iconFlags);
    m_RulesNumber = text(ID_RULES_NUMBER, "0", rulesTip, iconFlags);
    // The initial "3" does not last: m_ShownChildren starts empty, so any non-empty count from an
    // installed query differs from it and replaces the text at the first idle pass.
    m_ChildrenNumber = text(ID_CHILDREN_NUMBER, "3", childrenTip, iconFlags);
    const auto wordFlags = wxSizerFlags().Center().Border(wxLEFT | wxRIGHT, 15);
    m_RandomWord = text(ID_RANDOM_WORD, _("OFF"), randomTip, wordFlags);
    m_TagsWord = text(ID_TAGS_WORD, _("NO TAGS"), tagsTip, wordFlags);
    m_LoopingWord = text(ID_LOOPING_WORD, _("OFF"), loopingTip, wordFlags);
    m_RulesNoun = text(ID_RULES_NOUN, _("RULES"), rulesTip, wordFlags);
    m_ChildrenNoun = text(ID_CHILDREN_NOUN, _("TRIALS"), childrenTip, wordFlags);
    for (wxStaticText* word : {m_RandomWord, m_TagsWord, m_LoopingWord, m_RulesNoun, m_ChildrenNoun}) {
        wxFont font = word->GetFont();
        // Words are drawn at 90% of the normal size, truncated to whole points; for example, 9 pt
        // becomes 8 pt.
        font.SetPointSize(int(font.GetPointSize() * 0.9));
        word->SetFont(font);
    }
    // Every control starts hidden; the Set...Functor calls reveal only the indicators that have a
    // query.
    for (wxWindow* control : GetChildren()) control->Hide();
    Bind(wxEVT_IDLE, &AtAGlancePanel::OnIdle, this);
}

void AtAGlancePanel::SetHasRandomFunctor(boost::function<bool()> hasRandom)
{
    m_HasRandom = hasRandom;
    m_RandomIcon->Show();
    m_RandomWord->Show();
}

void AtAGlancePanel::SetHasLoopingFunctor(boost::function<bool()> hasLooping)
{
    m_HasLooping = hasLooping;
    m_LoopingIcon->Show();
    m_LoopingWord->Show();
}

void AtAGlancePanel::SetHasTagsFunctor(boost::function<bool()> hasTags)
{
    m_HasTags = hasTags;
    m_TagsIcon->Show();
    m_TagsWord->Show();
}

void AtAGlancePanel::SetNumChildrenFunctor(boost::function<wxString()> numChildren, bool childrenAreTrials)
{
    m_NumChildren = numChildren;
    m_ChildrenNumber->Show();
    m_ChildrenNoun->Show();
    // The flag is read at every idle pass, but the noun is rewritten only when the count itself
    // changes.
    m_ChildrenAreTrials = childrenAreTrials;
}

void AtAGlancePanel::SetNumRulesFunctor(boost::function<wxString()> numRules)
{
    m_NumRules = numRules;
    m_RulesNumber->Show();
    m_RulesNoun->Show();
}

wxBitmap AtAGlancePanel::GetBitmapResource(const wxString& name)
{
    if (name == "icon_randomize_off.png") return OrbiskImagesArtworkEtc::GetIcon_AaGRandomizeOff();
    if (name == "icon_looping_off.png") return OrbiskImagesArtworkEtc::GetIcon_AaGLoopingOff();
    if (name == "icon_tags_off.png") return OrbiskImagesArtworkEtc::GetIcon_AaGTagsOff();
    // Only the three "off" pictures are known here; OnIdle takes the "on" pictures straight from
    // the artwork class.
    return wxNullBitmap;
}

bool AtAGlancePanel::UpdateFlag(const boost::function<bool()>& query, bool& shown, wxStaticBitmap* icon,
                                wxStaticText* word, const wxBitmap& onIcon, const wxBitmap& offIcon,
                                const wxString& onWord, const wxString& offWord)
{
    // With no query installed, the indicator stays as it was created.
    if (query.empty()) return false;
    const bool now = query();
    // The m_Shown flags start false, which matches the "off" pictures, so a query that first
    // answers false changes nothing.
    if (now == shown) return false;
    shown = now;
    icon->SetBitmap(now ? onIcon : offIcon);
    word->SetLabel(now ? onWord : offWord);
    word->SetForegroundColour(now ? *wxBLUE : *wxBLACK);
    return true;
}

bool AtAGlancePanel::UpdateCount(const boost::function<wxString()>& query, wxString& shown, wxStaticText* number,
                                 wxStaticText* noun, const wxString& singular, const wxString& plural)
{
    if (query.empty()) return false;
    const wxString now = query();
    if (now == shown) return false;
    number->SetLabel(now);
    // Counts are compared as text. Only the exact string "0" is drawn grey, and only "1" gets the
    // singular noun; for example, "2" shows RULES in blue.
    const bool zero = now == "0";
    number->SetForegroundColour(zero ? GRAY : *wxBLUE);
    noun->SetForegroundColour(zero ? *wxBLACK : *wxBLUE);
    noun->SetLabel(now == "1" ? singular : plural);
    shown = now;
    return true;
}

void AtAGlancePanel::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // A hidden panel runs none of its queries, so an editor that is off screen costs nothing at
    // idle.
    if (!IsShownOnScreen()) return;
    bool changed = false;
    // `|=` is used rather than `||`, so every indicator is refreshed on each pass, not only those
    // up to the first change.
    changed |= UpdateFlag(m_HasRandom, m_ShownRandom, m_RandomIcon, m_RandomWord,
                          OrbiskImagesArtworkEtc::GetIcon_AaGRandomizeOn(),
                          OrbiskImagesArtworkEtc::GetIcon_AaGRandomizeOff(), _("ON"), _("OFF"));
    changed |= UpdateFlag(m_HasLooping, m_ShownLooping, m_LoopingIcon, m_LoopingWord,
                          OrbiskImagesArtworkEtc::GetIcon_AaGLoopingOn(),
                          OrbiskImagesArtworkEtc::GetIcon_AaGLoopingOff(), _("ON"), _("OFF"));
    changed |= UpdateFlag(m_HasTags, m_ShownTags, m_TagsIcon, m_TagsWord, OrbiskImagesArtworkEtc::GetIcon_AaGTagsOn(),
                          OrbiskImagesArtworkEtc::GetIcon_AaGTagsOff(), _("HAS TAGS"), _("NO TAGS"));
    changed |= UpdateCount(m_NumRules, m_ShownRules, m_RulesNumber, m_RulesNoun, _("RULE"), _("RULES"));
    changed |=
        UpdateCount(m_NumChildren, m_ShownChildren, m_ChildrenNumber, m_ChildrenNoun,
                    m_ChildrenAreTrials ? _("TRIAL") : _("EVENT"), m_ChildrenAreTrials ? _("TRIALS") : _("EVENTS"));
    if (!changed) return;
    // Labels can change width (OFF to ON, RULE to RULES), so the grid is laid out again; the count
    // is kept for tests.
    ++m_RelayoutCount;
    Layout();
}
