#include "engine/render/font.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/utf8.h"

using namespace engine;

namespace {

// True when `part` is the first code points of `whole`, optionally followed by "…".
bool is_code_point_prefix(const std::string& part, const std::string& whole) {
    std::string body = part;
    const std::string ellipsis = "\xE2\x80\xA6";
    if (body.size() >= ellipsis.size() &&
        body.compare(body.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0)
        body.resize(body.size() - ellipsis.size());
    return utf8::truncate(whole, utf8::length(body)) == body;
}

}  // namespace

TEST(Font, FindsAChineseCapableFont) {
    Font& font = Font::default_font();
    ASSERT_TRUE(font.is_available());
    EXPECT_NE(font.ttf_font(12), nullptr);
}

TEST(Font, ALineIsDrawnWithOneFaceThatHasAllItsCharacters) {
    Font& font = Font::default_font();
    ASSERT_TRUE(font.has_latin_face()) << "install fonts-dejavu-core";
    void* cjk = font.ttf_font(7);
    EXPECT_NE(font.ttf_font_for("Mbappe Kane", 7), cjk);
    EXPECT_NE(font.ttf_font_for("Müller-Wohlfahrt", 7), cjk);
    EXPECT_EQ(font.ttf_font_for("姆巴佩", 7), cjk);
    EXPECT_EQ(font.ttf_font_for("Kane 凯恩", 7), cjk) << "a mixed line stays in one face";
    // The outlined face of a line is the same face, outlined.
    EXPECT_EQ(font.ttf_font_for("Kane 凯恩", 7, 1), font.ttf_font(7, 1));
    EXPECT_NE(font.ttf_font_for("Kane", 7, 1), font.ttf_font(7, 1));
}

TEST(Font, MeasuresChineseAndEnglishText) {
    Font& font = Font::default_font();
    Vector2 english = font.measure("Goal", 12);
    Vector2 chinese = font.measure("进球", 12);
    EXPECT_GT(english.x, 12);
    EXPECT_LT(english.x, 48);
    // Chinese characters are about as wide as the font is high.
    EXPECT_NEAR(chinese.x, 24, 3);
    EXPECT_EQ(english.y, chinese.y);
    EXPECT_GT(font.measure("Goal!", 12).x, english.x);
    EXPECT_EQ(font.measure("", 12).x, 0);
}

// Widths are kept once measured: a line asked again at another size, or after the kept
// widths were let go, must still measure as it did the first time.
TEST(Font, AKeptWidthBelongsToItsSizeAndOutlivesTheLettingGo) {
    Font& font = Font::default_font();
    const double small = font.measure("Penalty", 8).x;
    const double large = font.measure("Penalty", 16).x;
    EXPECT_GT(large, small);
    EXPECT_EQ(font.measure("Penalty", 8).x, small);
    EXPECT_EQ(font.measure("Penalty", 16).x, large);
    for (int i = 0; i < 3000; ++i) font.measure("line " + std::to_string(i), 8);
    EXPECT_EQ(font.measure("Penalty", 8).x, small);
    EXPECT_EQ(font.measure("Penalty", 16).x, large);
}

TEST(Font, ClippingNeverSplitsACharacter) {
    Font& font = Font::default_font();
    const std::string text = "Zé 守门员 Müller";
    double full = font.measure(text, 10).x;
    for (bool ellipsis : {false, true}) {
        for (double width = 0; width <= full + 2; width += 1) {
            std::string cut = font.clip(text, 10, width, ellipsis);
            SCOPED_TRACE(testing::Message()
                         << "width " << width << " ellipsis " << ellipsis << ": " << cut);
            EXPECT_TRUE(is_code_point_prefix(cut, text));
            EXPECT_LE(font.measure(cut, 10).x, width);
        }
    }
    EXPECT_EQ(font.clip(text, 10, full, true), text);
}

TEST(Font, WrapsAtSpacesAndBetweenChineseCharacters) {
    Font& font = Font::default_font();
    double word = font.measure("pass", 12).x;
    EXPECT_EQ(font.wrap("pass pass pass", 12, word * 2.2),
              (std::vector<std::string>{"pass pass", "pass"}));
    double two = font.measure("射门", 12).x;
    EXPECT_EQ(font.wrap("射门射门射", 12, two + 1),
              (std::vector<std::string>{"射门", "射门", "射"}));
    EXPECT_EQ(font.wrap("a\nb", 12, 100), (std::vector<std::string>{"a", "b"}));
    // A word wider than the line is broken, never lost.
    std::vector<std::string> broken = font.wrap("goalkeeper", 12, word);
    std::string joined;
    for (const std::string& line : broken) joined += line;
    EXPECT_GT(broken.size(), 1u);
    EXPECT_EQ(joined, "goalkeeper");
}
