/*
 * Builds a typeface over an embedded font file that draws each character the file lacks from the
 * installed fonts, as a hollow box when none has it, or as nothing for invisible format
 * characters. On Linux and BSD, create asks InstalledFonts for the embedded font's character map
 * and em size, then pairs a JUCE typeface for the same bytes with an InstalledGlyphs typeface that
 * loads missing glyphs on demand. Width measurement, layout and drawing split text into runs by
 * drawnByEmbedded and hand each run or glyph to the face that owns it. InstalledFonts keeps the
 * fontconfig order, the opened FreeType faces and the chosen face per character behind one mutex.
 * Elsewhere, create returns the embedded font on its own.
 */
#include "FallbackTypeface.h"

#include <algorithm>

#if JUCE_LINUX || JUCE_BSD
// Only here are fontconfig and FreeType used; with 0, every InstalledFonts path compiles out and
// create returns the embedded typeface unchanged.
#define VOZOZ_INSTALLED_FONTS 1
#else
#define VOZOZ_INSTALLED_FONTS 0
#endif

#if VOZOZ_INSTALLED_FONTS
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <map>
#include <mutex>
#include <string>
#include <utility>
#endif

namespace
{
/** Characters that never show ink: joiners, direction marks, variation selectors, tags. Some
    fonts draw labelled boxes for them, so they are not looked up: they take no room. */
bool isInvisibleFormatCharacter (juce::juce_wchar c)
{
    const auto in = [c] (juce::juce_wchar first, juce::juce_wchar last)
    { return c >= first && c <= last; };
    return c == 0x034f || c == 0x180e || c == 0xfeff || in (0x115f, 0x1160) ||
           in (0x17b4, 0x17b5) || in (0x180b, 0x180d) || in (0x200b, 0x200f) ||
           in (0x202a, 0x202e) || in (0x2060, 0x206f) || in (0xfe00, 0xfe0f) ||
           in (0x1bca0, 0x1bca3) || in (0x1d173, 0x1d17a) || in (0xe0000, 0xe0fff);
}

// Characters below space, and DEL through the C1 range, are sent to the embedded font even when it
// does not map them, so they behave as they would with that font alone.
bool isControlCharacter (juce::juce_wchar c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

/** The mark for a character no font has: a hollow box standing on the baseline. */
juce::Path replacementBox()
{
    // With the header's constants the box runs from x 0.08 to 0.58 and from the baseline up to y
    // -0.7, since negative y is up.
    constexpr auto left = FallbackTypeface::boxSideBearing;
    constexpr auto right = left + FallbackTypeface::boxWidth;
    constexpr auto top = -FallbackTypeface::boxHeight;
    constexpr auto stroke = FallbackTypeface::boxStroke;
    juce::Path box;
    // The outer edge clockwise, the inner one counter-clockwise: a frame under either fill rule.
    box.startNewSubPath (left, top);
    box.lineTo (right, top);
    box.lineTo (right, 0.0f);
    box.lineTo (left, 0.0f);
    box.closeSubPath();
    // The inner contour is inset by the stroke of 0.06, leaving a frame of that thickness.
    box.startNewSubPath (left + stroke, top + stroke);
    box.lineTo (left + stroke, -stroke);
    box.lineTo (right - stroke, -stroke);
    box.lineTo (right - stroke, top + stroke);
    box.closeSubPath();
    return box;
}

#if VOZOZ_INSTALLED_FONTS
// Outlines come in unscaled font units, without hinting, bitmaps or transforms, so the only
// scaling is the one outline() applies. findFace loads with the same flags, so a face it accepts
// loads the same way when drawn.
constexpr FT_Int32 outlineLoadFlags =
    FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING;

/** The installed fonts as fontconfig orders them for "sans-serif", the faces opened from them and
    which face draws each character, shared by every typeface of the process. Fontconfig is
    asked once per weight, on the first character that needs it. */
class InstalledFonts
{
public:
    // Built on first use and destroyed at exit, which frees every cached face and font set and
    // then the library.
    static InstalledFonts& instance()
    {
        static InstalledFonts fonts;
        return fonts;
    }

    /** The characters a font file in memory maps, sorted, and its em in units of its height
        (ascender to descender); false if the bytes are no font. */
    bool readEmbedded (const void* data, size_t size, std::vector<juce::juce_wchar>& characters,
                       float& emHeight)
    {
        // The lock is shared with has and outline because all of them use the one FreeType
        // library.
        const std::lock_guard<std::mutex> lock (mutex);
        FT_Face face = nullptr;
        // The face reads the caller's bytes in place and is freed before returning, so the bytes
        // need only outlive this call.
        if (library == nullptr || FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data),
                                                      static_cast<FT_Long> (size), 0, &face) != 0)
            return false;

        // FreeType signals the end of the character map with glyph index 0. The sort lets
        // drawnByEmbedded use a binary search.
        FT_UInt index = 0;
        for (auto c = FT_Get_First_Char (face, &index); index != 0;
             c = FT_Get_Next_Char (face, c, &index))
            characters.push_back (static_cast<juce::juce_wchar> (c));
        std::sort (characters.begin(), characters.end());

        // For example, 1000 units per em with ascender 900 and descender -300 gives a height of
        // 1200 and an emHeight of about 0.83.
        const auto height = face->ascender - face->descender;
        emHeight = height > 0
                       ? static_cast<float> (face->units_per_EM) / static_cast<float> (height)
                       : 1.0f;
        FT_Done_Face (face);
        return true;
    }

