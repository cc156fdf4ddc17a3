/*
 * Tests `formantFilter`, a table of 5 voice types × 5 vowel slots × 5 formants × 3 fields
 * (frequency, gain, Q), read and written as 375 floats in flat order. It keeps a live table and a
 * shadow table. `setFormant`, `setAllFormantParams` and `resetVowel` write both tables.
 * `setScaledFormant` writes different values to each. Out-of-range indices are ignored, each
 * processor owns its own table, and a static factory table keeps its values.
 */
#include "engine/FormantsTable.h"
#include "processor/Kivo_ChoirAudioProcessor.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Copies the live table into a vector so that tables can be compared as a whole.
std::vector<float> flat (const formantFilter& table)
{
    formantFilter::FlatValues values;
    table.getAllFormantParams (values);
    return { std::begin (values), std::end (values) };
}

// A freshly constructed table holds the factory values.
std::vector<float> factoryFlat()
{
    return flat (formantFilter {});
}

// Expects b to be at least as long as a.
int countDifferences (const std::vector<float>& a, const std::vector<float>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}
} // namespace

TEST (FormantsTable, FactoryValuesAtBothEndsAndInBetween)
{
    const auto values = factoryFlat();
    // 5 × 5 × 5 × 3 = 375.
    ASSERT_EQ (values.size(), 375u);

    EXPECT_EQ (std::vector<float> (values.begin(), values.begin() + 3),
               (std::vector<float> { 400.0f, 0.9301f, 10.0f }));
    EXPECT_EQ (std::vector<float> (values.end() - 3, values.end()),
               (std::vector<float> { 4921.0f, 0.27609f, 31.3f }));

    struct Cell
    {
        int type, vowel, formant;
        float frequency, gain, q;
    };
    // Spot checks across the flat order (type, vowel, formant, field).
    const Cell cells[] = {
        { 0, 2, 3, 2800.0f, 0.25119f, 23.3333f }, // Bass "eh" F4
        { 1, 4, 0, 313.0f, 0.8501f, 8.8f },       // Male "oo" F1
        { 2, 3, 3, 610.0f, 0.016f, 26.9f },       // Female "ah" F4 lies below F3
        { 2, 1, 4, 4950.0f, 0.0f, 1.0f },         // Female "ee" F5: gain 0, Q 1
        { 3, 0, 4, 4950.0f, 0.00011f, 1.0044f },  // Child "oh" F5
        { 4, 1, 1, 2146.0f, 0.9002f, 35.5f },     // Monk "ee" F2
    };
    for (const auto& c : cells)
    {
        const auto at = [&] (int field)
        {
            return values[static_cast<size_t> (
                formantFilter::flatIndex (c.type, c.vowel, c.formant, field))];
        };
        EXPECT_EQ (at (0), c.frequency) << c.type << c.vowel << c.formant;
        EXPECT_EQ (at (1), c.gain) << c.type << c.vowel << c.formant;
        EXPECT_EQ (at (2), c.q) << c.type << c.vowel << c.formant;
    }

    // The flat index is ((type × 5 + vowel) × 5 + formant) × 3 + field. For example, (4, 4, 4, 2)
    // gives 124 × 3 + 2 = 374, one type spans 75 values and one vowel spans 15.
    EXPECT_EQ (formantFilter::flatIndex (4, 4, 4, 2), 374);
    EXPECT_EQ (formantFilter::flatIndex (1, 0, 0, 0), 75);
    EXPECT_EQ (formantFilter::flatIndex (0, 1, 0, 0), 15);
}

TEST (FormantsTable, SettingOneFormantChangesOnlyItsThreeFlatPositionsInBothTables)
{
    formantFilter table;
    const auto before = flat (table);
    // Three changed positions prove that no other formant is touched.
    table.setFormant (2, 3, 1, { 1234.0f, 0.5f, 7.0f });

    const auto after = flat (table);
    EXPECT_EQ (countDifferences (before, after), 3);
    const auto base = static_cast<size_t> (formantFilter::flatIndex (2, 3, 1, 0));
    EXPECT_EQ (after[base], 1234.0f);
    EXPECT_EQ (after[base + 1], 0.5f);
    EXPECT_EQ (after[base + 2], 7.0f);

    const auto shadow = table.getShadowFormant (2, 3, 1);
    EXPECT_EQ (shadow.frequency, 1234.0f);
    EXPECT_EQ (shadow.gain, 0.5f);
    EXPECT_EQ (shadow.q, 7.0f);
}

