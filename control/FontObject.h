// Font objects for hosts: the run time's shared font as a dispatch object with its face, size and attributes.
#pragma once
#include <memory>

#include "include/qm/Dispatch.h"
#include "platform/automation/Dispatch.h"
#include "platform/draw/Font.h"

namespace qm::control {

// Dispatch ids of the font object's properties.
namespace FontDispId {
constexpr platform::DISPID Name = 1;           // string
constexpr platform::DISPID Size = 2;           // points, above 0
constexpr platform::DISPID Bold = 3;           // Boolean
constexpr platform::DISPID Italic = 4;         // Boolean
constexpr platform::DISPID Underline = 5;      // Boolean
constexpr platform::DISPID Strikethrough = 6;  // Boolean
constexpr platform::DISPID Weight = 7;         // 16-bit, 0..1000
}  // namespace FontDispId

// The font's properties by name and id, reading and writing the shared font itself. A size that is not above 0
// or a weight outside 0..1000 is an invalid property value (380).
std::shared_ptr<platform::IDispatch> FontDispatch(platform::FontPtr font);
// The font as a published dispatch object with one reference; passed back, it is the same shared font.
api::IDispatch* NewFontObject(platform::FontPtr font);

}  // namespace qm::control
