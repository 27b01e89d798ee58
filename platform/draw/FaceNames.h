// The faces forms name, resolved to installed faces of the same widths, with DejaVu behind every face.
#pragma once
#include <string>

namespace qm::platform {

// The family list the text stack is asked for when a font names `face`: the metric-compatible Liberation family
// first for the classic faces ("MS Sans Serif" and "Arial" to Liberation Sans, "Times New Roman" to Liberation
// Serif, "Courier New" to Liberation Mono, and their kin), else the face itself; then the DejaVu family of the same
// kind, so that a face that is not installed falls back to DejaVu rather than to whatever the machine prefers.
// Characters none of these has come from any installed face that has them. Names compare without regard to case.
std::string FamilyListFor(const std::string& face);

}  // namespace qm::platform
