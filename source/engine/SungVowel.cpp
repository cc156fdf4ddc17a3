/*
 * Drives the formant bank's vowel. sing() marks a syllable's start and keeps the vowel last
 * returned. Then next(), once per host sample, looks up the slot moved by the routes, bends it
 * toward a diphthong's second slot after the hold, and crossfades from the kept vowel over the
 * glide. elapsed, the count of samples since sing(), times both glides.
 */
#include "SungVowel.h"

#include <algorithm>

namespace words
{
namespace
{
// Linear blend of each formant's frequency, gain and q: t 0 gives a, t 1 gives b, and t 0.25 from
// 700 Hz to 300 Hz gives 600 Hz.
FormantBank::Vowel mix (const FormantBank::Vowel& a, const FormantBank::Vowel& b, float t) noexcept
{
    FormantBank::Vowel out;
    for (size_t f = 0; f < out.size(); ++f)
        out[f] = { a[f].frequency + t * (b[f].frequency - a[f].frequency),
                   a[f].gain + t * (b[f].gain - a[f].gain), a[f].q + t * (b[f].q - a[f].q) };
    return out;
}
} // namespace

void SungVowel::sing (const Syllable& syllable, float glideMs) noexcept
{
    slot = std::clamp (static_cast<int> (syllable.vowel), 0, formantFilter::numVowels - 1);
    // A glide slot outside the table becomes noVowel, so next() sings no diphthong for it.
    glideTo = syllable.glideTo < formantFilter::numVowels ? static_cast<int> (syllable.glideTo)
                                                          : static_cast<int> (noVowel);
    elapsed = 0.0f;
    // Negative times count as none; 40 ms at 48 samples per ms is 1920 samples.
    glideSamples = std::max (0.0f, glideMs) * samplesPerMs;
    from = last;
    started = true;
}

FormantBank::Vowel SungVowel::slotVowel (const formantFilter& table, int voiceType,
                                         const std::array<int, 5>& vowelOrder, int vowelSlot,
                                         int offset) noexcept
{
    // A slot absent from the vowel order finds no point and falls through to its own formants,
    // unmoved by the offset.
    if (offset != 0)
        for (size_t point = 0; point < vowelOrder.size(); ++point)
            if (vowelOrder[point] == vowelSlot)
                return FormantBank::lookup (table, voiceType, vowelOrder,
                                            static_cast<int> (point) * FormantBank::vowelStep +
                                                offset);
    // Every point the slot: the slot's own formants whatever the order.
    const std::array<int, 5> only { vowelSlot, vowelSlot, vowelSlot, vowelSlot, vowelSlot };
    return FormantBank::lookup (table, voiceType, only, 0);
}

FormantBank::Vowel SungVowel::next (const formantFilter& table, int voiceType,
                                    const std::array<int, 5>& vowelOrder, int routesOffset) noexcept
{
    auto target = slotVowel (table, voiceType, vowelOrder, slot, routesOffset);
    if (glideTo != noVowel)
    {
        // At 48 samples per ms the hold ends at sample 4800 and the glide spans 5760 more, so
        // elapsed 7680 gives t 0.5.
        const auto t =
            (elapsed - diphthongHoldMs * samplesPerMs) / (diphthongGlideMs * samplesPerMs);
        if (t > 0.0f)
            target = mix (target, slotVowel (table, voiceType, vowelOrder, glideTo, routesOffset),
                          std::min (t, 1.0f));
    }
    if (! hasLast)
    {
        // The first vowel ever sung starts where it is.
        from = target;
        hasLast = true;
    }
    // Before any sing(), started is false and the target is returned with no glide.
    last = started && elapsed < glideSamples ? mix (from, target, elapsed / glideSamples) : target;
    // Counting stops once every glide is over, before a float would stop counting.
    constexpr float settled = 1.0e6f;
    if (started && elapsed < settled)
        elapsed += 1.0f;
    return last;
}
} // namespace words
