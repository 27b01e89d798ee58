// The month/year list fixture: a calendar with 17-pixel list entries, the title press, the open list's geometry.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Types.h"
#include "subclass/Subclass.h"
#include "tests/calendar/InputFixture.h"

namespace qm::calendar::test {

using platform::HWND;
using platform::RECT;

class ListTest : public InputTest {
 protected:
  // The calendar 2500 twips high (a 10-point font, list entries 17 pixels high), the form 300 pixels down.
  void SetUp() override;

  // The middle of the printed title, where the hidden combo box lies.
  POINT TitlePoint() const;
  // A left press on the title, the button kept down; the list's window if it opened, else 0.
  HWND PressTitle();
  RECT ListRect() const;
  // Moves the pointer (the held button) to `p` and releases the button there.
  void MoveAndRelease(POINT p);
  // The middle of entry 0..6 of the open list.
  POINT EntryPoint(int entry) const;
  // A point in the list's middle column, `d` pixels below its top edge (above it when negative).
  POINT AtDistance(int32_t d) const;
  // The seven entries' texts, top first.
  std::vector<std::u16string> Entries() const;
  std::u16string FirstEntry() const { return Entries().front(); }

  // Open: the list shown, its window hooked for the release alone, the timer on; closed: none of these.
  void ExpectOpen() const;
  void ExpectClosed() const;

  HWND list = 0;
};

}  // namespace qm::calendar::test
