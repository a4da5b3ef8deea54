/*
 * Reads text of one to three decimal digits as a code from 0 to 255; any other text gives
 * kNoDigitalOutputCode.
 */
#include "VTCore/DigitalOutputCode.h"

namespace Vantrel {

int DigitalOutputCodeOf(const wxString& text)
{
    if (text.empty() || text.length() > 3) return kNoDigitalOutputCode;
    int code = 0;
    for (const wxUniChar c : text) {
        if (c < '0' || c > '9') return kNoDigitalOutputCode;
        code = code * 10 + int(c.GetValue() - '0');
    }
    // For example, "300" passes the digit checks but is over 255, so it also gives
    // kNoDigitalOutputCode.
    return code <= 255 ? code : kNoDigitalOutputCode;
}

}  // namespace Vantrel
