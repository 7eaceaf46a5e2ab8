// The small framework the completion tests complete against, and the
// database file made from it (tests/golden/complete/RuzIvir.stm, which the
// simulator's cases load).
//
//   Primer                 Init (static, POINTER), Done (dynamic), Copy
//                          (interface method, POINTER); dFlags
//   Figure : Primer        Init (redefined, "POINTER, DWORD"), Draw (dynamic,
//                          HDC), Move (dynamic, "SDWORD, SDWORD"), Hide
//                          (static); dColor, dFlags (redefined)
//   Point : Figure         Init (redefined, "POINTER, SDWORD, SDWORD"), Show
//                          (static), draw (redefined, HDC: Figure's Draw in
//                          other letter case); X, Y, dColor (redefined)
//   Polygon : Figure       AddVertex (static, "SDWORD, SDWORD")
//   Ring : Loop, Loop : Ring   a cycle: Spin (static), Turn (dynamic),
//                          Odd (kind 9: no icon)
//   Orphan : Missing       Lonely (static); its ancestor is not defined
//   Point : Ring           a second Point, after the first, in Legacy.inc
//   IUnknown               QueryInterface ("REFIID, POINTER"), AddRef, Release
//   IShape : IUnknown      Area (":PTR REAL8")
//   ISelf : ISelf          Reflect: an interface that is its own ancestor
#pragma once

#include <cstdint>
#include <vector>

#include "objinfo/information_lists.h"

namespace morvane::test_support {

objinfo::InformationLists FixtureFramework(ObjectBase* owner = nullptr);

// The database file's bytes: version 104 and the six lists.
std::vector<std::uint8_t> DatabaseBytes(const objinfo::InformationLists& lists);

}  // namespace morvane::test_support
