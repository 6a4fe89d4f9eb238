#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orv {
namespace {

struct WidthCase {
    std::string_view text;
    int columns;
};

TEST(Utf8, ColumnsOfTexts) {
    const WidthCase cases[] = {
        {"", 0},
        {"potion of healing", 17},
        {"Trank der Heilung \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", 22},  // umlauts and sharp s
        {"\xE6\xB2\xBB\xE7\x99\x92\xE8\x96\xAC", 6},                 // three CJK characters
        {"e\xCC\x81", 1},                                            // e and a combining acute
        {"tab\there", -1},
    };
    for (const WidthCase& c : cases) {
        EXPECT_EQ(TextColumns(c.text), c.columns) << c.text;
    }
}

TEST(Utf8, RefusesMalformedSequences) {
    const std::string_view bad[] = {
        "\xFF",              // never a lead byte
        "\xC3",              // cut short
        "\xC0\xAF",          // overlong slash
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "ab\x80",            // a lone continuation byte
    };
    for (std::string_view text : bad) {
        EXPECT_FALSE(IsValidUtf8(text)) << testing::PrintToString(std::string(text));
    }
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x92\x8E gem"));
}

TEST(Utf8, EncodesWhatItDecodes) {
    for (char32_t codePoint : {U'a', U'\u00E9', U'\u6CBB', U'\U0001F48E'}) {
        std::string text;
        AppendUtf8(text, codePoint);
        std::size_t pos = 0;
        char32_t decoded = 0;
        ASSERT_TRUE(DecodeUtf8(text, pos, decoded));
        EXPECT_EQ(decoded, codePoint);
        EXPECT_EQ(pos, text.size());
    }
}

}  // namespace
}  // namespace orv
