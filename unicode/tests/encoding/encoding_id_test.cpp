// Packing, unpacking and the limits of the encoding identifiers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "encoding_id.h"

// Checks how encoding identifiers are packed into one number, which values are refused and what
// the exceptions report. A text identifier keeps its base encoding in the low 12 bits and up to
// three variations in five-bit fields above them, while a list of variations has four such fields
// starting at bit 0. The tests construct identifiers from raw values, then append variations one
// at a time and take them apart again. Going past the limit must throw and leave the identifier as
// it was.
TEST(EncodingId, WellFormedness) {
  struct Case {
    unsigned long value;
    bool valid;
  } textCases[] = {
      {0, true},
      {190, true},
      {191, false},
      {0xFFF, false},
      {2 | 10 << 12, false},
      {2 | 3 << 17, true},
      {2 | 1 << 12 | 3 << 17 | 9 << 22, true},
      {2 | 1ul << 12 | 1ul << 17 | 1ul << 22 | 1ul << 27, false},
      {9 << 12, true},
  };
  for (const Case& c : textCases) {
    if (c.valid) {
      EXPECT_NO_THROW(TextEncodingID{c.value}) << c.value;
    } else {
      try {
        TextEncodingID id(c.value);
        ADD_FAILURE() << "accepted 0x" << std::hex << c.value;
      } catch (const TextEncodingID::Malformed& e) {
        EXPECT_EQ(e.GetID(), c.value);
        char text[64];
        std::snprintf(text, sizeof text, "malformed EncodingVariationID 0x%08lx", c.value);
        EXPECT_STREQ(e.what(), text);
      }
    }
  }
  // Four five-bit fields, each holding 0 to 9; a 10 is refused, and so is a fifth number at bit
  // 20. An empty first field before a used one is accepted, as in 3 << 5.
  Case variationCases[] = {{0, true},
                           {9, true},
                           {10, false},
                           {1 | 2 << 5 | 3 << 10 | 4 << 15, true},
                           {1 | 2 << 5 | 3 << 10 | 4 << 15 | 5 << 20, false},
                           {3 << 5, true}};
  for (const Case& c : variationCases) {
    if (c.valid)
      EXPECT_NO_THROW(EncodingVariationID{c.value}) << c.value;
    else
      EXPECT_THROW(EncodingVariationID{c.value}, EncodingVariationID::Malformed) << c.value;
  }
}

TEST(EncodingId, AppendingVariations) {
  TextEncodingID utf16 = TextEncodingID::UTF16();
  TextEncodingID bom = utf16 + EncodingVariationID::ByteOrderMark();
  // The first variation, 1, lands at bit 12: 2 | 1 << 12 is 0x1002.
  EXPECT_EQ(static_cast<unsigned long>(bom), 0x1002ul);
  TextEncodingID bomUtf8 = bom + EncodingVariationID::UTF8();
  // The second takes the next field, and 3 << 17 adds 0x60000.
  EXPECT_EQ(static_cast<unsigned long>(bomUtf8), 0x61002ul);
  // Taking the variations out moves them down 12 bits, giving 1 | 3 << 5, which is 0x61.
  EXPECT_EQ(static_cast<unsigned long>(bomUtf8.GetVariationIDs()), 0x61ul);
  EXPECT_EQ(static_cast<unsigned long>(bomUtf8.GetBaseEncodingID()), 2ul);
  EXPECT_EQ(bomUtf8.GetVariationIDs().GetFirstVariationID(), EncodingVariationID::ByteOrderMark());
  // Dropping the first number shifts the others down one field, so the list left equals a plain
  // UTF8.
  EXPECT_EQ(bomUtf8.GetVariationIDs().GetRemainingVariationIDs(), EncodingVariationID::UTF8());

  TextEncodingID three = bomUtf8 + EncodingVariationID::BigEndian();
  // The third number belongs in bits 22 to 26. Here 4 << 22 gives 0x01061002, the value quoted in
  // the message below.
  EXPECT_LT(static_cast<unsigned long>(three), 1ul << 27);
  EXPECT_GE(static_cast<unsigned long>(three), 1ul << 22);
  TextEncodingID before = three;
  try {
    three += EncodingVariationID::Java();
    ADD_FAILURE() << "a fourth variation was accepted";
  } catch (const TextEncodingID::TooManyVariations& e) {
    EXPECT_EQ(e.GetTextEncodingID(), static_cast<unsigned long>(before));
    EXPECT_EQ(e.GetEncodingVariationID(), 7ul);
    EXPECT_EQ(std::string(e.what()),
              "adding TextEncodingID 0x01061002 and EncodingVariationID 0x00000007 would "
              "exceed the maximum number of variations");
  }
  // The failed addition must not have changed its left operand.
  EXPECT_EQ(three, before);

  // None uses no field, so it can be added even when all three are taken.
  EXPECT_EQ(three + EncodingVariationID::None(), three);
  EXPECT_EQ(static_cast<unsigned long>(TextEncodingID::Unknown() + EncodingVariationID::UTF8()),
            3ul << 12);
  EXPECT_EQ(static_cast<unsigned long>(TextEncodingID::CCSID1390()), 190ul);
  EXPECT_EQ(TextEncodingID::Unicode(), TextEncodingID::Unicode20());
  EXPECT_EQ(static_cast<unsigned long>(TextEncodingID::UTF32()), 169ul);
  EXPECT_EQ(static_cast<unsigned long>(TextEncodingID::PC8CodePage437()), 31ul);
}

TEST(EncodingId, VariationListsHoldFourNumbers) {
  EncodingVariationID list = EncodingVariationID::UTF7();
  list += EncodingVariationID::UTF8();
  list += EncodingVariationID::BigEndian();
  list += EncodingVariationID::HPPrinter();
  // The numbers stand in the order they were added, the first in the lowest field.
  EXPECT_EQ(static_cast<unsigned long>(list), 2ul | 3 << 5 | 4 << 10 | 8 << 15);
  try {
    // All four fields are in use, so even a valid number, 9, has no place left.
    list + EncodingVariationID::UTF8EBCDIC();
    ADD_FAILURE() << "a fifth number was accepted";
  } catch (const EncodingVariationID::TooManyVariations& e) {
    EXPECT_EQ(e.GetBaseVariationID(), static_cast<unsigned long>(list));
    EXPECT_EQ(e.GetAdditionalVariationID(), 9ul);
  }
  EXPECT_EQ(list + EncodingVariationID::None(), list);
  EXPECT_EQ(EncodingVariationID::None() + EncodingVariationID::Java(), EncodingVariationID::Java());
}
