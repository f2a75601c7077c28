/*
 * Checks the hysteresis loss, the eddy current loss and their sum at ordinary, zero and
 * overflowing inputs. The parts are compared by digits, while the total is mostly compared as the
 * exact text formatFree gives it, leading space included.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Digits.h"
#include "NumberText.h"
#include "Steinmetz.h"

using corecat::steinmetzLoss;

namespace {

TEST(SteinmetzLoss, TheLossAt10Kilogauss) {
    // The eddy figures here fit 2.2e-5 times the square of thickness x frequency x induction: 0.35
    // x 50 x 10 = 175, squared 30625, gives 0.67375.
    const auto loss = steinmetzLoss(1.5f, 10, 50, 0.35f);
    EXPECT_TRUE(hasDigits(loss.hysteresis, "1.8839"));
    EXPECT_TRUE(hasDigits(loss.eddyCurrent, "0.67375"));
    EXPECT_TRUE(hasDigits(loss.total, "2.5577"));
    EXPECT_EQ(console::formatFree(loss.total), " 2.557665");
}

TEST(SteinmetzLoss, ZeroInductionGivesNoLoss) {
    struct Case {
        float eta, frequency, thickness;
    } cases[] = {{1.5f, 50, 0.35f}, {4.2f, 60, 0.5f}, {1, 400, 1}, {0, 0, 0}};
    // The last row has every other input at zero too, so no part may turn into a NaN.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eta);
        const auto loss = steinmetzLoss(c.eta, 0, c.frequency, c.thickness);
        EXPECT_EQ(loss.hysteresis, 0);
        EXPECT_EQ(loss.eddyCurrent, 0);
        EXPECT_EQ(loss.total, 0);
    }
}

TEST(SteinmetzLoss, ZeroThicknessLeavesTheHysteresisAlone) {
    const auto loss = steinmetzLoss(1.5f, 10, 50, 0);
    EXPECT_EQ(loss.eddyCurrent, 0);
    // Exact equality holds because adding a zero eddy part changes no bit of the hysteresis.
    EXPECT_EQ(loss.total, loss.hysteresis);
    EXPECT_EQ(console::formatFree(loss.total), " 1.883915");
}

TEST(SteinmetzLoss, ValuesInSinglePrecision) {
    // Each part is rounded to single precision before the sum.
    struct Case {
        const char* name;
        float eta, b, f, t;
        const char *hysteresis, *eddy, *freeTotal;
    } cases[] = {
        {"ordinarySheet", 4.2f, 12, 60, 0.5f, "8.474040", "2.851200", " 11.32524"},
        {"threePercentSilicon", 1.25f, 15, 400, 0.1f, "24.02791", "7.92000", " 31.94791"},
        {"smallLossInExponentForm", 1, 1, 1, 0, "0.000630957", "0", " 6.309574E-04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto loss = steinmetzLoss(c.eta, c.b, c.f, c.t);
        EXPECT_TRUE(hasDigits(loss.hysteresis, c.hysteresis));
        EXPECT_TRUE(hasDigits(loss.eddyCurrent, c.eddy));
        EXPECT_EQ(console::formatFree(loss.total), c.freeTotal);
    }
}

TEST(SteinmetzLoss, HugeInductionOverflowsWithoutTrap) {
    // At 3e30 the squared induction alone is near 1e61, far above the float limit of about 3.4e38,
    // so the total must become infinity and the call must still return.
    const auto loss = steinmetzLoss(1.5f, 3e30f, 50, 0.35f);
    EXPECT_TRUE(std::isinf(loss.total));
    EXPECT_EQ(console::formatFree(loss.total), " inf");
}

} // namespace
