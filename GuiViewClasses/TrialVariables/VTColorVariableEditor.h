#pragma once
// The colour value editor: one row per colour level, shown by name with its
// colour; New and Edit open the colour value dialog.

#include "VTVariableEditorBase.h"

#include <VTCore/VTTrialVariable.h>
#include <VTPlugInCommon/VTListViews.h>

namespace Vantrel {

class VTColorVariableEditor
    : public VTVariableEditorWithList<VTListCtrlColor, Orbisk::Var::ColorSingleLevel, VariableType::Colour>
{
public:
    using VTVariableEditorWithList::VTVariableEditorWithList;

    bool LocEditItem(int index) override;
    void LocFillList() override;
};

}  // namespace Vantrel
