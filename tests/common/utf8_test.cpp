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

// As a Linux terminal counts them: marks of the scripts that stack them,
// the Hangul jamo that join a syllable, emoji and the separators.
TEST(Utf8, ColumnsOfCodePoints) {
    struct Case {
        char32_t codePoint;
        int columns;
    };
    const Case cases[] = {
        {U'\u00E9', 1},     {U'\u00AD', 1},      // e acute, the soft hyphen
        {U'\u0E48', 0},     {U'\u0941', 0},      // a Thai tone mark, a Devanagari vowel sign
        {U'\u05B8', 0},     {U'\u200D', 0},      // a Hebrew point, the zero-width joiner
        {U'\u1161', 0},     {U'\u1100', 2},      // a Hangul vowel jamo, a leading one
        {U'\uAC00', 2},     {U'\uFF21', 2},      // a Hangul syllable, a full-width A
        {U'\U0001F48E', 2}, {U'\U0001F5E1', 1},  // the gem stone emoji, the dagger knife
        {U'\u2615', 2},     {U'\u2600', 1},      // hot beverage, the sun
        {U'\U00020000', 2}, {U'\u0600', 1},      // a CJK extension B ideograph, Arabic number sign
        {U'\u2028', -1},    {U'\u0085', -1},     // the line separator, next line
        {U'\U0010FFFD', 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePointColumns(c.codePoint), c.columns)
            << "U+" << std::hex << static_cast<unsigned>(c.codePoint);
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
