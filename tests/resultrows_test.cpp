// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include <gtest/gtest.h>

#include "window/resultrows.h"
#include "window/texts.h"

namespace {

// Compares exact strings to fix how four shown results become a tabbed line, a line with another
// decimal separator and a SYLK table, and how the copied box, note and tooltip texts read. The
// worked example feeds both the line and the SYLK tests.
const ShownResults workedExample{"26.29E+00", "-25.72E-01", "16.36E+01", "-18.18E+01"};

TEST(ResultRows, LineIsTheShownTextsBetweenTabs)
{
    EXPECT_EQ(resultsLine(workedExample), "26.29E+00\t-25.72E-01\t16.36E+01\t-18.18E+01");
    // Nothing to copy rather than three tabs, which would replace what the
    // user had copied before.
    EXPECT_EQ(resultsLine({}), "");
    // The empty results keep their tabs, so the last value stays in the fourth column.
    EXPECT_EQ(resultsLine({"", "", "", "11.40E-05"}), "\t\t\t11.40E-05");
}

// Tabs, signs and exponents pass through untouched. The last expected literal is split because a
// hex escape would otherwise swallow the digits 18E after it.
TEST(ResultRows, OnlyTheDecimalPointTakesTheSeparator)
{
    EXPECT_EQ(withDecimalSeparator("26.29E+00\t-25.72E-01", ","), "26,29E+00\t-25,72E-01");
    EXPECT_EQ(withDecimalSeparator("26.29E+00", "."), "26.29E+00");
    // Arabic's separator is two bytes in UTF-8.
    EXPECT_EQ(withDecimalSeparator("-18.18E+01", "\xD9\xAB"), "-18\xD9\xAB"
                                                              "18E+01");
}

TEST(ResultRows, SylkCellsHoldTheShownValuesInFewestDigits)
{
    // The exponent is worked into the number: -25.72E-01 becomes -2.572 and 16.36E+01 becomes
    // 163.6.
    EXPECT_EQ(sylkTable(workedExample), "ID;PZeltrovan\r\n"
                                        "C;Y1;X1;K26.29\r\n"
                                        "C;Y1;X2;K-2.572\r\n"
                                        "C;Y1;X3;K163.6\r\n"
                                        "C;Y1;X4;K-181.8\r\n"
                                        "E\r\n");
    // Zero loses its exponent, and very large or small values keep one with a single digit before
    // the point, so -99.99E+99 turns into -9.999e+100.
    EXPECT_EQ(sylkTable({"00.00E+00", "-99.99E+99", "10.00E-05", "12.35E+300"}),
              "ID;PZeltrovan\r\nC;Y1;X1;K0\r\nC;Y1;X2;K-9.999e+100\r\nC;Y1;X3;K1e-04\r\n"
              "C;Y1;X4;K1.235e+301\r\nE\r\n");
    // An empty result has no cell; the others keep their columns.
    EXPECT_EQ(sylkTable({"", "", "16.36E+01", ""}), "ID;PZeltrovan\r\nC;Y1;X3;K163.6\r\nE\r\n");
}

TEST(Texts, CopiedBoxHasTitleTextAndButtonsBetweenRules)
{
    // Three blanks follow the button's label, and lines end in a bare \n, unlike the table's \r\n.
    const std::string buttons[] = {"OK"};
    EXPECT_EQ(copiedBoxText("Zeltrovan", "Hai dimenticato", buttons),
              "---------------------------\nZeltrovan\n"
              "---------------------------\nHai dimenticato\n"
              "---------------------------\nOK   \n"
              "---------------------------\n");
}

TEST(Texts, NoteKeepsItsRunOfBlanksBetweenTheSentences)
{
    const std::string note = noteText();
    // Building the 44 blanks by count keeps the expected run readable and exact.
    EXPECT_TRUE(note.starts_with("Adattamento immagine: ZI1 = Ze ;  ZI2 = ZL" +
                                 std::string(44, ' ') + "I risultati"));
    EXPECT_TRUE(
        note.ends_with("\" Calcola \" , verranno visulizzati con un certo ritardo: attendere."));
}

TEST(Texts, TooltipNamesBothCopyKeys)
{
    // Each key is searched together with its action, so swapping the two arguments would fail.
    const std::string tip = resultTooltip("Ctrl+Shift+C", "Ctrl+Shift+F");
    EXPECT_NE(tip.find("Ctrl+Shift+C: copia i quattro risultati."), std::string::npos);
    EXPECT_NE(tip.find("Ctrl+Shift+F: li copia per il foglio di calcolo"), std::string::npos);
}

} // namespace
