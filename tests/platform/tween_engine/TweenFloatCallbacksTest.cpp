// The table of float update callbacks: cells that keep a running callable until its call returns.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/tween_engine/TweenFloatCallbacks.h"

namespace sw::platform::test {
namespace {

using Cells = TweenFloatCallbacks;

TEST(TweenFloatCallbacksTest, AStoredCallbackGetsTheValueAndAnEmptyOneLetsTheCellGo) {
    Cells cells;
    float got = 0;
    const std::uint32_t cell = cells.Store(Cells::NONE, [&](float v) { got = v; });
    ASSERT_NE(cell, Cells::NONE);
    cells.Call(cell, 0.25f);
    EXPECT_EQ(got, 0.25f);
    // Storing into an idle cell keeps the cell.
    EXPECT_EQ(cells.Store(cell, [&](float v) { got = -v; }), cell);
    cells.Call(cell, 0.5f);
    EXPECT_EQ(got, -0.5f);
    EXPECT_EQ(cells.Store(cell, nullptr), Cells::NONE);
    EXPECT_EQ(cells.CellsInUse(), 0u);
}

TEST(TweenFloatCallbacksTest, ACallbackLetGoWhileItRunsKeepsItsCapturesUntilItReturns) {
    Cells cells;
    std::uint32_t cell = Cells::NONE;
    std::vector<int> seen;
    // The captures live on the heap, so the sanitizer sees a callable destroyed under its call.
    auto marks = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3});
    cell = cells.Store(Cells::NONE, [&, marks](float) {
        cells.Release(cell);
        // Whoever takes a cell now must not be given this one.
        const std::uint32_t other = cells.Store(Cells::NONE, [](float) {});
        EXPECT_NE(other, cell);
        seen = *marks;
    });
    const std::weak_ptr<std::vector<int>> watch = marks;
    marks.reset();
    cells.Call(cell, 1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(watch.expired());  // destroyed once its call returned
    EXPECT_EQ(cells.CellsInUse(), 1u);
}

TEST(TweenFloatCallbacksTest, ACallbackReplacedWhileItRunsMovesToANewCellAndIsNotCalledFromInside) {
    Cells cells;
    std::uint32_t cell = Cells::NONE;
    int outer = 0;
    int inner = 0;
    cell = cells.Store(Cells::NONE, [&](float) {
        ++outer;
        cells.Call(cell, 2);  // not re-entered
        cell = cells.Store(cell, [&](float) { ++inner; });
    });
    const std::uint32_t first = cell;
    cells.Call(cell, 1);
    EXPECT_EQ(outer, 1);
    EXPECT_NE(cell, first);
    cells.Call(cell, 1);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(cells.CellsInUse(), 1u);
}

TEST(TweenFloatCallbacksTest, CellsOfManyCallbacksStayPutAsTheTableGrows) {
    Cells cells;
    std::vector<std::uint32_t> held;
    std::vector<float> got(300, 0);
    held.push_back(cells.Store(Cells::NONE, [&](float v) {
        // Growing the table under a running callback leaves that callback where it is.
        for (int i = 1; i < 300; ++i)
            held.push_back(
                cells.Store(Cells::NONE, [&got, i](float w) { got[static_cast<std::size_t>(i)] = w; }));
        got[0] = v;
    }));
    cells.Call(held[0], 7);
    for (std::size_t i = 1; i < held.size(); ++i)
        cells.Call(held[i], static_cast<float>(i));
    EXPECT_EQ(got[0], 7);
    EXPECT_EQ(got[299], 299);
    EXPECT_EQ(cells.CellsInUse(), 300u);
}

}  // namespace
}  // namespace sw::platform::test
