#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/** The letters of sung text: UTF-8 to code points and back, Latin letters folded to a to z, and
    the marks between words and syllables. */
namespace words
{
inline constexpr char32_t replacementCharacter = 0xfffd;

/** One code point and its place in the text, counted in code points. */
struct Character
{
    char32_t code;
    std::uint32_t index;
};

/** Code points of UTF-8 text; every byte of an invalid sequence becomes one replacement
    character. */
std::vector<Character> decode (std::string_view text);

/** UTF-8 of code points below U+10000 (all that letters fold from). */
std::string encode (std::u32string_view letters);

/** The base letter (a to z) of a Latin letter, or 0 for anything else. */
char foldLetter (char32_t c) noexcept;

bool isHyphen (char32_t c) noexcept;
bool isApostrophe (char32_t c) noexcept;
bool isSpace (char32_t c) noexcept;
/** Punctuation is neither sung nor shown as unsung. */
bool isPunctuation (char32_t c) noexcept;
} // namespace words
