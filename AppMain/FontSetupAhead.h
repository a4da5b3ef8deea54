#pragma once

namespace Vantrel {

// Before the GUI toolkit starts, on the thread that will run it: has the text
// library (pango) start reading the system's font configuration, so that the read
// runs beside the toolkit's own start-up instead of holding up the first text
// drawn. Does nothing where the toolkit draws text some other way.
void StartReadingFontConfiguration();

}  // namespace Vantrel
