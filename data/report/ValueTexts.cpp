/*
 * Turns numbers into slot texts in a plain loop, and picks between that loop and the AVX2 writer
 * by what the processor has.
 */
#include "ValueTexts.h"

#include "DecimalText.h"
#include "ProcessorFeatures.h"

void ValueTexts::Write(const std::int32_t* Values, std::int32_t Count, Slot* Slots) {
    static_assert(DecimalText::kRoom + 1 < sizeof(Slot::Text));
    for (std::int32_t I = 0; I < Count; ++I) {
        char* End = DecimalText::Write(Values[I], Slots[I].Text);
        *End++ = '\n';
        // The length counts the line end too: 42 becomes "42\n" with length 3.
        Slots[I].Text[Slot::kLengthAt] = static_cast<char>(End - Slots[I].Text);
    }
}

ValueTexts::Writer ValueTexts::Fastest() { return HasAvx2() ? WriteAvx2 : Write; }
