#pragma once

namespace vantrel {

// Puts the program's style in place, once, before the first window: the platform's own
// style, with the few pictures the first windows ask for but rarely show read from their
// files only when first drawn. Reading one picture file makes the toolkit load every
// image format it has a plug-in for (and their libraries); the menu bar's overflow arrow,
// made with the main window, would do that on every start.
void installProgramStyle();

} // namespace vantrel
