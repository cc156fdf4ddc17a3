/*
 * Keeps the factory formant table and two atomic working copies of it. The live table holds what
 * get and getFormant return, and the shadow table holds the unclamped values of proportional
 * edits. The constructor seeds both copies from the factory values. Every later write goes through
 * setScaledFormant, which checks the indices and then stores one formant into each table.
 * setFormant, setAllFormantParams and resetVowel write the same values to both tables. The bulk
 * get and set use the flat order from flatIndex, in which field varies fastest and voice type
 * slowest.
 */
#include "FormantsTable.h"

// Factory formants: frequency in Hz, linear gain, Q; per voice type and vowel slot, F1 to F5.
// clang-format off
const formantFilter::Table formantFilter::defaultVowelTable = {
    // 0 "Bass"
    {
        { { 400.0f, 0.9301f, 10.0f }, { 650.0f, 0.2401f, 7.4f }, { 2400.0f, 0.083f, 24.4f }, { 2600.0f, 0.198f, 18.3f }, { 2900.0f, 0.1f, 24.2f } }, // "oh"
        { { 250.0f, 0.7001f, 5.0f }, { 2400.0f, 0.1501f, 7.5f }, { 3157.0f, 0.1291f, 12.0f }, { 3050.0f, 0.0951f, 25.4f }, { 3340.0f, 0.0001f, 27.8f } }, // "ee"
        { { 400.0f, 1.0f, 10.0f }, { 1620.0f, 0.25119f, 20.25f }, { 2400.0f, 0.35481f, 24.0f }, { 2800.0f, 0.25119f, 23.3333f }, { 3100.0f, 0.12589f, 25.8333f } }, // "eh"
        { { 600.0f, 1.0f, 10.0f }, { 1040.0f, 0.44668f, 14.8571f }, { 2250.0f, 0.35481f, 20.4545f }, { 2450.0f, 0.35481f, 20.4167f }, { 2750.0f, 0.1f, 21.1538f } }, // "ah"
        { { 310.0f, 0.7551f, 8.0f }, { 600.0f, 0.2f, 7.4f }, { 2400.0f, 0.1501f, 24.0f }, { 2675.0f, 0.1501f, 22.3f }, { 2950.0f, 0.01585f, 24.5833f } }, // "oo"
    },
    // 1 "Male"
    {
        { { 400.0f, 0.7501f, 5.5f }, { 800.0f, 0.2601f, 10.0f }, { 2600.0f, 0.2301f, 26.0f }, { 2800.0f, 0.23549f, 21.5385f }, { 3000.0f, 0.04699f, 22.2222f } }, // "oh"
        { { 270.0f, 0.8251f, 7.2f }, { 1870.0f, 0.17186f, 20.8f }, { 2800.0f, 0.16511f, 28.0f }, { 3250.0f, 0.19944f, 27.1f }, { 3540.0f, 0.05548f, 29.5f } }, // "ee"
        { { 400.0f, 1.0f, 9.0f }, { 1700.0f, 0.2801f, 21.3f }, { 2500.0f, 0.2851f, 18.0f }, { 3200.0f, 0.11655f, 17.0f }, { 4000.0f, 0.08741f, 24.0f } }, // "eh"
        { { 650.0f, 0.7991f, 7.5f }, { 1080.0f, 0.47069f, 12.0f }, { 2650.0f, 0.37505f, 22.1f }, { 2900.0f, 0.2001f, 22.3f }, { 3250.0f, 0.07448f, 23.2143f } }, // "ah"
        { { 313.0f, 0.8501f, 8.8f }, { 600.0f, 0.328f, 10.0f }, { 2700.0f, 0.14125f, 27.0f }, { 2900.0f, 0.19953f, 24.1667f }, { 3300.0f, 0.05012f, 27.5f } }, // "oo"
    },
    // 2 "Female"
    {
        { { 590.0f, 0.9001f, 6.0f }, { 707.0f, 0.2401f, 10.0f }, { 2710.0f, 0.1471f, 28.3f }, { 3500.0f, 0.03981f, 26.9231f }, { 4950.0f, 0.00178f, 36.6667f } }, // "oh"
        { { 310.0f, 0.8601f, 5.9f }, { 2790.0f, 0.327f, 17.0f }, { 3310.0f, 0.102f, 22.5f }, { 3700.0f, 0.024f, 24.7f }, { 4950.0f, 0.0f, 1.0f } }, // "ee"
        { { 585.0f, 1.0f, 6.7f }, { 2532.0f, 0.221f, 20.0f }, { 3049.0f, 0.18f, 20.0f }, { 3300.0f, 0.09f, 22.0f }, { 4950.0f, 0.0f, 24.8f } }, // "eh"
        { { 850.0f, 1.0f, 10.0f }, { 1220.0f, 0.445f, 12.8f }, { 2810.0f, 0.18f, 23.3f }, { 610.0f, 0.016f, 26.9f }, { 4950.0f, 0.0f, 1.0f } }, // "ah"
        { { 418.0f, 1.0f, 6.0f }, { 960.0f, 0.251f, 10.0f }, { 2670.0f, 0.03162f, 14.8824f }, { 3500.0f, 0.01f, 19.4444f }, { 4950.0f, 0.00063f, 24.75f } }, // "oo"
    },
    // 3 "Child"
    {
        { { 680.0f, 1.0f, 11.3f }, { 1060.0f, 0.28184f, 10.0444f }, { 3180.0f, 0.07943f, 28.4258f }, { 3800.0f, 0.0801f, 31.8409f }, { 4950.0f, 0.00011f, 1.0044f } }, // "oh"
        { { 370.0f, 0.85265f, 4.5f }, { 3200.0f, 0.22607f, 23.7778f }, { 3730.0f, 0.04511f, 29.5f }, { 3900.0f, 0.04549f, 32.5342f }, { 4950.0f, 0.00011f, 1.0f } }, // "ee"
        { { 690.0f, 0.8737f, 5.9f }, { 2610.0f, 0.08737f, 20.2287f }, { 3570.0f, 0.15537f, 23.6001f }, { 3600.0f, 0.00881f, 24.3f }, { 4950.0f, 0.00011f, 1.0114f } }, // "eh"
        { { 1030.0f, 0.92632f, 10.0f }, { 1370.0f, 0.47463f, 12.8f }, { 3170.0f, 0.0238f, 24.1667f }, { 3900.0f, 0.09554f, 30.0315f }, { 4950.0f, 0.00284f, 1.0f } }, // "ah"
        { { 352.0f, 0.78108f, 5.2f }, { 1170.0f, 0.15849f, 11.7186f }, { 3260.0f, 0.01778f, 15.953f }, { 3800.0f, 0.01008f, 21.2272f }, { 4950.0f, 0.00011f, 1.0044f } }, // "oo"
    },
    // 4 "Monk"
    {
        { { 461.0f, 0.5f, 7.6f }, { 794.0f, 0.415f, 7.0f }, { 2861.0f, 0.655f, 36.8f }, { 3838.0f, 0.15f, 27.7f }, { 4937.0f, 0.27f, 32.6f } }, // "oh"
        { { 274.0f, 0.4501f, 4.1f }, { 2146.0f, 0.9002f, 35.5f }, { 2974.0f, 0.9002f, 30.2f }, { 3791.0f, 0.24305f, 25.1f }, { 4946.0f, 0.31957f, 30.4f } }, // "ee"
        { { 391.0f, 0.5351f, 6.6f }, { 1963.0f, 0.85081f, 31.5f }, { 2825.0f, 1.0f, 39.7f }, { 3808.0f, 0.20334f, 25.0f }, { 4938.0f, 0.32106f, 32.4f } }, // "eh"
        { { 790.0f, 0.5601f, 12.3f }, { 1180.0f, 0.61051f, 16.5f }, { 2911.0f, 0.68332f, 39.7f }, { 3810.0f, 0.11202f, 23.4f }, { 4939.0f, 0.17923f, 39.1f } }, // "ah"
        { { 284.0f, 0.3221f, 3.2f }, { 599.0f, 0.45094f, 7.4f }, { 2258.0f, 0.58898f, 23.1f }, { 3819.0f, 0.18406f, 24.7f }, { 4921.0f, 0.27609f, 31.3f } }, // "oo"
    },
};
// clang-format on

