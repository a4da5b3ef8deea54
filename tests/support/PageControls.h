#pragma once
// Looking up an editor page's controls by id, as the pages' and the editors'
// suites both do.

#include "WindowDriver.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/window.h>

namespace PageControls {

// The control with that id, of type T; fails the test when missing.
template <class T>
T* Find(wxWindow* within, int id)
{
    return WindowDriver::Child<T>(within, id);
}

// Whether the radio or check box is on.
inline bool On(wxWindow* within, int id)
{
    wxWindow* w = within->FindWindow(id);
    if (auto* radio = dynamic_cast<wxRadioButton*>(w)) return radio->GetValue();
    if (auto* box = dynamic_cast<wxCheckBox*>(w)) return box->GetValue();
    ADD_FAILURE() << "no radio or check box " << id;
    return false;
}

}  // namespace PageControls
