/*
 * Converts between UTF-8 bytes and code points, and classifies code points. decode() reads each
 * lead byte, checks the continuation bytes and the value's range, and numbers each output
 * character. encode() writes one- to three-byte UTF-8. foldLetter() maps ASCII and Latin letters
 * to lower-case a to z through two lookup strings indexed by code point offset. The remaining
 * predicates test fixed sets.
 */
#include "Letters.h"

namespace words
{
namespace
{
// Latin Extended-A (U+0100 to U+017F) folded to the base letter, lower case.
constexpr std::string_view extendedA =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkkllllllllllnnnnnnnnnoooooooo"
    "rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
// Indexed by code point minus 0x100; the assert pins one letter per code point of the block.
static_assert (extendedA.size() == 0x80);
// Latin-1 letters (U+00C0 to U+00FF, the two signs aside) folded the same way.
constexpr std::string_view latin1 =
    "aaaaaaaceeeeiiiidnooooo*ouuuuytsaaaaaaaceeeeiiiidnooooo*ouuuuyty";
// Indexed by code point minus 0xC0; a '*' marks the two non-letters, which fold to 0.
static_assert (latin1.size() == 0x40);
} // namespace

std::vector<Character> decode (std::string_view text)
{
    std::vector<Character> out;
    out.reserve (text.size());
    std::uint32_t index = 0;
    size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char> (text[i]);
        // The lead byte's high bits give the sequence length: 110xxxxx is 2, 1110xxxx is 3 and
        // 11110xxx is 4. A continuation byte, or 0xF8 and above, gives 0, which is invalid.
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xe  ? 3
                     : (lead >> 3) == 0x1e ? 4
                                           : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? (lead & 0x1fu)
                        : length == 3 ? (lead & 0xfu)
                                      : (lead & 0x7u);
        // For é, bytes C3 A9: length 2, code 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        bool valid = length > 0 && i + static_cast<size_t> (length) <= text.size();
        for (int k = 1; valid && k < length; ++k)
        {
            const auto next = static_cast<unsigned char> (text[i + static_cast<size_t> (k)]);
            valid = (next & 0xc0) == 0x80;
            code = (code << 6) | (next & 0x3fu);
        }
        // Overlong forms, surrogates and values beyond Unicode are invalid too.
        static constexpr char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        // The overlong C0 80 decodes to 0, which is below 0x80, so it becomes two replacement
        // characters.
        if (valid &&
            (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)))
            valid = false;
        if (! valid)
        {
            out.push_back ({ replacementCharacter, index++ });
            // Skipping one byte lets the next byte start a fresh sequence, so a truncated sequence
            // still yields one replacement per byte.
            ++i;
            continue;
        }
        out.push_back ({ code, index++ });
        i += static_cast<size_t> (length);
    }
    return out;
}

std::string encode (std::u32string_view letters)
{
    std::string out;
    for (auto c : letters)
    {
        if (c < 0x80)
            out += static_cast<char> (c);
        else if (c < 0x800)
        {
            // 0xE9 becomes C3 A9, the inverse of the decode example.
            out += static_cast<char> (0xc0 | (c >> 6));
            out += static_cast<char> (0x80 | (c & 0x3f));
        }
        else
        {
            out += static_cast<char> (0xe0 | (c >> 12));
            out += static_cast<char> (0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char> (0x80 | (c & 0x3f));
        }
    }
    return out;
}

char foldLetter (char32_t c) noexcept
{
    if (c >= 'a' && c <= 'z')
        return static_cast<char> (c);
    if (c >= 'A' && c <= 'Z')
        return static_cast<char> (c - 'A' + 'a');
    if (c >= 0xc0 && c <= 0xff)
    {
        const char folded = latin1[c - 0xc0];
        return folded == '*' ? 0 : folded;
    }
    if (c >= 0x100 && c <= 0x17f)
        return extendedA[c - 0x100];
    return 0;
}

bool isHyphen (char32_t c) noexcept
{
    return c == '-' || c == 0x2010 || c == 0x2011;
}
bool isApostrophe (char32_t c) noexcept
{
    return c == '\'' || c == 0x2019;
}
bool isSpace (char32_t c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xa0 || c == 0x3000;
}
bool isPunctuation (char32_t c) noexcept
{
    static constexpr std::u32string_view marks =
        U".,;:!?\"()\u00ab\u00bb\u2013\u2014\u201c\u201d\u201e\u2018\u00bf\u00a1";
    return marks.find (c) != std::u32string_view::npos;
}
} // namespace words
