// SPDX-License-Identifier: GPL-3.0-or-later
// How the printed journal lies on its pages: the chart and the summary under the last rows when
// they fit there, else on a page of their own.
#include <gtest/gtest.h>

#include "JournalPrint.h"

namespace {

TEST(JournalPrintTest, TheChartGoesUnderTheLastRowsWhenItFits) {
    const struct {
        const char* name;
        int rows;
        double pageLines, chartLines;
        CPrintPlan plan;
    } cases[] = {
        // 4.5 heading lines + 7 rows + 5 foot rows + 1 = 17.5; 17.5 + 30 ≤ 60.
        {"a class of seven", 7, 60, 30, {1, true}},
        {"exactly filling the page", 7, 47.5, 30, {1, true}},
        {"half a line short", 7, 47, 30, {1, false}},
        {"forty rows leave no room", 40, 60, 30, {1, false}},
        {"a second page of one row", 41, 60, 30, {2, true}},
        {"eighty-one rows", 81, 60, 30, {3, true}},
        {"no rows", 0, 60, 30, {1, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CPrintPlan plan = PlanPrint(c.rows, 5, c.pageLines, c.chartLines);
        EXPECT_EQ(plan, c.plan);
        EXPECT_EQ(plan.Pages(), c.plan.tablePages + (c.plan.chartBeside ? 0 : 1));
    }
}

}  // namespace