formantFilter::formantFilter() noexcept
{
    // Both tables start equal to the factory values, so the shadow and live tables agree until the
    // first proportional edit; that is 375 stores into each table.
    for (int t = 0; t < numVoiceTypes; ++t)
        for (int v = 0; v < numVowels; ++v)
            for (int f = 0; f < numFormants; ++f)
                for (int k = 0; k < numFields; ++k)
                {
                    vowelTable[t][v][f][k].store (defaultVowelTable[t][v][f][k],
                                                  std::memory_order_relaxed);
                    shadowTable[t][v][f][k].store (defaultVowelTable[t][v][f][k],
                                                   std::memory_order_relaxed);
                }
}

// Reads only the live table, so out receives clamped values and never the shadow's unclamped ones.
// Example: (type 1, vowel 2, formant 0, gain) lands at ((1*5+2)*5+0)*3+1 = 106.
void formantFilter::getAllFormantParams (FlatValues& out) const noexcept
{
    for (int t = 0; t < numVoiceTypes; ++t)
        for (int v = 0; v < numVowels; ++v)
            for (int f = 0; f < numFormants; ++f)
                for (int k = 0; k < numFields; ++k)
                    out[flatIndex (t, v, f, k)] = get (t, v, f, k);
}

// Any unclamped product left in the shadow table by an earlier proportional edit is overwritten,
// because each formant goes through setFormant.
void formantFilter::setAllFormantParams (const FlatValues& values) noexcept
{
    for (int t = 0; t < numVoiceTypes; ++t)
        for (int v = 0; v < numVowels; ++v)
            for (int f = 0; f < numFormants; ++f)
            {
                // Field is the fastest index in flatIndex, so frequency, gain and Q of one formant
                // sit in three consecutive floats. Example: (0, 0, 1) starts at ((0*5+0)*5+1)*3 =
                // 3, which covers values[3] to values[5].
                const auto* entry = &values[flatIndex (t, v, f, 0)];
                // The loops keep every index in range, so the check inside setScaledFormant always
                // passes here.
                setFormant (t, v, f, { entry[frequencyField], entry[gainField], entry[qField] });
            }
}