    bool has (juce::juce_wchar c, bool bold)
    {
        // faceFor caches its answer, so a later outline call for the same character reuses the
        // face found here.
        const std::lock_guard<std::mutex> lock (mutex);
        return faceFor (c, bold) != nullptr;
    }

    /** The outline of a character from the first installed font that has it, scaled so that
        the font's em is `emHeight` (font heights) tall, with its advance; false if none has it. */
    bool outline (juce::juce_wchar c, bool bold, float emHeight, juce::Path& path, float& advance)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        auto* face = faceFor (c, bold);
        if (face == nullptr ||
            FT_Load_Glyph (face, FT_Get_Char_Index (face, static_cast<FT_ULong> (c)),
                           outlineLoadFlags) != 0)
            return false;

        // For example, emHeight 0.83 and 2048 units per em make each font unit about 0.0004 font
        // heights, so a full em spans 0.83.
        const auto scale = emHeight / static_cast<float> (face->units_per_EM);
        OutlineBuilder builder { path, scale };
        FT_Outline_Funcs funcs {};
        funcs.move_to = OutlineBuilder::moveTo;
        funcs.line_to = OutlineBuilder::lineTo;
        funcs.conic_to = OutlineBuilder::conicTo;
        funcs.cubic_to = OutlineBuilder::cubicTo;
        // On failure this returns false, and loadGlyphIfPossible draws a box instead.
        if (FT_Outline_Decompose (&face->glyph->outline, &funcs, &builder) != 0)
            return false;
        // moveTo closes each earlier contour; only the last one is left open, so it is closed
        // here.
        if (! path.isEmpty())
            path.closeSubPath();
        // The advance uses the same scale as the outline, so it is in font heights too.
        advance = static_cast<float> (face->glyph->metrics.horiAdvance) * scale;
        return true;
    }

    InstalledFonts (const InstalledFonts&) = delete;
    InstalledFonts& operator= (const InstalledFonts&) = delete;

