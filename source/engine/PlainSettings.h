#pragma once

#include "FormantsTable.h"
#include "LFO.h"

#include <type_traits>

/** The plain (non-automatable) sound settings: one row each, the source of the processor's
    members, the renderer's per-block copy, the state document's attributes and the editors'
    ranges. */
namespace settings
{
/** How a setting is held, read from a document and made safe for the renderer. */
enum class Kind
{
    number,    // float, clamped into its range; a value that is no number counts as the default
    time,      // float in ms, clamped into its range; a value that is no number counts as 0
    phase,     // float in sine-table positions, wrapped into its range
    integer,   // int, clamped into its range
    selection, // int: the item an editor box shows; the renderer never reads it
    flag       // bool
};

template <Kind kind>
using ValueType = std::conditional_t<
    kind == Kind::flag, bool,
    std::conditional_t<kind == Kind::integer || kind == Kind::selection, int, float>>;

/** One setting: its key (the member's name, under which the state document saves it), how it is
    held, its default and its range. */
template <typename T>
struct Row
{
    const char* key;
    Kind kind;
    T defaultValue;
    T minimum;
    T maximum;
};

/** Voice modes: 1 mono, 2..8 unison with that many voices, 9 poly. */
inline constexpr int monoMode = 1;
inline constexpr int polyMode = 9;
/** The longest LFO envelope stage the renderer takes (ten minutes). */
inline constexpr float maxTimeMs = 600000.0f;
/** One LFO cycle in sine-table positions. */
inline constexpr float phaseCycle = static_cast<float> (LFO::tableSize);
inline constexpr int maxVoiceType = formantFilter::numVoiceTypes - 1;
inline constexpr int maxMultiplier = 4;
} // namespace settings

/** The table: X (kind, member, default, minimum, maximum), in the order of the state document.
    A new setting needs a row here and its place in the document's attribute list. */
// clang-format off
#define VOZOZ_PLAIN_SETTINGS(X)                                                           \
    X (number,    tune,                      0.0f,     -1.0f,    1.0f)                     \
    X (integer,   unisonVoicesNum,           polyMode, monoMode, polyMode)                 \
    X (flag,      isGlideLegato,             false,    false,    true)                     \
    X (number,    velocitySensitivityAmount, 0.0f,     0.0f,     1.0f)                     \
    X (number,    mwVowelAmt,                0.0f,     -1.0f,    1.0f)                     \
    X (number,    mwLfoAmt,                  0.0f,     -1.0f,    1.0f)                     \
    X (number,    atVowelAmt,                0.0f,     -1.0f,    1.0f)                     \
    X (number,    atLfoAmt,                  0.0f,     -1.0f,    1.0f)                     \
    X (integer,   pbRange,                   2,        0,        12)                       \
    X (integer,   pbFormantRange,            0,        0,        24)                       \
    X (selection, modSourceSelection,        1,        1,        4)                        \
    X (selection, MwDestSelection,           1,        1,        2)                        \
    X (selection, AtDestSelection,           1,        1,        2)                        \
    X (selection, velDestSelection,          1,        1,        1)                        \
    X (selection, PbDestSelection,           1,        1,        2)                        \
    X (phase,     lfoPhase,                  0.0f,     0.0f,     phaseCycle)               \
    X (time,      lfoEnvDelayTimeMs,         400.0f,   0.0f,     maxTimeMs)                \
    X (time,      lfoEnvAttackTimeMs,        200.0f,   0.0f,     maxTimeMs)                \
    X (time,      lfoEnvReleaseTimeMs,       1000.0f,  0.0f,     maxTimeMs)                \
    X (flag,      isLfoEnv,                  false,    false,    true)                     \
    X (flag,      isLfoPitch,                true,     false,    true)                     \
    X (flag,      isLfoVowel,                false,    false,    true)                     \
    X (flag,      isLfoFormant,              false,    false,    true)                     \
    X (integer,   formantAmountMultiplier,   2,        1,        maxMultiplier)            \
    X (integer,   vowelAmountMultuplier,     2,        1,        maxMultiplier)            \
    X (integer,   voiceType,                 1,        0,        maxVoiceType)
// clang-format on

namespace settings
{
/** The rows by name: `rows::pbRange.maximum`. */
namespace rows
{
#define VOZOZ_SETTING_ROW(kind, member, initial, low, high)                                        \
    inline constexpr Row<ValueType<Kind::kind>> member { #member, Kind::kind, initial, low, high };
VOZOZ_PLAIN_SETTINGS (VOZOZ_SETTING_ROW)
#undef VOZOZ_SETTING_ROW
} // namespace rows

/** The rows by number, in table order. */
enum Id
{
#define VOZOZ_SETTING_ID(kind, member, ...) member,
    VOZOZ_PLAIN_SETTINGS (VOZOZ_SETTING_ID)
#undef VOZOZ_SETTING_ID
        count
};

/** The keys of the rows by number. */
inline constexpr const char* keys[] = {
#define VOZOZ_SETTING_KEY(kind, member, ...) #member,
    VOZOZ_PLAIN_SETTINGS (VOZOZ_SETTING_KEY)
#undef VOZOZ_SETTING_KEY
};

/** Calls visitor (row, member) for every setting of a settings object, in table order. */
template <typename Settings, typename Visitor>
void forEach (Settings& settings, Visitor&& visitor)
{
#define VOZOZ_VISIT_SETTING(kind, member, ...) visitor (rows::member, settings.member);
    VOZOZ_PLAIN_SETTINGS (VOZOZ_VISIT_SETTING)
#undef VOZOZ_VISIT_SETTING
}

/** Calls visitor (row, member) for one setting of a settings object. */
template <typename Settings, typename Visitor>
void visit (Settings& settings, Id id, Visitor&& visitor)
{
    switch (id)
    {
#define VOZOZ_VISIT_SETTING(kind, member, ...)                                                     \
    case member:                                                                                   \
        visitor (rows::member, settings.member);                                                   \
        break;
        VOZOZ_PLAIN_SETTINGS (VOZOZ_VISIT_SETTING)
#undef VOZOZ_VISIT_SETTING
        case count:
            break;
    }
}

/** The vowel order, saved as vowelOrder0 to vowelOrder4: the vowel slot sounding at each point
    of the vowel axis, by default each point's own. */
inline constexpr int numVowelPoints = formantFilter::numVowels;
inline constexpr const char* vowelOrderKey = "vowelOrder";
inline constexpr int maxVowelSlot = formantFilter::numVowels - 1;
} // namespace settings
