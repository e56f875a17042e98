#include "platform/core/RoutineRunner.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace {
// Game time is summed frame by frame; a wait of 0.4 s must not miss its frame by a rounding error.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

namespace routine_detail {
void SetWait(Routine::Handle h, WaitState wait) {
  wait.startFrame = Time::frameCount;
  h.promise().wait = std::move(wait);
}
}  // namespace routine_detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  routine_detail::SetWait(h, {WaitKind::GameSeconds, 0, Time::time + seconds, {}, 0});
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  routine_detail::SetWait(h, {WaitKind::RealSeconds, 0, Time::realtimeSinceStartup + seconds, {}, 0});
}
void WaitUntil::await_suspend(Routine::Handle h) {
  routine_detail::SetWait(h, {WaitKind::Until, 0, 0.0, std::move(condition), 0});
}
void WaitWhile::await_suspend(Routine::Handle h) {
  routine_detail::SetWait(h, {WaitKind::While, 0, 0.0, std::move(condition), 0});
}
void NextFrame::await_suspend(Routine::Handle h) const {
  routine_detail::SetWait(h, {WaitKind::NextFrame, 0, 0.0, {}, 0});
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  routine_detail::SetWait(h, {WaitKind::EndOfFrame, 0, 0.0, {}, 0});
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  return parent.promise().runner->StartChild(parent, std::move(child));
}

RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_) e.handle.destroy();
}

std::uint64_t RoutineRunner::Launch(const Component* owner, std::uint64_t parent, Routine::Handle h) {
  const std::uint64_t id = nextId_++;
  auto& p = h.promise();
  p.runner = this;
  p.owner = const_cast<Component*>(owner);
  p.id = id;
  entries_.push_back({h, owner, id, parent, false, false});
  ++owned_[owner];
  if (!Resume(entries_.size() - 1)) return 0;
  return id;
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  return RoutineHandle{Launch(owner, 0, h)};
}

bool RoutineRunner::StartChild(Routine::Handle parent, Routine child) {
  Routine::Handle h = child.Release();
  if (!h) return false;
  const auto& pp = parent.promise();
  const std::uint64_t id = Launch(pp.owner, pp.id, h);
  if (id == 0) return false;  // the child ended without waiting: the parent goes straight on
  routine_detail::SetWait(parent, {WaitKind::Child, 0, 0.0, {}, id});
  return true;
}

bool RoutineRunner::Resume(std::size_t index) {
  Routine::Handle h = entries_[index].handle;
  const std::uint64_t id = entries_[index].id;
  entries_[index].running = true;
  h.promise().wait = {};
  ++depth_;
  h.resume();
  --depth_;
  // The vector may have grown while the routine ran, but nothing was erased (depth_ was raised), so the
  // entry is still at its index; the search by id is only the safe way back.
  Entry* e = index < entries_.size() && entries_[index].id == id ? &entries_[index] : Find(id);
  e->running = false;
  if (h.promise().error) {
    auto error = h.promise().error;
    h.promise().error = nullptr;
    MarkStopped(id);
    std::rethrow_exception(error);
  }
  if (h.done()) {
    e->stopped = true;
    sweepDue_ = true;
    return false;
  }
  return !e->stopped;
}

bool RoutineRunner::Ready(const Entry& e) const {
  const WaitState& w = e.handle.promise().wait;
  // A wait begun during a frame's Update or routine step ends with that frame's own end; one begun at
  // the end of a frame is passed over by that step's walk and ends with the next frame.
  if (w.kind != WaitKind::EndOfFrame && Time::frameCount <= w.startFrame) return false;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::GameSeconds:
      return Time::time + kTimeEpsilon >= w.until;
    case WaitKind::RealSeconds:
      return Time::realtimeSinceStartup + kTimeEpsilon >= w.until;
    case WaitKind::Until:
      return w.condition();
    case WaitKind::While:
      return !w.condition();
    case WaitKind::EndOfFrame:
      return true;
    case WaitKind::Child: {
      const Entry* child = Find(w.child);
      return child == nullptr || child->stopped;
    }
  }
  return false;
}

void RoutineRunner::Step(bool endOfFrame) {
  // Routines started during this step wait for their own first frame, so only the current ones run.
  const std::uint64_t lastId = nextId_ - 1;
  ++depth_;  // nothing is erased while we walk the list, even if a wait's condition stops a routine
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].id > lastId) break;
    const Entry& e = entries_[i];
    if (e.stopped || e.running) continue;
    const bool atEnd = e.handle.promise().wait.kind == WaitKind::EndOfFrame;
    if (atEnd != endOfFrame) continue;
    if (!Ready(e)) continue;
    Resume(i);
  }
  --depth_;
  Sweep();
}

void RoutineRunner::Sweep() {
  if (depth_ > 0 || !sweepDue_) return;
  sweepDue_ = false;
  std::erase_if(entries_, [this](Entry& e) {
    if (!e.stopped) return false;
    if (e.running) {
      sweepDue_ = true;  // freed once it has given control back
      return false;
    }
    e.handle.destroy();
    if (const auto it = owned_.find(e.owner); --it->second == 0) owned_.erase(it);
    return true;
  });
}

RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, std::uint64_t v) { return e.id < v; });
  return (it != entries_.end() && it->id == id) ? &*it : nullptr;
}

const RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) const {
  return const_cast<RoutineRunner*>(this)->Find(id);
}

void RoutineRunner::MarkStopped(std::uint64_t id) {
  Entry* e = Find(id);
  if (e == nullptr || e->stopped) return;
  e->stopped = true;
  sweepDue_ = true;
  // A routine's children end with it.
  std::vector<std::uint64_t> children;
  for (const auto& other : entries_)
    if (other.parent == id && !other.stopped) children.push_back(other.id);
  for (auto child : children) MarkStopped(child);
}

void RoutineRunner::Stop(RoutineHandle handle) {
  if (handle) MarkStopped(handle.id);
  Sweep();
}

void RoutineRunner::StopOwnedBy(const Component* owner) {
  if (owned_.contains(owner)) {
    for (auto& e : entries_) {
      if (e.owner == owner && !e.stopped) {
        e.stopped = true;
        sweepDue_ = true;
      }
    }
  }
  Sweep();
}

void RoutineRunner::StopAll() {
  for (auto& e : entries_) e.stopped = true;
  sweepDue_ = !entries_.empty();
  Sweep();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  const Entry* e = handle ? Find(handle.id) : nullptr;
  return e != nullptr && !e->stopped;
}

std::size_t RoutineRunner::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

