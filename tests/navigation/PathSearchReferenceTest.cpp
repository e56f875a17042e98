// The search takes shortcuts (a prepared neighbour table, the grid's short rows, neighbours weighed a
// group at a time, a heap that sinks its top item late); none may change a single path or a single
// step of the exploring mode. Here the search is written out the plain way, node by node with a
// swapping binary heap and a hash set for the closed nodes, and both of the real search's forms must
// return exactly what it returns, ties included, on open ground (ties everywhere), among towers and
// obstacles, and from unwalkable starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "GridFixtures.h"
#include "navigation/Grid.h"
#include "navigation/PlanarDistance.h"
#include "navigation/ZekPathFinder.h"

namespace {

// One node's search fields, kept apart from the grid so nothing of the real search is shared.
struct PlainNode {
  float g = 0.0f;
  float h = 0.0f;
  int parent = -1;
  int heapIndex = 0;
};

class PlainSearch {
 public:
  explicit PlainSearch(const Grid& grid) : grid_(grid), fields_(grid.nodes.size()), items_(grid.nodes.size(), -1) {}

  // The nodes' indexes, as the real search returns them.
  std::vector<int> FindPath(int start, int target, bool fullPath) {
    std::vector<int> result;
    // A new heap for each search, as written: a slot left from an earlier search would pass for
    // membership.
    std::fill(items_.begin(), items_.end(), -1);
    count_ = 0;
    std::unordered_set<int> closed;
    fields_[start].g = 0.0f;
    Add(start);
    while (count_ > 0) {
      const int current = RemoveFirst();
      closed.insert(current);
      if (!fullPath && current != start) result.push_back(current);
      if (current == target) {
        std::vector<int> path;
        for (int n = target; n != start; n = fields_[n].parent) path.insert(path.begin(), n);
        return path;
      }
      for (const ZekNode* neighbour : grid_.nodes[current].neighbours) {
        const int n = static_cast<int>(neighbour - grid_.nodes.data());
        if (closed.contains(n)) continue;
        const float newCost = fields_[current].g + PlanarDistance(neighbour->Position(), Position(current));
        const bool open = Contains(n);
        if (newCost < fields_[n].g || !open) {
          fields_[n].g = newCost;
          fields_[n].h = PlanarDistance(neighbour->Position(), Position(target));
          fields_[n].parent = current;
          if (!open) {
            Add(n);
          } else {
            SortUp(n);
          }
        }
      }
    }
    return result;
  }

 private:
  Vec3 Position(int n) const { return grid_.nodes[static_cast<std::size_t>(n)].Position(); }
  int CompareTo(int a, int b) const {
    const float fa = fields_[a].g + fields_[a].h;
    const float fb = fields_[b].g + fields_[b].h;
    int c = (fa > fb) - (fa < fb);
    if (c == 0) c = (fields_[a].h > fields_[b].h) - (fields_[a].h < fields_[b].h);
    return -c;
  }
  bool Contains(int n) const { return items_[fields_[n].heapIndex] == n; }
  void Swap(int a, int b) {
    items_[fields_[a].heapIndex] = b;
    items_[fields_[b].heapIndex] = a;
    std::swap(fields_[a].heapIndex, fields_[b].heapIndex);
  }
  void Add(int n) {
    fields_[n].heapIndex = count_;
    items_[count_] = n;
    SortUp(n);
    ++count_;
  }
  int RemoveFirst() {
    const int first = items_[0];
    --count_;
    items_[0] = items_[count_];
    fields_[items_[0]].heapIndex = 0;
    SortDown(items_[0]);
    return first;
  }
  void SortUp(int n) {
    while (true) {
      const int parent = items_[(fields_[n].heapIndex - 1) / 2];
      if (CompareTo(n, parent) <= 0) return;
      Swap(n, parent);
    }
  }
  void SortDown(int n) {
    while (true) {
      const int left = 2 * fields_[n].heapIndex + 1;
      const int right = left + 1;
      if (left >= count_) return;
      int child = left;
      if (right < count_ && CompareTo(items_[left], items_[right]) < 0) child = right;
      if (CompareTo(n, items_[child]) >= 0) return;
      Swap(n, items_[child]);
    }
  }

  const Grid& grid_;
  std::vector<PlainNode> fields_;
  std::vector<int> items_;
  int count_ = 0;
};

std::vector<int> Indexes(const Grid& grid, const std::vector<ZekNode*>& nodes) {
  std::vector<int> indexes;
  for (const ZekNode* n : nodes) indexes.push_back(static_cast<int>(n - grid.nodes.data()));
  return indexes;
}

struct ReferenceCase {
  const char* name;
  ENUM_Device_Type device;
  int pixelWidth;
  int pixelHeight;
  int towers;
  int obstacles;
  unsigned seed;
};

class PathSearchReferenceTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(PathSearchReferenceTest, BothFormsReturnWhatThePlainSearchReturns) {
  const ReferenceCase& c = GetParam();
  std::mt19937 rng(c.seed);
  GridLayout layout = gridtest::ScreenLayout(c.device, c.pixelWidth, c.pixelHeight);
  const Grid blank(layout);
  const auto pick = [&rng](int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng); };
  const auto anywhere = [&] { return gridtest::CellCentre(blank, pick(blank.width), pick(blank.height)); };
  for (int i = 0; i < c.towers; ++i) (i % 2 ? layout.enemyTowers : layout.neutralTowers).push_back(anywhere());
  for (int i = 0; i < c.obstacles; ++i) layout.walls.push_back(anywhere());
  Grid grid(layout);
  PlainSearch plain(grid);

  const int count = static_cast<int>(grid.nodes.size());
  // Corner to corner first (the grid rows' first and last cells have candidates past the node list),
  // then anywhere: now and then out of reach of the target or from blocked ground.
  const int corners[] = {0, grid.width - 1, count - grid.width, count - 1};
  for (int q = 0; q < 34; ++q) {
    const int start = q < 4 ? corners[q] : pick(count);
    const int target = q < 4 ? corners[3 - q] : pick(count);
    for (const bool fullPath : {true, false}) {
      const std::vector<int> expected = plain.FindPath(start, target, fullPath);
      const std::string what = std::string(c.name) + " query " + std::to_string(q) + (fullPath ? " path" : " explored");
      ASSERT_EQ(Indexes(grid, grid.FindPath(start, target, fullPath)), expected) << what << ", grid rows";
      ASSERT_EQ(Indexes(grid, ZekPathFinder::Instance().FindPath(grid.nodes, start, target, fullPath)), expected)
          << what << ", table rows";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, PathSearchReferenceTest,
    testing::Values(ReferenceCase{"OpenPhone", ENUM_Device_Type::Phone, 1080, 1920, 0, 0, 1},
                    ReferenceCase{"TowersAndObstaclesPhone", ENUM_Device_Type::Phone, 1080, 1920, 12, 30, 2},
                    ReferenceCase{"CrowdedTablet", ENUM_Device_Type::Tablet, 1536, 2048, 16, 80, 3},
                    ReferenceCase{"NarrowTablet", ENUM_Device_Type::Tablet, 300, 2048, 3, 10, 4}),
    [](const testing::TestParamInfo<ReferenceCase>& test) { return std::string(test.param.name); });

}  // namespace
