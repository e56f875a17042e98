#pragma once
#include <sstream>
#include <string>

// Gesture-file lines for the battle runner: press a tower, slide off it and onto another, let go (four
// lines from time t).
inline std::string DragLines(double t, int from, int to) {
  std::ostringstream s;
  s << t << " press tower " << from << "\n"
    << t + 0.1 << " move 1.5 0\n"
    << t + 0.2 << " move tower " << to << "\n"
    << t + 0.3 << " release tower " << to << "\n";
  return s.str();
}
