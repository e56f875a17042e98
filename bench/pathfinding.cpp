/*
 * Times grid construction, path searches and cached path requests on one shipped phone level, and
 * runs the same searches through Boost.Graph where that library is built in. Tower positions
 * become cell-index queries, which RunZek and RunBoost repeat inside the timed loop on grids built
 * beforehand. With Boost, main first compares path costs and stops with exit code 1 if they
 * disagree. The benchmarks then run through a reporter that keeps their times by name, and the
 * closing summary looks those names up.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PhoneLevel.h"
#include "navigation/Grid.h"
#include "support/BenchMain.h"

#ifdef TOWERHOLD_HAVE_BOOST_GRAPH
#include <boost/graph/astar_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/property_map/property_map.hpp>
#endif

// Path searches on the phone grid (1080 x 1920 screen, 75 x 134 cells) of a shipped level: level 10,
// whose row of obstacles across the middle leaves two gaps, so paths between the bottom and the top
// of the map go round it. Queries run from each tower's unit exit (its position + (0, -0.4)) to every
// other tower, as units do. The same queries run through Boost.Graph's A* on the same neighbour lists
// and costs; both must find paths of equal cost, and the run ends with the ratio of the two.
namespace {

// In world units: it is added to tower positions that Load has already scaled, so it is not scaled
// itself.
const Vec3 kUnitExit(0.0f, -0.4f);

using Level = PhoneLevel;

// Loaded on the first call and kept until the program ends, so callers may hold references into
// its layout and towers.
const Level& TheLevel() {
  static const Level level = PhoneLevel::Load("level_10.json");
  return level;
}

// Both are indices into Grid::nodes, so a query is only meaningful for a grid with the same
// dimensions as the one it was made from.
struct Query {
  int start;
  int target;
};

int CellIndex(const Grid& grid, Vec3 p) {
  int x = 0;
  int y = 0;
  grid.GetXY(p, x, y);
  return grid.MatrixToInd(x, y);
}

// Both directions of a pair are kept because they are different trips: each starts at a unit exit
// but ends at a tower's own position. Nine towers would give 9 * 8 = 72 queries.
std::vector<Query> AllTowerPairs(const Grid& grid) {
  std::vector<Query> queries;
  const std::vector<Vec3>& towers = TheLevel().towers;
  for (std::size_t a = 0; a < towers.size(); ++a)
    for (std::size_t b = 0; b < towers.size(); ++b)
      if (a != b) queries.push_back({CellIndex(grid, towers[a] + kUnitExit), CellIndex(grid, towers[b])});
  return queries;
}

// The longest trip: from the friendly tower in the bottom-left corner to the enemy tower in the top right.
Query CrossMap(const Grid& grid) {
  // front() and back() follow the order of the towers in the level file, so reordering the file
  // changes the trip. Both sides need at least one tower.
  const GridLayout& layout = TheLevel().layout;
  return {CellIndex(grid, layout.friendlyTowers.front() + kUnitExit), CellIndex(grid, layout.enemyTowers.back())};
}

// A target cell walled in on all sides in the middle of the map: the search floods everything it can reach.
Grid WalledInTargetGrid(int& target) {
  Grid grid(TheLevel().layout);
  grid.SetNodesUnwalkableRect(36, 44, 38, 46);
  grid.nodes[grid.MatrixToInd(37, 45)].walkable = true;
  // Comes after the walkable flags are set, so that the lists reflect the wall. BoostGrid reads
  // only the neighbour lists, never the flags, so its search can fail only if the wall shows up
  // there.
  grid.SetNeighboursList();
  target = grid.MatrixToInd(37, 45);
  return grid;
}

// Sums the straight legs from the start cell through each node of the path. An empty path gives 0,
// the same as staying put, so SameCosts handles "no path" before calling this.
double PathCost(const Grid& grid, int start, const std::vector<ZekNode*>& path) {
  double cost = 0.0;
  Vec3 at = grid.nodes[start].Position();
  for (const ZekNode* n : path) {
    cost += Vec3::Distance(at, n->Position());
    at = n->Position();
  }
  return cost;
}

void BM_GridConstruction(benchmark::State& state) {
  const GridLayout& layout = TheLevel().layout;
  for (auto _ : state) {
    Grid grid(layout);
    benchmark::DoNotOptimize(grid.nodes.data());
  }
  state.SetLabel("phone 75 x 134, level 10");
}
BENCHMARK(BM_GridConstruction)->Unit(benchmark::kMicrosecond);

// One iteration runs the whole query list, so the reported time is for all queries together; main
// divides by their number to get the time per search.
void RunZek(benchmark::State& state, Grid& grid, const std::vector<Query>& queries) {
  std::size_t steps = 0;
  for (auto _ : state)
    for (const Query& q : queries) {
      const std::vector<ZekNode*> path = grid.FindPath(q.start, q.target, true);
      steps += path.size();
      benchmark::DoNotOptimize(path.data());
    }
  state.counters["searches"] = static_cast<double>(queries.size());
  benchmark::DoNotOptimize(steps);
}

void BM_FindPath_CrossMap(benchmark::State& state) {
  // Built before the loop, so its construction is not part of the measured time.
  Grid grid(TheLevel().layout);
  RunZek(state, grid, {CrossMap(grid)});
}
BENCHMARK(BM_FindPath_CrossMap)->Unit(benchmark::kMicrosecond);

void BM_FindPath_AllTowerPairs(benchmark::State& state) {
  Grid grid(TheLevel().layout);
  RunZek(state, grid, AllTowerPairs(grid));
}
BENCHMARK(BM_FindPath_AllTowerPairs)->Unit(benchmark::kMicrosecond);

void BM_FindPath_NoPath(benchmark::State& state) {
  int target = 0;
  Grid grid = WalledInTargetGrid(target);
  RunZek(state, grid, {{CrossMap(grid).start, target}});
}
BENCHMARK(BM_FindPath_NoPath)->Unit(benchmark::kMicrosecond);

// Through the grid: the first request searches, every repeat is served from the cache.
void BM_GetPathForUnit_Cached(benchmark::State& state) {
  // The benchmark library may call this function several times with growing iteration counts. Each
  // call starts with a new grid, so the hit and miss counters cover that call alone.
  Grid grid(TheLevel().layout);
  const GridLayout& layout = TheLevel().layout;
  const Vec3 from = layout.friendlyTowers.front() + kUnitExit;
  const Vec3 to = layout.enemyTowers.back();
  for (auto _ : state) benchmark::DoNotOptimize(grid.GetPathForUnit(from, to).data());
  state.counters["hits"] = grid.CacheHits();
  state.counters["misses"] = grid.CacheMisses();
}
BENCHMARK(BM_GetPathForUnit_Cached)->Unit(benchmark::kMicrosecond);

#ifdef TOWERHOLD_HAVE_BOOST_GRAPH

// The grid's neighbour lists as a Boost graph: same nodes, same edges, same Euclidean costs.
struct BoostGrid {
  using Graph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, float>;
  using Vertex = Graph::vertex_descriptor;

  // Copies positions and edges out of the grid, so later searches do not touch it. The work arrays
  // are sized here once, one entry per node, and reused by each search.
  explicit BoostGrid(const Grid& grid) : positions(grid.nodes.size()) {
    std::vector<std::pair<std::size_t, std::size_t>> edges;
    std::vector<float> weights;
    const ZekNode* base = grid.nodes.data();
    for (std::size_t i = 0; i < grid.nodes.size(); ++i) {
      positions[i] = grid.nodes[i].Position();
      for (const ZekNode* n : grid.nodes[i].neighbours) {
        // Neighbours are pointers into grid.nodes, so subtracting the start of that array gives
        // the node's index. Edges come out ordered by source node, which edges_are_sorted below
        // requires.
        edges.emplace_back(i, static_cast<std::size_t>(n - base));
        weights.push_back(Vec3::Distance(grid.nodes[i].Position(), n->Position()));
      }
    }
    graph = Graph(boost::edges_are_sorted, edges.begin(), edges.end(), weights.begin(), grid.nodes.size());
    predecessor.resize(grid.nodes.size());
    distance.resize(grid.nodes.size());
    rank.resize(grid.nodes.size());
    colour.resize(grid.nodes.size());
  }

  // Thrown to leave astar_search early; without it the search would go on until its queue is
  // empty, even after reaching the goal.
  struct FoundGoal {};
  struct StopAtGoal : boost::default_astar_visitor {
    Vertex goal;
    explicit StopAtGoal(Vertex g) : goal(g) {}
    // Called when a vertex leaves the queue. The straight-line estimate never exceeds the sum of
    // Euclidean edge lengths, so the goal's distance is final by then; stopping when it is first
    // discovered could return a longer route.
    void examine_vertex(Vertex v, const Graph&) const {
      if (v == goal) throw FoundGoal{};
    }
  };
  // Holds a pointer to the positions because Boost passes the heuristic by value, and copying the
  // whole vector would be costly.
  struct Euclid : boost::astar_heuristic<Graph, float> {
    const std::vector<Vec3>* positions;
    Vec3 goal;
    Euclid(const std::vector<Vec3>& p, Vertex g) : positions(&p), goal(p[g]) {}
    float operator()(Vertex v) const { return Vec3::Distance((*positions)[v], goal); }
  };

  // The path cost, or -1 when the goal cannot be reached.
  double Search(int start, int goal) {
    const auto index = boost::get(boost::vertex_index, graph);
    try {
      // This form of astar_search resets the maps for every vertex before it starts, so nothing
      // from the previous query leaks into this one.
      boost::astar_search(
          graph, static_cast<Vertex>(start), Euclid(positions, static_cast<Vertex>(goal)),
          boost::visitor(StopAtGoal(static_cast<Vertex>(goal)))
              .predecessor_map(boost::make_iterator_property_map(predecessor.begin(), index))
              .distance_map(boost::make_iterator_property_map(distance.begin(), index))
              .rank_map(boost::make_iterator_property_map(rank.begin(), index))
              .color_map(boost::make_iterator_property_map(colour.begin(), index))
              .weight_map(boost::get(boost::edge_bundle, graph)));
    } catch (const FoundGoal&) {
      return distance[goal];
    }
    // Reached only when the queue ran empty without the goal being examined.
    return -1.0;
  }

  Graph graph;
  std::vector<Vec3> positions;
  std::vector<Vertex> predecessor;
  std::vector<float> distance;
  std::vector<float> rank;
  std::vector<boost::default_color_type> colour;
};

// The graph is converted once, outside the timing. Search returns just the cost and leaves the
// route in the predecessor map, whereas RunZek's searches return a list of nodes.
void RunBoost(benchmark::State& state, const Grid& grid, const std::vector<Query>& queries) {
  BoostGrid boostGrid(grid);
  double total = 0.0;
  for (auto _ : state)
    for (const Query& q : queries) total += boostGrid.Search(q.start, q.target);
  state.counters["searches"] = static_cast<double>(queries.size());
  benchmark::DoNotOptimize(total);
}

void BM_BoostAstar_CrossMap(benchmark::State& state) {
  const Grid grid(TheLevel().layout);
  RunBoost(state, grid, {CrossMap(grid)});
}
BENCHMARK(BM_BoostAstar_CrossMap)->Unit(benchmark::kMicrosecond);

void BM_BoostAstar_AllTowerPairs(benchmark::State& state) {
  const Grid grid(TheLevel().layout);
  RunBoost(state, grid, AllTowerPairs(grid));
}
BENCHMARK(BM_BoostAstar_AllTowerPairs)->Unit(benchmark::kMicrosecond);

void BM_BoostAstar_NoPath(benchmark::State& state) {
  int target = 0;
  const Grid grid = WalledInTargetGrid(target);
  RunBoost(state, grid, {{CrossMap(grid).start, target}});
}
BENCHMARK(BM_BoostAstar_NoPath)->Unit(benchmark::kMicrosecond);

// Both searches must agree on the cost of every query before their speeds mean anything.
bool SameCosts() {
  Grid grid(TheLevel().layout);
  BoostGrid boostGrid(grid);
  std::vector<Query> queries = AllTowerPairs(grid);
  int walledIn = 0;
  Grid walled = WalledInTargetGrid(walledIn);
  BoostGrid boostWalled(walled);
  bool same = true;
  for (const Query& q : queries) {
    const std::vector<ZekNode*> path = grid.FindPath(q.start, q.target, true);
    // An empty path becomes -1 to match Search's failure value, so a query that neither search can
    // solve counts as agreement.
    const double ours = path.empty() ? -1.0 : PathCost(grid, q.start, path);
    const double theirs = boostGrid.Search(q.start, q.target);
    // PathCost adds up in double and Boost in float, so the sums can differ by rounding even for
    // the same route.
    if (std::fabs(ours - theirs) > 1e-4) {
      std::printf("cost differs from cell %d to %d: %.6f here, %.6f with Boost.Graph\n", q.start, q.target, ours, theirs);
      same = false;
    }
  }
  const int from = CrossMap(walled).start;
  const bool noPathAgrees = walled.FindPath(from, walledIn, true).empty() &&
                            boostWalled.Search(from, walledIn) < 0.0;
  if (!noPathAgrees) std::printf("the walled-in target is not unreachable for both searches\n");
  std::printf("%zu tower-to-tower queries: %s; walled-in target: %s\n", queries.size(),
              same ? "equal path costs" : "COSTS DIFFER", noPathAgrees ? "no path in both" : "MISMATCH");
  return same && noPathAgrees;
}

#endif

// Collects every run's time per iteration so the summary can set the two searches side by side.
class SummaryReporter : public GameBuildReporter {
 public:
  using GameBuildReporter::GameBuildReporter;
  void ReportRuns(const std::vector<Run>& runs) override {
    // Later runs under the same name overwrite earlier ones. The summary prints these figures as
    // microseconds, so each benchmark it names must be registered with kMicrosecond.
    for (const Run& run : runs) microseconds[run.benchmark_name()] = run.GetAdjustedRealTime();  // in the run's unit
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> microseconds;
};

}  // namespace

int main(int argc, char** argv) {
  // Read before Initialize, which removes the flags it recognises from argv.
  const bool colour = GameBuildReporter::ColourWanted(argc, argv);
  benchmark::Initialize(&argc, argv);
#ifdef TOWERHOLD_HAVE_BOOST_GRAPH
  if (!SameCosts()) return 1;
#endif
  SummaryReporter reporter(colour);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const auto& t = reporter.microseconds;
  // Returns -1 for a benchmark that did not run, for example one left out by a filter. 7200 us
  // over 72 searches gives 100 us.
  const auto perSearch = [&t](const std::string& name, double searches) {
    const auto it = t.find(name);
    return it == t.end() ? -1.0 : it->second / searches;
  };
  const double pairs = static_cast<double>(AllTowerPairs(Grid(TheLevel().layout)).size());
  std::printf("\n");
  if (const double construction = perSearch("BM_GridConstruction", 1); construction >= 0)
    std::printf("grid construction: %.1f us\n", construction);
  const struct {
    const char* what;
    const char* ours;
    const char* boost;
    double searches;
  } rows[] = {{"cross-map search", "BM_FindPath_CrossMap", "BM_BoostAstar_CrossMap", 1},
              {"tower-to-tower search (mean)", "BM_FindPath_AllTowerPairs", "BM_BoostAstar_AllTowerPairs", pairs},
              {"no-path search (flood)", "BM_FindPath_NoPath", "BM_BoostAstar_NoPath", 1}};
  for (const auto& row : rows) {
    const double ours = perSearch(row.ours, row.searches);
    const double theirs = perSearch(row.boost, row.searches);
    // A row needs our own time; if only Boost's is missing, ours is printed alone.
    if (ours < 0) continue;
    if (theirs > 0) {
      // The ratio is Boost's time over ours: 300 us against 100 us prints 3.00x, and a figure
      // below 1 means Boost was quicker.
      std::printf("%s: %.1f us, Boost.Graph %.1f us, %.2fx faster\n", row.what, ours, theirs, theirs / ours);
    } else {
      std::printf("%s: %.1f us\n", row.what, ours);
    }
  }
  benchmark::Shutdown();
  return 0;
}
