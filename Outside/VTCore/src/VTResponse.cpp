/*
 * A response element: plug-in id, key code, port, phase, region mode, screen region and a hidden
 * flag, all declared in one field table used for copying and for the document. Editing goes
 * through the runtime hooks: one method lets the runtime fill a window from this response, the
 * other reads the window back into this response, then either copies the settings into a stored
 * response or adds this one to the experiment as new. Both return false when no runtime is loaded.
 */
#include <VTCore/VTExperiment.h>
#include <VTCore/RuntimeHooks.h>
#include <VTCore/VTResponse.h>

#include "FieldKinds.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace Vantrel {

VTResponse::VTResponse(VTExperiment* experiment) : VTElementT(ElementType::Response, experiment)
{
    // A new plug-in id is taken only with an experiment; an element made without one keeps the
    // member's initial value until its fields are read.
    if (experiment) m_PlugInID = experiment->GetNewSDKResponsePlugInID();
}

VTResponse::VTResponse(const VTResponse& source, VTExperiment* experiment) : VTElementT(source, experiment)
{
    CopyDeclaredFields(source);
}

bool VTResponse::InstructUnderlyingResponseObjectToMutateThisWindow(
    wxWindow* window, VantrelSDK::Interface_EditResponseWindowHelper* helper) const
{
    Interface_RuntimeForCore* runtime = GetRuntimeForCore();
    if (!window || !runtime) return false;
    return runtime->ShowResponseInWindow(*this, *window, helper);
}

bool VTResponse::MediateAndAllowWindowToMutateResponseObject(const wxWindow* window,
                                                             VantrelSDK::Interface_EditResponseWindowHelper* helper,
                                                             VTResponse* stored)
{
    Interface_RuntimeForCore* runtime = GetRuntimeForCore();
    if (!window || !runtime) {
        wxLogError(_("The response's settings cannot be read: no input support is loaded."));
        return false;
    }
    // The window is read into this object first; `stored` is touched only after that read
    // succeeds.
    if (!runtime->ReadResponseFromWindow(*this, *window, helper)) return false;
    // Editing an existing response: this object is only the scratch copy, and the result is
    // whether its settings were copied into `stored`.
    if (stored) return stored->CopySettingsFrom(*this);
    VTExperiment* experiment = GetOwningExperiment();
    // A new response is added to the experiment's Response list at -1; without an owning
    // experiment, or when adding fails, the error is logged.
    if (!experiment || !experiment->GetElementsOfType(ElementType::Response).AddElement(this, -1)) {
        wxLogError(_("The new response \"%s\" could not be added to the experiment."), GetName());
        return false;
    }
    return true;
}

namespace {

// [x, y, width, height], each a whole number.
struct RegionKind : PlainKind<VTResponseRegion>
{
    void Write(const VTResponseRegion& r, QJsonObject& o, const char* key) const
    {
        o[QLatin1String(key)] = QJsonArray{r.x, r.y, r.width, r.height};
    }
    void Read(VTResponseRegion& r, JsonFieldReader& f, const char* key) const
    {
        // A missing key leaves the region as it was, so a document without it keeps the default.
        if (!f.Has(key)) return;
        const QJsonArray a = f.Array(key);
        if (!f.Ok()) return;
        long long v[4] = {0, 0, 0, 0};
        if (a.size() != 4) {
            f.Fail(_("a region must have four numbers"));
            return;
        }
        for (int i = 0; i < 4; ++i)
            if (!JsonFieldReader::ToInt(a.at(i), INT_MIN, INT_MAX, v[i])) {
                f.Fail(wxString::Format(_("the field \"%s\" must hold four whole numbers"), key));
                return;
            }
        r = VTResponseRegion{int(v[0]), int(v[1]), int(v[2]), int(v[3])};
    }
    std::string Describe(const VTResponseRegion& r) const
    {
        return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
               std::to_string(r.height);
    }
    void MakeDifferent(VTResponseRegion& r, const ElementIdSource&) const
    {
        // Each part moves by a different amount, so {0, 0, 0, 0} becomes {-10, 20, 30, 40}.
        r.x -= 10;
        r.y += 20;
        r.width += 30;
        r.height += 40;
    }
};

}  // namespace

const ElementFieldTable& VTResponse::FieldTable()
{
    static const ElementFieldTable table(
        &ElementBaseFieldTable(), ElementMember("plugInID", &VTResponse::m_PlugInID, Whole<int>()),
        ElementMember("keyCode", &VTResponse::m_KeyCode, Whole<int>()),
        ElementMember("port", &VTResponse::m_Port, Whole<int>()),
        ElementMember("phase", &VTResponse::m_Phase, Whole<int>(1, 2)),
        ElementMember("regionMode", &VTResponse::m_RegionMode, Whole<int>(kRegionModeAnywhere, kRegionModeSpecific)),
        ElementMember("region", &VTResponse::m_Region, RegionKind()),
        ElementMember("hidden", &VTResponse::m_Hidden, BoolKind()));
    return table;
}

}  // namespace Vantrel
