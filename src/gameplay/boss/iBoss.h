#pragma once

// A boss's behaviour controller, as its health component sees it: told once when the health runs out.
class iBoss {
 public:
  virtual ~iBoss() = default;
  virtual void Kill() = 0;
};
