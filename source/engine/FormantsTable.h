#pragma once

#include <array>
#include <atomic>

/** One formant: centre frequency in Hz, linear gain and Q. */
struct FormantValues
{
    float frequency = 0.0f;
    float gain = 0.0f;
    float q = 0.0f;
};

/** The processor's formant table: voice type x vowel slot x formant x {frequency, gain, Q}.

    The live table is read by the audio thread and written by the message thread, so every entry
    is its own atomic float; a bulk write may be seen half-done for a few samples, which is
    harmless. The shadow table keeps the unclamped products of proportional edits for the
    formant table editor and is never read by the renderer. */
class formantFilter
{
public:
    static constexpr int numVoiceTypes = 5;
    static constexpr int numVowels = 5;
    static constexpr int numFormants = 5;
    static constexpr int numFields = 3;
    static constexpr int numValues = numVoiceTypes * numVowels * numFormants * numFields;

    enum Field
    {
        frequencyField = 0,
        gainField = 1,
        qField = 2
    };

    static constexpr std::array<const char*, numVoiceTypes> voiceTypeNames { "Bass", "Male",
                                                                             "Female", "Child",
                                                                             "Monk" };
    static constexpr std::array<const char*, numVowels> vowelNames { "oh", "ee", "eh", "ah", "oo" };
    static constexpr std::array<const char*, numVowels> vowelLetters { "O", "I", "E", "A", "U" };

    using Table = float[numVoiceTypes][numVowels][numFormants][numFields];
    using FlatValues = float[numValues];

    /** The factory values, shared by every instance. */
    static const Table defaultVowelTable;

    formantFilter() noexcept;

    /** Position of (type, vowel, formant, field) in the flat order used by the state document. */
    static constexpr int flatIndex (int type, int vowel, int formant, int field) noexcept
    {
        return ((type * numVowels + vowel) * numFormants + formant) * numFields + field;
    }

    static constexpr bool isValidEntry (int type, int vowel, int formant) noexcept
    {
        return type >= 0 && type < numVoiceTypes && vowel >= 0 && vowel < numVowels &&
               formant >= 0 && formant < numFormants;
    }

    /** Copies the live table in flat order. */
    void getAllFormantParams (FlatValues& out) const noexcept;

    /** Sets all 375 values from flat order, in the live table and the shadow table alike. */
    void setAllFormantParams (const FlatValues& values) noexcept;

    /** A direct edit: writes one formant into both tables. Out-of-range indices are ignored. */
    void setFormant (int type, int vowel, int formant, FormantValues values) noexcept;

    /** A proportional edit: the unclamped product goes to the shadow table, the clamped value to
        the live table. Out-of-range indices are ignored. */
    void setScaledFormant (int type, int vowel, int formant, FormantValues unclamped,
                           FormantValues clamped) noexcept;

    /** Restores the factory values of one vowel slot of one voice type in both tables. */
    void resetVowel (int type, int vowel) noexcept;

    /** One live value; the indices must be in range. */
    float get (int type, int vowel, int formant, int field) const noexcept
    {
        return vowelTable[type][vowel][formant][field].load (std::memory_order_relaxed);
    }

    /** One shadow value; the indices must be in range. */
    float getShadow (int type, int vowel, int formant, int field) const noexcept
    {
        return shadowTable[type][vowel][formant][field].load (std::memory_order_relaxed);
    }

    FormantValues getFormant (int type, int vowel, int formant) const noexcept
    {
        return load (vowelTable, type, vowel, formant);
    }

    FormantValues getShadowFormant (int type, int vowel, int formant) const noexcept
    {
        return load (shadowTable, type, vowel, formant);
    }

private:
    using AtomicTable = std::atomic<float>[numVoiceTypes][numVowels][numFormants][numFields];

    static void store (AtomicTable& table, int type, int vowel, int formant,
                       FormantValues values) noexcept;
    static FormantValues load (const AtomicTable& table, int type, int vowel, int formant) noexcept
    {
        const auto& entry = table[type][vowel][formant];
        return { entry[frequencyField].load (std::memory_order_relaxed),
                 entry[gainField].load (std::memory_order_relaxed),
                 entry[qField].load (std::memory_order_relaxed) };
    }

    AtomicTable vowelTable;
    AtomicTable shadowTable;

    static_assert (std::atomic<float>::is_always_lock_free, "formant entries must be lock-free");
};