TEST (FormantsTable, ScaledEditKeepsTheUnclampedValueInTheShadowOnly)
{
    formantFilter table;
    // The first value set goes to the shadow and the second to the live table. Here the caller
    // passes the bounded values itself.
    table.setScaledFormant (0, 0, 0, { 30000.0f, 2.5f, 80.0f }, { 20000.0f, 1.0f, 50.0f });

    const auto live = table.getFormant (0, 0, 0);
    const auto shadow = table.getShadowFormant (0, 0, 0);
    EXPECT_EQ (live.frequency, 20000.0f);
    EXPECT_EQ (live.gain, 1.0f);
    EXPECT_EQ (live.q, 50.0f);
    EXPECT_EQ (shadow.frequency, 30000.0f);
    EXPECT_EQ (shadow.gain, 2.5f);
    EXPECT_EQ (shadow.q, 80.0f);
}

TEST (FormantsTable, SetAllWritesBothTablesInFlatOrder)
{
    formantFilter table;
    formantFilter::FlatValues values;
    // Each value is its own index plus 0.5, so a value read back shows which flat position it came
    // from, in the shadow as well.
    for (int i = 0; i < formantFilter::numValues; ++i)
        values[i] = static_cast<float> (i) + 0.5f;
    table.setAllFormantParams (values);

    const auto live = flat (table);
    for (int i = 0; i < formantFilter::numValues; ++i)
        ASSERT_EQ (live[static_cast<size_t> (i)], static_cast<float> (i) + 0.5f);
    EXPECT_EQ (table.getShadow (4, 4, 4, 2), 374.5f);
    EXPECT_EQ (table.getShadow (0, 1, 2, 1),
               static_cast<float> (formantFilter::flatIndex (0, 1, 2, 1)) + 0.5f);
}

TEST (FormantsTable, ResetVowelRestoresOneSlotOfOneVoiceTypeOnly)
{
    formantFilter table;
    formantFilter::FlatValues edited;
    for (auto& v : edited)
        v = 3.0f;
    table.setAllFormantParams (edited);
    // This makes the shadow differ from the live table for one formant of the slot being reset, so
    // the test shows that the reset restores both tables.
    table.setScaledFormant (1, 2, 0, { 9.0f, 9.0f, 9.0f }, { 3.0f, 3.0f, 3.0f });

    table.resetVowel (1, 2);

    const auto factory = factoryFlat();
    const auto values = flat (table);
    for (int t = 0; t < 5; ++t)
        for (int v = 0; v < 5; ++v)
            for (int f = 0; f < 5; ++f)
                for (int k = 0; k < 3; ++k)
                {
                    const auto i = static_cast<size_t> (formantFilter::flatIndex (t, v, f, k));
                    const bool isReset = t == 1 && v == 2;
                    EXPECT_EQ (values[i], isReset ? factory[i] : 3.0f) << t << v << f << k;
                    EXPECT_EQ (table.getShadow (t, v, f, k), isReset ? factory[i] : 3.0f)
                        << t << v << f << k;
                }
}

TEST (FormantsTable, OutOfRangeIndicesAreIgnored)
{
    formantFilter table;
    const auto before = flat (table);
    // Valid indices run from 0 to 4. Each of these calls must leave the whole table unchanged.
    table.setFormant (5, 0, 0, { 1.0f, 1.0f, 1.0f });
    table.setFormant (0, -1, 0, { 1.0f, 1.0f, 1.0f });
    table.setScaledFormant (0, 0, 5, { 1.0f, 1.0f, 1.0f }, { 1.0f, 1.0f, 1.0f });
    table.resetVowel (-1, 0);
    table.resetVowel (0, 5);
    EXPECT_EQ (flat (table), before);
}

TEST (FormantsTable, TwoProcessorsOwnSeparateTables)
{
    // Editing the table of one processor leaves the other at factory values and the static default
    // table untouched.
    Kivo_ChoirAudioProcessor a, b;
    a.formants.setFormant (4, 4, 4, { 100.0f, 0.25f, 2.0f });

    EXPECT_EQ (a.formants.getFormant (4, 4, 4).frequency, 100.0f);
    EXPECT_EQ (flat (b.formants), factoryFlat());
    EXPECT_EQ (formantFilter::defaultVowelTable[4][4][4][0], 4921.0f);
}

TEST (FormantsTable, NamesOfVoiceTypesAndVowels)
{
    EXPECT_STREQ (formantFilter::voiceTypeNames[0], "Bass");
    EXPECT_STREQ (formantFilter::voiceTypeNames[4], "Monk");
    // Vowel slots are in this order, each with a one-letter label.
    const char* names[] = { "oh", "ee", "eh", "ah", "oo" };
    const char* letters[] = { "O", "I", "E", "A", "U" };
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_STREQ (formantFilter::vowelNames[i], names[i]);
        EXPECT_STREQ (formantFilter::vowelLetters[i], letters[i]);
    }
}
