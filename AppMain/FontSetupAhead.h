#pragma once

namespace Vantrel {

// On the GUI thread, once the toolkit has started and the program has made its last
// change to the environment: has the text library (pango) start reading the system's
// font configuration, so that the read runs beside the rest of the start-up instead
// of holding up the first text drawn. Does nothing where the toolkit draws text some
// other way.
void StartReadingFontConfiguration();

}  // namespace Vantrel
