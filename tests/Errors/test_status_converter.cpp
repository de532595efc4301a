// Reply status -> exception code, and the line the conversion logs.
#include "Errors/StatusConverter.h"
#include "Errors/VeltoException.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace {

// The array reference admits only literals of four characters plus the terminator, and just the
// four characters are copied. The converter thus gets a category without a closing zero and must
// not read it as a C string.
int Convert(const char (&category)[5], std::uint32_t status) {
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(category[i]);
    // The converter takes a signed status, so 0x80000000 arrives as -2147483648 and 0xFFFFFFFF as
    // -1.
    const auto number = static_cast<std::int32_t>(status);
    return CStatusConverter::Convert(bytes, &number);
}

// Bits with a code of their own; every other bit of an error category maps
// to -9999.
const std::map<int, int> kEr1 = {{0, -9985},  {1, -9984},  {13, -9938}, {14, -9983}, {17, -9982},
                                 {18, -9981}, {23, -9980}, {25, -9979}, {29, -9978}};
// Bits 27 and 28 share -9956. Bits 5, 8, 9, 13 and 19 have no entry and are expected as -9999.
const std::map<int, int> kEr2 = {{0, -9977},  {1, -9976},  {2, -9975},  {3, -9974},  {4, -9973},  {6, -9972},
                                 {7, -9971},  {10, -9970}, {11, -9969}, {12, -9968}, {14, -9963}, {15, -9967},
                                 {16, -9966}, {17, -9965}, {18, -9962}, {20, -9991}, {21, -9961}, {22, -9964},
                                 {23, -9960}, {24, -9959}, {25, -9958}, {26, -9957}, {27, -9956}, {28, -9956},
                                 {29, -9955}, {30, -9954}, {31, -9953}};
const std::map<int, int> kEr3 = {{0, -9950}, {1, -9947}, {2, -9946}, {3, -9945},  {4, -9944},  {5, -9943},
                                 {6, -9942}, {7, -9941}, {8, -9940}, {9, -9937}, {10, -9937}, {11, -9937}};
// Left empty on purpose: all 32 bits of this category are then expected to give -9999.
const std::map<int, int> kEr4 = {};

TEST(StatusConverter, EverySingleBitOfEveryErrorCategory) {
    struct Category {
        const char (&name)[5];
        const std::map<int, int>& codes;
    };
    const Category categories[] = {{"ER1 ", kEr1}, {"ER2 ", kEr2}, {"ER3 ", kEr3}, {"ER4 ", kEr4}};
    for (const Category& c : categories) {
        // The shift below is done on an unsigned value, so bit 31 is reached without overflowing a
        // signed int.
        for (int bit = 0; bit < 32; ++bit) {
            const auto it = c.codes.find(bit);
            const int expected = it != c.codes.end() ? it->second : -9999;
            EXPECT_EQ(Convert(c.name, std::uint32_t{1} << bit), expected) << c.name << " bit " << bit;
        }
    }
}

TEST(StatusConverter, TablesHoldOneRowPerBitAndATerminator) {
    const char* names[] = {"ER1 ", "ER2 ", "ER3 ", "ER4 "};
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(std::string(StatusConversionTables[t].category, 4), names[t]);
        for (int k = 0; k < 32; ++k) {
            EXPECT_EQ(static_cast<std::uint32_t>(StatusConversionTables[t].rows[k].status), std::uint32_t{1} << k);
        }
        // Row 32, behind the 32 bit rows, marks the end with -1. That is the same pattern as
        // status 0xFFFFFFFF, which must still come out as -9999 and not match this row.
        EXPECT_EQ(StatusConversionTables[t].rows[32].status, -1);
    }
}

