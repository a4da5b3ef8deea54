#pragma once
// The edit panels of the parameters dialog, one per parameter type, and the panel
// shown while no parameter is selected. Each is a generated panel built in code
// (the dialog makes it with `Create`, which adds its rows through `CreateControls`) and
// reacts to no events of its own; the dialog binds text changes of the name fields by
// their ids.

#include "ParamEditPanelBase.h"

class wxCheckBox;
class wxTextCtrl;

namespace Vantrel {

// A counter: its initial value and optional minimum and maximum, with three range checks.
class CounterParamEditPanel : public ParamEditPanelBase
{
    wxDECLARE_DYNAMIC_CLASS(CounterParamEditPanel);

public:
    enum
    {
        ID_INNER = 10016,
        ID_NAME = 10017,
        ID_INITIAL = 10018,
        ID_HAS_MIN = 10019,
        ID_MIN = 10020,
        ID_HAS_MAX = 10022,
        ID_MAX = 10024,
        ID_SAVE = 10025,
        ID_DESCRIPTION = 10066
    };

    void CreateControls() override;
    void SetGuiBasedOnOrderForm() override;
    OrderFormForParameterCreation CommitGuiStateToOrderForm(bool* ok) override;

private:
    wxTextCtrl* m_Initial = nullptr;
    wxCheckBox* m_HasMin = nullptr;
    wxTextCtrl* m_Min = nullptr;
    wxCheckBox* m_HasMax = nullptr;
    wxTextCtrl* m_Max = nullptr;
};

// A text: its initial text, stored exactly as typed.
class TextParamEditPanel : public ParamEditPanelBase
{
    wxDECLARE_DYNAMIC_CLASS(TextParamEditPanel);

public:
    enum
    {
        ID_INNER = 10098,
        ID_NAME = 10107,
        ID_INITIAL_TEXT = 10108,
        ID_SAVE = 10115,
        ID_DESCRIPTION = 10117
    };

    void CreateControls() override;
    void SetGuiBasedOnOrderForm() override;
    OrderFormForParameterCreation CommitGuiStateToOrderForm(bool* ok) override;

private:
    wxTextCtrl* m_InitialText = nullptr;
};

// A collection of trials: an optional size limit (no range check: what is typed is stored).
class CollOfTrialsEditPanel : public ParamEditPanelBase
{
    wxDECLARE_DYNAMIC_CLASS(CollOfTrialsEditPanel);

public:
    enum
    {
        ID_INNER = 10187,
        ID_NAME = 10177,
        ID_HAS_LIMIT = 10178,
        ID_LIMIT = 10179,
        ID_SAVE = 10180,
        ID_DESCRIPTION = 10181
    };

    void CreateControls() override;
    void SetGuiBasedOnOrderForm() override;
    OrderFormForParameterCreation CommitGuiStateToOrderForm(bool* ok) override;

private:
    wxCheckBox* m_HasLimit = nullptr;
    wxTextCtrl* m_Limit = nullptr;
};

// A stored response: nothing of its own.
class ResponseParamEditPanel : public ParamEditPanelBase
{
    wxDECLARE_DYNAMIC_CLASS(ResponseParamEditPanel);

public:
    enum
    {
        ID_INNER = 10183,
        ID_NAME = 10184,
        ID_SAVE = 10185,
        ID_DESCRIPTION = 10186
    };

    void CreateControls() override;
};

// A timer: nothing of its own; a note says that rules start, pause and reset it.
class TimerParamEditPanel : public ParamEditPanelBase
{
    wxDECLARE_DYNAMIC_CLASS(TimerParamEditPanel);

public:
    enum
    {
        ID_NAME = 10182
    };

    void CreateControls() override;
};

// Shown while no parameter is selected: a hint on how to create one.
class NoParamInfoPanel : public ParamEditPanelBase
{
    wxDECLARE_DYNAMIC_CLASS(NoParamInfoPanel);

public:
    enum
    {
        ID_INNER = 10119
    };

    void CreateControls() override;
    void SetGuiBasedOnOrderForm() override {}
    // Always succeeds and changes nothing.
    OrderFormForParameterCreation CommitGuiStateToOrderForm(bool* ok) override;
};

}  // namespace Vantrel
