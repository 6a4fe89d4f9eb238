// Whole screens as readable text: 25 lines, trailing blanks dropped.
#pragma once

#include <string>
#include <string_view>

#include "common/screen.h"

namespace orv::test {

std::string ScreenText(const Screen& screen);
// The colours of a row as hex digits (text colour), for the rows a test pins.
std::string RowColours(const Screen& screen, int row);
std::string LoadFixture(std::string_view name);
// Compares a screen with tests/fixtures/<name>; shows both on a mismatch.
// With ORV_UPDATE_FIXTURES=1 in the environment it writes the fixture instead.
void ExpectScreen(const Screen& screen, std::string_view fixtureName);

}  // namespace orv::test
