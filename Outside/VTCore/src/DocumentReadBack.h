#pragma once
// The reader's own checks applied to what Save is about to write, so that a saved
// document always opens again. On failure `error` names the element or the
// experiment's settings and the setting.

#include <QJsonObject>
#include <wx/string.h>

namespace Vantrel {

class Minimal_VTElement;
class VTExperiment;

bool ElementReadsBack(const Minimal_VTElement& el, const QJsonObject& o, wxString& error);
bool SettingsReadBack(const VTExperiment& experiment, QJsonObject settings, wxString& error);

}  // namespace Vantrel
