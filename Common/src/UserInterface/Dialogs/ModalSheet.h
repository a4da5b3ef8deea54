#pragma once
// The base of the toolkit's sheets: a generated dialog that is shown
// window-modally over its parent. It keeps its events to itself, is fitted to
// its controls (keeping that size as its least one) and stands centred; its
// Cancel button, where it has one, ends it with wxID_CANCEL. A sheet ends with
// `EndWithCode`, which also serves a sheet shown without a modal loop.

#include "UserInterface/Widgets/GeneratedWindow.h"

namespace Orbisk {

class ModalSheet : public CentredDialog
{
public:
    ModalSheet();

protected:
    void EndWithCode(int code);

private:
    void OnCancelButton(wxCommandEvent& event);
};

}  // namespace Orbisk
