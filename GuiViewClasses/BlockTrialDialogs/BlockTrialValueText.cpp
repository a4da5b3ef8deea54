/*
 * Turns the text of the editor pages' number fields into numbers that never wrap. LeadingUnsigned
 * and ConvertTimeLimit serve the extra-action fields, which keep whatever digits lead their text.
 * WholeNumberWithin parses a whole signed entry and clamps it. WholeNumberInRange calls it with
 * the widest range and then refuses a value outside its own range instead of clamping it.
 */
#include "BlockTrialValueText.h"

#include <climits>

namespace Vantrel {
namespace BlockTrialValueText {

unsigned LeadingUnsigned(const wxString& text)
{
    // Held wider than unsigned so the check below sees a value reach UINT_MAX before it is
    // narrowed; "4294967296" stops there and returns UINT_MAX, and the multiplication cannot
    // overflow 64 bits because the value is still below UINT_MAX.
    unsigned long long value = 0;
    for (wxUniChar c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value >= UINT_MAX) return UINT_MAX;
    }
    return unsigned(value);
}

unsigned ConvertTimeLimit(unsigned amount, int fromUnit, int toUnit)
{
    if (fromUnit == toUnit) return amount;
    if (toUnit == 1) {
        const unsigned long long ms = (unsigned long long)(amount)*1000;
        return ms > UINT_MAX ? UINT_MAX : unsigned(ms);
    }
    // Rounds milliseconds to the nearest second: 1499 gives 1 and 2500 gives 3, while 0 to 499
    // give 0, which becomes 1.
    const unsigned long long seconds = ((unsigned long long)(amount) + 500) / 1000;
    return seconds == 0 ? 1 : unsigned(seconds);
}

bool WholeNumberWithin(const wxString& text, long long min, long long max, long long& value)
{
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    size_t i = 0;
    bool negative = false;
    if (i < trimmed.length() && (trimmed[i] == '-' || trimmed[i] == '+')) negative = trimmed[i++] == '-';
    if (i == trimmed.length()) return false;
    // Magnitudes beyond the range only need to be known as "beyond".
    unsigned long long magnitude = 0;
    // One past LLONG_MAX is the magnitude of LLONG_MIN, so "-9223372036854775808" still reads
    // exactly.
    const unsigned long long beyond = (unsigned long long)(LLONG_MAX) + 1;
    for (; i < trimmed.length(); ++i) {
        const wxUniChar c = trimmed[i];
        if (c < '0' || c > '9') return false;
        const unsigned digit = unsigned(c - '0');
        if (magnitude < beyond) magnitude = magnitude > (beyond - digit) / 10 ? beyond : magnitude * 10 + digit;
    }
    long long number;
    if (negative)
        number = magnitude >= beyond ? LLONG_MIN : -(long long)(magnitude);
    else
        number = magnitude >= beyond ? LLONG_MAX : (long long)(magnitude);
    value = number < min ? min : number > max ? max : number;
    return true;
}

bool WholeNumberInRange(const wxString& text, long long min, long long max, long long& value)
{
    long long number = 0;
    if (!WholeNumberWithin(text, LLONG_MIN, LLONG_MAX, number) || number < min || number > max) return false;
    value = number;
    return true;
}

}  // namespace BlockTrialValueText
}  // namespace Vantrel