private:
    // If FreeType cannot start, readEmbedded returns false, so create returns null, and findFace
    // finds no face for any character.
    InstalledFonts()
    {
        if (FT_Init_FreeType (&library) != 0)
            library = nullptr;
    }

    // Faces are freed before the library that owns them.
    ~InstalledFonts()
    {
        for (auto& [key, face] : faces)
            if (face != nullptr)
                FT_Done_Face (face);
        for (auto* set : sorted)
            if (set != nullptr)
                FcFontSetDestroy (set);
        if (library != nullptr)
            FT_Done_FreeType (library);
    }

    /** Turns FreeType's outline (font units, y up) into a glyph path (font heights, y down). */
    struct OutlineBuilder
    {
        juce::Path& path;
        float scale;

        float x (const FT_Vector* v) const { return static_cast<float> (v->x) * scale; }
        // FreeType's y grows upward and a glyph path's y grows downward, hence the sign.
        float y (const FT_Vector* v) const { return -static_cast<float> (v->y) * scale; }

        // The user pointer is the builder that outline() passes to FT_Outline_Decompose.
        static OutlineBuilder& of (void* user) { return *static_cast<OutlineBuilder*> (user); }
        static int moveTo (const FT_Vector* to, void* user)
        {
            auto& b = of (user);
            if (! b.path.isEmpty())
                b.path.closeSubPath();
            b.path.startNewSubPath (b.x (to), b.y (to));
            return 0;
        }
        static int lineTo (const FT_Vector* to, void* user)
        {
            auto& b = of (user);
            b.path.lineTo (b.x (to), b.y (to));
            return 0;
        }
        static int conicTo (const FT_Vector* control, const FT_Vector* to, void* user)
        {
            auto& b = of (user);
            // FreeType's conic segments are quadratic Béziers.
            b.path.quadraticTo (b.x (control), b.y (control), b.x (to), b.y (to));
            return 0;
        }
        static int cubicTo (const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to,
                            void* user)
        {
            auto& b = of (user);
            b.path.cubicTo (b.x (c1), b.y (c1), b.x (c2), b.y (c2), b.x (to), b.y (to));
            return 0;
        }
    };

    FcFontSet* sortedFonts (bool bold)
    {
        // Index 0 holds the regular order and 1 the bold one.
        auto& set = sorted[bold ? 1 : 0];
        // A set that was found is reused. `asked` keeps a failed query, including a failed name
        // parse, from being repeated for every character.
        if (set != nullptr || asked[bold ? 1 : 0])
            return set;
        asked[bold ? 1 : 0] = true;

        auto* pattern = FcNameParse (reinterpret_cast<const FcChar8*> ("sans-serif"));
        if (pattern == nullptr)
            return nullptr;
        // Weight and slant are set before substitution so that the configuration's rules see them.
        FcPatternAddInteger (pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger (pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcConfigSubstitute (nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute (pattern);
        FcResult result = FcResultNoMatch;
        // Without trimming, the set holds every font in order of closeness to the pattern. It is
        // owned by `sorted` and destroyed with the instance.
        set = FcFontSort (nullptr, pattern, FcFalse, nullptr, &result);
        FcPatternDestroy (pattern);
        return set;
    }

    FT_Face openFace (const char* file, int index)
    {
        // A file may hold several faces, so the key is the path together with the index inside it.
        const auto key = std::make_pair (std::string (file), index);
        if (const auto found = faces.find (key); found != faces.end())
            return found->second;

        FT_Face face = nullptr;
        if (FT_New_Face (library, file, index, &face) != 0)
            face = nullptr;
        else if (FT_Select_Charmap (face, FT_ENCODING_UNICODE) != 0)
        {
            FT_Done_Face (face);
            face = nullptr;
        }
        // Failures are cached as null too, so a file that will not open is not tried again for
        // each character.
        faces.emplace (key, face);
        return face;
    }

    /** The first font in the order that claims the character and really gives its outline. */
    FT_Face findFace (juce::juce_wchar c, bool bold)
    {
        auto* set = library != nullptr ? sortedFonts (bold) : nullptr;
        if (set == nullptr)
            return nullptr;

        for (int i = 0; i < set->nfont; ++i)
        {
            auto* font = set->fonts[i];
            FcCharSet* charset = nullptr;
            FcBool isOutline = FcFalse;
            FcChar8* file = nullptr;
            int index = 0;
            // This skips a font that lacks a charset or the character, is not an outline font, or
            // names no file.
            if (FcPatternGetCharSet (font, FC_CHARSET, 0, &charset) != FcResultMatch ||
                ! FcCharSetHasChar (charset, static_cast<FcChar32> (c)) ||
                FcPatternGetBool (font, FC_OUTLINE, 0, &isOutline) != FcResultMatch ||
                ! isOutline || FcPatternGetString (font, FC_FILE, 0, &file) != FcResultMatch)
                continue;
            // If the pattern gives no index, the first face of the file, index 0, is used.
            FcPatternGetInteger (font, FC_INDEX, 0, &index);

            auto* face = openFace (reinterpret_cast<const char*> (file), index);
            if (face == nullptr)
                continue;
            // A face may map fewer characters than fontconfig's charset claims, so the glyph
            // index, load and outline format are checked on the face itself.
            const auto glyph = FT_Get_Char_Index (face, static_cast<FT_ULong> (c));
            if (glyph != 0 && FT_Load_Glyph (face, glyph, outlineLoadFlags) == 0 &&
                face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
                return face;
        }
        return nullptr;
    }

    FT_Face faceFor (juce::juce_wchar c, bool bold)
    {
        // Choices are kept separately per weight, since the regular and bold orders can differ.
        auto& chosen = chosenFaces[bold ? 1 : 0];
        if (const auto found = chosen.find (c); found != chosen.end())
            return found->second;
        // A null result is stored as well, so a character that no font has is searched for only
        // once per weight.
        return chosen.emplace (c, findFace (c, bold)).first->second;
    }

    // The mutex guards every field below it.
    std::mutex mutex;
    FT_Library library = nullptr;
    FcFontSet* sorted[2] {};
    bool asked[2] {};
    std::map<std::pair<std::string, int>, FT_Face> faces;
    std::map<juce::juce_wchar, FT_Face> chosenFaces[2];
};
#endif

/** The glyphs the embedded font lacks, each loaded once when first asked for: from an installed
    font, as a box, or, for an invisible format character, as nothing at all. */
class InstalledGlyphs : public juce::CustomTypeface
{
public:
    InstalledGlyphs (const juce::Typeface& embedded, float emHeightToUse, bool boldToUse)
        : emHeight (emHeightToUse)
        , bold (boldToUse)
    {
        // Taking the embedded font's ascent puts the fallback glyphs on the same baseline as the
        // embedded ones.
        setCharacteristics (embedded.getName(), embedded.getStyle(), embedded.getAscent(), ' ');
    }

    static FallbackTypeface::Source sourceOf (juce::juce_wchar c, bool bold)
    {
        // Invisible characters are decided first, so they never start a fontconfig search.
        if (isInvisibleFormatCharacter (c))
            return FallbackTypeface::Source::invisible;
        return FallbackTypeface::installedFontHas (c, bold) ? FallbackTypeface::Source::installed
                                                            : FallbackTypeface::Source::box;
    }

protected:
    // CustomTypeface calls this when a character has no stored glyph yet. Every branch adds a
    // glyph and returns true, so each character is loaded only once.
    bool loadGlyphIfPossible (juce::juce_wchar c) override
    {
        juce::Path path;
        auto advance = 0.0f;
        switch (sourceOf (c, bold))
        {
            // An empty path with zero advance takes no room and draws nothing.
            case FallbackTypeface::Source::invisible:
                break;
            case FallbackTypeface::Source::installed:
#if VOZOZ_INSTALLED_FONTS
                // If the outline cannot be built, control falls through to the box.
                if (InstalledFonts::instance().outline (c, bold, emHeight, path, advance))
                    break;
#endif
                [[fallthrough]];
            // InstalledGlyphs::sourceOf never returns embedded; the case is listed so that the
            // switch covers every value.
            case FallbackTypeface::Source::embedded:
            case FallbackTypeface::Source::box:
                path = replacementBox();
                // With the header's constants this is 0.5 + 2 × 0.08 = 0.66 font heights.
                advance = FallbackTypeface::boxWidth + 2.0f * FallbackTypeface::boxSideBearing;
                break;
        }
        addGlyph (c, path, advance);
        return true;
    }

private:
    [[maybe_unused]] const float emHeight; // unused where no installed fonts are asked
    const bool bold;
};
} // namespace

// On Linux and BSD this returns null for empty data, for bytes FreeType cannot read, or when JUCE
// cannot build the embedded typeface.
juce::Typeface::Ptr FallbackTypeface::create (const void* data, size_t size, bool bold)
{
#if VOZOZ_INSTALLED_FONTS
    std::vector<juce::juce_wchar> characters;
    auto emHeight = 1.0f;
    if (data == nullptr || size == 0 ||
        ! InstalledFonts::instance().readEmbedded (data, size, characters, emHeight))
        return {};
    auto embedded = juce::Typeface::createSystemTypefaceFor (data, size);
    if (embedded == nullptr)
        return {};
    // The new object is handed straight to the reference-counted pointer, which then owns it.
    return *new FallbackTypeface (embedded, std::move (characters), emHeight, bold);
#else
    juce::ignoreUnused (bold);
    if (data == nullptr || size == 0)
        return {};
    return juce::Typeface::createSystemTypefaceFor (data, size);
#endif
}

FallbackTypeface::FallbackTypeface (juce::Typeface::Ptr embeddedToUse,
                                    std::vector<juce::juce_wchar> characters, float emHeight,
                                    bool boldToUse)
    : Typeface (embeddedToUse->getName(), embeddedToUse->getStyle())
    , embedded (embeddedToUse)
    , embeddedCharacters (std::move (characters))
    , installed (*new InstalledGlyphs (*embeddedToUse, emHeight, boldToUse))
    , bold (boldToUse)
{
}

bool FallbackTypeface::installedFontHas (juce::juce_wchar c, bool bold)
{
#if VOZOZ_INSTALLED_FONTS
    return InstalledFonts::instance().has (c, bold);
#else
    juce::ignoreUnused (c, bold);
    return false;
#endif
}

// A character drawn by the embedded font counts as embedded before any installed font is asked.
FallbackTypeface::Source FallbackTypeface::sourceOf (juce::juce_wchar c)
{
    if (drawnByEmbedded (c))
        return Source::embedded;
    return InstalledGlyphs::sourceOf (c, bold);
}

// The binary search relies on embeddedCharacters being sorted, which readEmbedded does.
bool FallbackTypeface::drawnByEmbedded (juce::juce_wchar c) const
{
    return isControlCharacter (c) ||
           std::binary_search (embeddedCharacters.begin(), embeddedCharacters.end(), c);
}

// Glyph numbers are read back as characters here, so a glyph goes to the same face that laid it
// out.
juce::Typeface& FallbackTypeface::faceFor (juce::juce_wchar c)
{
    return drawnByEmbedded (c) ? *embedded : *installed;
}

// Empty text counts as all embedded.
bool FallbackTypeface::allDrawnByEmbedded (const juce::String& text) const
{
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
        if (! drawnByEmbedded (t.getAndAdvance()))
            return false;
    return true;
}

// For example, "ab中c", with only "a", "b" and "c" in the embedded font, gives the runs "ab", "中"
// and "c" in that order.
template <typename Use>
void FallbackTypeface::forEachRun (const juce::String& text, Use&& use)
{
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const auto start = t;
        const auto byEmbedded = drawnByEmbedded (*t);
        // A run ends at the first character whose face differs from the run's first character.
        while (! t.isEmpty() && drawnByEmbedded (*t) == byEmbedded)
            ++t;
        use (juce::String (start, t), byEmbedded ? *embedded : *installed);
    }
}

// Ascent, descent and the points factor all come from the embedded font, so fallback glyphs do not
// change the line metrics.
float FallbackTypeface::getAscent() const
{
    return embedded->getAscent();
}

float FallbackTypeface::getDescent() const
{
    return embedded->getDescent();
}

float FallbackTypeface::getHeightToPointsFactor() const
{
    return embedded->getHeightToPointsFactor();
}

float FallbackTypeface::getStringWidth (const juce::String& text)
{
    // Text the embedded font covers goes to it whole, so that it measures exactly as before.
    if (allDrawnByEmbedded (text))
        return embedded->getStringWidth (text);

    // The width is the sum of the widths of all runs, each measured by its own face.
    auto width = 0.0f;
    forEachRun (text, [&width] (const juce::String& run, juce::Typeface& face)
                { width += face.getStringWidth (run); });
    return width;
}

void FallbackTypeface::getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs,
                                          juce::Array<float>& xOffsets)
{
    if (allDrawnByEmbedded (text))
    {
        embedded->getGlyphPositions (text, glyphs, xOffsets);
        return;
    }

    // Both faces number their glyphs by character, so a glyph number tells its face again when
    // it is drawn.
    auto x = 0.0f;
    // The offsets keep one more entry than the glyphs: a leading 0, then each glyph's right edge.
    // For example, "ab" at [0, 5, 10] followed by "c" at [0, 4] gives [0, 5, 10, 14].
    xOffsets.add (x);
    forEachRun (text,
                [&] (const juce::String& run, juce::Typeface& face)
                {
                    juce::Array<int> runGlyphs;
                    juce::Array<float> runOffsets;
                    face.getGlyphPositions (run, runGlyphs, runOffsets);
                    for (int i = 0; i < runGlyphs.size(); ++i)
                    {
                        glyphs.add (runGlyphs.getUnchecked (i));
                        xOffsets.add (x + runOffsets[i + 1]);
                    }
                    // The next run starts where this run's last glyph ends.
                    x += runOffsets.getLast();
                });
}

bool FallbackTypeface::getOutlineForGlyph (int glyphNumber, juce::Path& path)
{
    return faceFor (static_cast<juce::juce_wchar> (glyphNumber))
        .getOutlineForGlyph (glyphNumber, path);
}

juce::EdgeTable* FallbackTypeface::getEdgeTableForGlyph (int glyphNumber,
                                                         const juce::AffineTransform& transform,
                                                         float fontHeight)
{
    return faceFor (static_cast<juce::juce_wchar> (glyphNumber))
        .getEdgeTableForGlyph (glyphNumber, transform, fontHeight);
}
