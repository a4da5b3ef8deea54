#pragma once
// Manual level selection: rules and feedback actions pick the level or move it
// to the next or previous one. The radio buttons say how an action's random pick
// is ordered (per run or per group); "Wraparound" lets next and previous moves
// go round from the last level to the first and back.

#include "TLSPRunOrGroupPage.h"

class TLSPManual : public TLSPRunOrGroupPage
{
    wxDECLARE_DYNAMIC_CLASS(TLSPManual);

public:
    enum
    {
        ID_DESCRIPTION = 10002,
        ID_RUN = 10056,
        ID_GROUP = 10059,
        ID_GROUP_NOTE = 10060,
        ID_WRAPAROUND = 10161,
        ID_WRAP_NEXT_NOTE = 10007,
        ID_WRAP_PREVIOUS_NOTE = 10006
    };

    TLSPManual() : TLSPRunOrGroupPage(LevelSelection::Manual) {}
    TLSPManual(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls() override;
};