void formantFilter::setFormant (int type, int vowel, int formant, FormantValues values) noexcept
{
    // A direct edit has nothing to clamp, so the same values serve as both the shadow and the live
    // entry.
    setScaledFormant (type, vowel, formant, values, values);
}

void formantFilter::setScaledFormant (int type, int vowel, int formant, FormantValues unclamped,
                                      FormantValues clamped) noexcept
{
    // One check guards both tables, so an out-of-range index leaves each table unchanged rather
    // than writing one of them.
    if (! isValidEntry (type, vowel, formant))
        return;

    // The shadow is written first, but with relaxed stores no order between the two tables is
    // promised to another thread.
    store (shadowTable, type, vowel, formant, unclamped);
    store (vowelTable, type, vowel, formant, clamped);
}

void formantFilter::resetVowel (int type, int vowel) noexcept
{
    // Formant 0 is passed only so that the shared check can validate type and vowel; the loop
    // below covers every formant.
    if (! isValidEntry (type, vowel, 0))
        return;

    for (int f = 0; f < numFormants; ++f)
    {
        // Each factory entry is a three-float row indexed by the Field values, the same layout as
        // the atomic tables.
        const auto& factory = defaultVowelTable[type][vowel][f];
        // Goes through setFormant so that the shadow table returns to factory values too, dropping
        // any proportional edit for this vowel.
        setFormant (type, vowel, f,
                    { factory[frequencyField], factory[gainField], factory[qField] });
    }
}

// No range check happens here; the indices must already be valid, as setScaledFormant ensures
// before calling.
void formantFilter::store (AtomicTable& table, int type, int vowel, int formant,
                           FormantValues values) noexcept
{
    auto& entry = table[type][vowel][formant];
    // The three fields are stored one at a time, so a concurrent reader can see a new frequency
    // next to an old gain or Q.
    entry[frequencyField].store (values.frequency, std::memory_order_relaxed);
    entry[gainField].store (values.gain, std::memory_order_relaxed);
    entry[qField].store (values.q, std::memory_order_relaxed);
}