TEST(StatusConverter, StatusIsComparedWholeNotBitByBit) {
    struct Case {
        const char (&category)[5];
        std::uint32_t status;
        int expected;
    };
    // A status matches a row only as a whole. 0x00100000 is bit 20 and gives -9991, but with bit 0
    // added it equals no row and gives -9999, not -9991 or the -9977 of bit 0. Even 0x00000E00,
    // bits 9 to 11 that each give -9937 alone, falls back to -9999.
    const Case cases[] = {
        {"ER2 ", 0x00100000, -9991},
        {"ER2 ", 0x00100001, -9999},  // two bits
        {"ER2 ", 0x18000000, -9999},  // both not-supported bits together
        {"ER2 ", 0, -9999},
        {"ER2 ", 0xFFFFFFFF, -9999},  // the terminator's value is no status
        {"ER1 ", 0x00002000, -9938},
        {"ER1 ", 0x00000003, -9999},
        {"ER3 ", 0x00000E00, -9999},
        {"ER3 ", 0x00000400, -9937},
        {"ER4 ", 0, -9999},
        {"ER4 ", 1, -9999},
        {"ER4 ", 0x80000000, -9999},
    };
    for (const Case& c : cases) EXPECT_EQ(Convert(c.category, c.status), c.expected) << c.category << " " << c.status;
}

TEST(StatusConverter, OtherCategoriesPassTheStatusThrough) {
    struct Case {
        const char (&category)[5];
        std::uint32_t status;
    };
    // The category must match in all four bytes: another last character, a zero in place of the
    // blank, lower case or a shifted position each make it a different category, whose status is
    // returned unchanged.
    const Case cases[] = {{"    ", 0},          {"    ", 5},          {"OK  ", 0},   {"ER1X", 0x1},
                          {"ER1\0", 0x1},       {"er2 ", 0x00100000}, {"WR1 ", 0x40}, {"ER5 ", 7},
                          {" ER1", 0xFFFFFFFF}};
    for (const Case& c : cases) {
        EXPECT_EQ(Convert(c.category, c.status), static_cast<std::int32_t>(c.status)) << '"' << c.category << '"';
    }
}

TEST(StatusConverter, NullArgumentsAreNoStatus) {
    const std::int32_t status = 5;
    // A null category counts as none of the error categories, so the status comes back as it is.
    EXPECT_EQ(CStatusConverter::Convert(nullptr, &status), 5);
    const unsigned char er2[4] = {'E', 'R', '2', ' '};
    // With an error category, a null status gives the same -9999 as a status without a row.
    EXPECT_EQ(CStatusConverter::Convert(er2, nullptr), -9999);
}

TEST(StatusConverter, LogsEachConversionAtInfo) {
    // The capture is set up before the conversions so that their lines land in the file it reads.
    velto::test::MondayLogCapture capture(LOG_INFO);
    Convert("ER2 ", 0x00100000);
    Convert("    ", 5);
    Convert("ER1 ", 0x80000000);
    // Each line shows the status as signed decimal and as eight hex digits, so 0x80000000 reads
    // -2147483648(80000000). The category is printed with its trailing blank, hence two spaces
    // after ER2.
    EXPECT_EQ(velto::test::MondayLogCapture::Read(capture.MondayFile()),
              "2026-12-21 08:09:10 [SDK] INFO (CStatusConverter) category=ER2  status=1048576(00100000) -> -9991\r\n"
              "2026-12-21 08:09:10 [SDK] INFO (CStatusConverter) category=     status=5(00000005) -> 5\r\n"
              "2026-12-21 08:09:10 [SDK] INFO (CStatusConverter) category=ER1  status=-2147483648(80000000) -> "
              "-9999\r\n");
}

TEST(StatusConverter, DebugLineNamesTheConverter) {
    velto::test::MondayLogCapture capture(LOG_DEBUG);
    Convert("ER3 ", 1);
    const std::string text = velto::test::MondayLogCapture::Read(capture.MondayFile());
    // Searches for the line instead of comparing the whole file, so other text around it at debug
    // level doesn't matter. The conversion itself is still logged as INFO.
    EXPECT_NE(text.find("INFO (CStatusConverter) category=ER3  status=1(00000001) -> -9950\r\n"), std::string::npos)
        << text;
}

}  // namespace
