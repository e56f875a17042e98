#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/core/WorkerPool.h"

namespace {

// Every index runs exactly once per batch, on a worker number within the pool, batch after batch,
// and a pool without helpers runs everything on the caller.
TEST(WorkerPoolTest, EveryPieceRunsOnceOnAKnownWorker) {
  for (const int helpers : {0, 1, 3}) {
    WorkerPool pool(helpers);
    ASSERT_EQ(pool.Workers(), helpers + 1);
    for (const int count : {0, 1, 7, 500}) {
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
      std::atomic<bool> badWorker{false};
      pool.ForEach(count, [&](int worker, int index) {
        if (worker < 0 || worker >= pool.Workers()) badWorker = true;
        runs[static_cast<std::size_t>(index)].fetch_add(1);
      });
      EXPECT_FALSE(badWorker) << helpers << " helpers, " << count << " pieces";
      for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << "piece " << i;
    }
  }
}

}  // namespace
